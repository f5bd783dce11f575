#!/usr/bin/env python3
"""Leaves the whole-line comments out of the page's own scripts as served (kestrava-*.js in the site):
they are for whoever reads the sources, while the player's browser loads every byte before the first
screen. A script with text that may span lines (a template or a continued string) is left whole."""
import argparse
import pathlib


def is_comment(line):
    return line.lstrip().startswith("//")


def may_span_lines(code_lines):
    return any(line.count("`") % 2 or line.rstrip("\n").endswith("\\") for line in code_lines)


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--site", type=pathlib.Path, required=True, help="the folder of the served files")
    for script in sorted(arguments.parse_args().site.glob("kestrava-*.js")):
        lines = script.read_text(encoding="utf-8").splitlines(keepends=True)
        code = [line for line in lines if not is_comment(line)]
        if not may_span_lines(code):
            script.write_text("".join(code), encoding="utf-8")


if __name__ == "__main__":
    main()
