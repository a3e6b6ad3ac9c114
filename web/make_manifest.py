#!/usr/bin/env python3
"""Lays out the site's resources: copies every file the page loads into the
program's file system from the generated resource folder (files already
there and the same are left alone) and writes their list, with sizes, in
two groups. "first" holds what the
welcome and loading screens need (their picture sets, the fonts, the texts
and the tap sound); the page starts the game once these are in and brings
the rest ("later") in the background.

usage: make_manifest.py RESOURCE_DIR SITE_RESOURCE_DIR OUT.json
"""
import fnmatch
import json
import os
import shutil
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
# Review pictures are left out of the site; the fonts' licences go with the
# fonts but are not loaded.
SKIPPED = ["contact/*"]
NOT_LOADED = ["*.LICENSE.txt"]


def copy_if_changed(source, target):
    s = os.stat(source)
    if os.path.exists(target):
        t = os.stat(target)
        if t.st_size == s.st_size and int(t.st_mtime) == int(s.st_mtime):
            return
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copy2(source, target)


def main():
    root, site, out = sys.argv[1], sys.argv[2], sys.argv[3]
    first, later = [], []
    for folder, dirs, files in os.walk(root):
        # Hidden folders are the generators' caches.
        dirs[:] = sorted(d for d in dirs if not d.startswith("."))
        for name in sorted(f for f in files if not f.startswith(".")):
            path = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
            if any(fnmatch.fnmatch(path, p) for p in SKIPPED):
                continue
            copy_if_changed(os.path.join(folder, name), os.path.join(site, path))
            if any(fnmatch.fnmatch(path, p) for p in NOT_LOADED):
                continue
            entry = [path, os.path.getsize(os.path.join(folder, name))]
            (first if any(fnmatch.fnmatch(path, p) for p in FIRST) else later).append(entry)
    with open(out, "w") as f:
        json.dump({"first": first, "later": later}, f, separators=(",", ":"))


if __name__ == "__main__":
    main()
