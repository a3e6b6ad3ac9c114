#!/usr/bin/env python3
"""Writes the site's resource list: every file the page loads into the
program's file system, with its size, in two groups. "first" holds what the
welcome and loading screens need (their picture sets, the fonts, the texts
and the tap sound); the page starts the game once these are in and brings
the rest ("later") in the background. Review pictures (contact/) are not
loaded.

usage: make_manifest.py RESOURCE_DIR OUT.json
"""
import fnmatch
import json
import os
import sys

FIRST = [
    "language_.json",
    "welcome_bg.png",
    "LoadingLogo.png",
    "fonts/*.ttf",
    "fonts/*.TTF",
    "pvr/welcome.*",
    "pvr/more_game.*",
    "pvr/loading.*",
    "pvr/public_ui_1.*",
    "pvr/setting.*",
    "sound/buttondown.mp3",
    "sound/backgroundMusic.mp3",
]
SKIPPED = ["contact/*", "*.LICENSE.txt"]


def main():
    root, out = sys.argv[1], sys.argv[2]
    first, later = [], []
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if any(fnmatch.fnmatch(path, p) for p in SKIPPED):
                continue
            entry = [path, os.path.getsize(os.path.join(folder, name))]
            (first if any(fnmatch.fnmatch(path, p) for p in FIRST) else later).append(entry)
    with open(out, "w") as f:
        json.dump({"first": first, "later": later}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
