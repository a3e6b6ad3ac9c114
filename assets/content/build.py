#!/usr/bin/env python3
"""Installs the game's packaged data files from content/ into the resource folder."""
import argparse
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Files the game reads at run time, by their name in the resource folder.
PACKAGED = ["language_.json"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name in PACKAGED:
        shutil.copyfile(os.path.join(ROOT, "content", name), os.path.join(args.out, name))


if __name__ == "__main__":
    main()
