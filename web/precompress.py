#!/usr/bin/env python3
"""Writes a gzip copy beside each of the site's text and WebAssembly files (name.gz), as static hosts serve
them to browsers that take gzip; pictures and music are compressed already."""
import argparse
import gzip
import pathlib

COMPRESSED = {".html", ".css", ".js", ".wasm", ".webmanifest"}


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--site", type=pathlib.Path, required=True, help="the folder of the served files")
    site = arguments.parse_args().site
    for file in sorted(site.iterdir()):
        if file.suffix in COMPRESSED:
            # mtime=0: the same files give the same bytes
            (site / (file.name + ".gz")).write_bytes(gzip.compress(file.read_bytes(), compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
