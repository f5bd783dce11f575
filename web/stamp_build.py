#!/usr/bin/env python3
"""Names the page's build after its files' contents: in index.html and in the service worker (whose change
makes browsers take the new build, with the list of files it keeps for offline play). Names the game's
texts and rules after the WebAssembly that holds them, in index.html: a game kept in the browser is
brought back by any build whose game is the same."""
import argparse
import hashlib
import json
import pathlib

# What the first load needs, kept for offline play; the music is kept once it has been fetched.
PAGE_FILES = [
    "index.html",
    "kestrava-saved-game.js",
    "kestrava-first-screen.js",
    "kestrava-page.js",
    "kestrava.js",
    "kestrava.wasm",
    "kestrava-offline.js",
    "kestrava.webmanifest",
    "kestrava-192.png",
    "kestrava-512.png",
]
WORKER = "kestrava-sw.js"
PLACEHOLDER = "@KESTRAVA_BUILD@"
RULES_PLACEHOLDER = "@KESTRAVA_RULES@"
GAME = "kestrava.wasm"


def main():
    arguments = argparse.ArgumentParser(description=__doc__)
    arguments.add_argument("--site", type=pathlib.Path, required=True, help="the folder of the served files")
    site = arguments.parse_args().site

    digest = hashlib.sha256()
    for name in PAGE_FILES + [WORKER]:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    build = digest.hexdigest()[:16]
    rules = hashlib.sha256((site / GAME).read_bytes()).hexdigest()[:16]

    page = site / "index.html"
    text = page.read_text(encoding="utf-8").replace(PLACEHOLDER, build).replace(RULES_PLACEHOLDER, rules)
    page.write_text(text, encoding="utf-8")
    worker = site / WORKER
    files = json.dumps(["./"] + PAGE_FILES)
    text = worker.read_text(encoding="utf-8").replace(PLACEHOLDER, build).replace('["@KESTRAVA_FILES@"]', files)
    worker.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
