#!/usr/bin/env python3
"""Makes the page one file that opens from disk: scripts, the game and its music inlined."""
import argparse
import base64
import pathlib
import re
import sys


def inline_script(text, name):
    if "</script" in text.lower():
        sys.exit(f"single_file.py: {name} holds '</script' and cannot be inlined")
    return f"<script>{text}</script>"


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--page", type=pathlib.Path, required=True, help="the page's index.html")
    arguments.add_argument("--site", type=pathlib.Path, required=True, help="the folder of the served files")
    arguments.add_argument("--game", type=pathlib.Path, required=True, help="the game built as one script")
    arguments.add_argument("--output", type=pathlib.Path, required=True)
    options = arguments.parse_args()

    def script(match):
        name = match[1]
        if name == "kestrava.js":
            return inline_script(options.game.read_text(encoding="utf-8"), name)
        inlined = inline_script((options.site / name).read_text(encoding="utf-8"), name)
        if name == "kestrava-page.js":
            music = base64.b64encode((options.site / "muzyka.mp3").read_bytes()).decode("ascii")
            inlined = f'<script>const kestravaEmbeddedMusic = "{music}";</script>\n' + inlined
        return inlined

    page = options.page.read_text(encoding="utf-8")
    # Opened from disk, a page has no service worker and no home screen, and its game is inlined (its
    # styles already are: the first screen shows with the page's HTML alone).
    page = re.sub(
        r'<link rel="(?:manifest|preload)" [^>]+>\n|<script defer src="kestrava-offline.js"></script>\n', "", page
    )
    page = re.sub(r'<script defer src="([^"]+)"></script>', script, page)
    options.output.write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main()
