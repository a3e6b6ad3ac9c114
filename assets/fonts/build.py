#!/usr/bin/env python3
"""Places the game's two TrueType fonts under their resource names.

The fonts come from Debian font packages (scripts/setup-packages.txt); each is
copied byte for byte and its licence is written beside it:
- "fonts/BRLNSDB.TTF": Comfortaa Bold, a rounded bold display face (fonts-comfortaa).
- "fonts/corbelb.ttf": Carlito Bold, a clean humanist bold sans (fonts-crosextra-carlito).
"""
import argparse
import gzip
import os
import shutil
import sys

FONTS = [
    # (resource name, source font, licence name, licence sources in order)
    ("fonts/BRLNSDB.TTF", "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
     "fonts/BRLNSDB.LICENSE.txt",
     ["/usr/share/doc/fonts-comfortaa/copyright", "/usr/share/doc/fonts-comfortaa/OFL.txt.gz"]),
    ("fonts/corbelb.ttf", "/usr/share/fonts/truetype/crosextra/Carlito-Bold.ttf",
     "fonts/corbelb.LICENSE.txt",
     ["/usr/share/doc/fonts-crosextra-carlito/copyright"]),
]


def read_text(path):
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        return f.read().decode("utf-8", "replace")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    out = ap.parse_args().out
    missing = [p for _, src, _, lic in FONTS for p in [src] + lic if not os.path.exists(p)]
    if missing:
        print("missing font package files (run scripts/setup):", *missing, sep="\n  ")
        return 1
    for name, src, lic_name, lic_srcs in FONTS:
        dst = os.path.join(out, name)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        head = (f"{os.path.basename(name)} is {os.path.basename(src)}, unmodified, "
                f"from the Debian package that installs {src}.\n"
                "Only the file name differs; the font keeps its own internal names.\n\n")
        body = "\n\n".join(read_text(p) for p in lic_srcs)
        with open(os.path.join(out, lic_name), "w", encoding="utf-8") as f:
            f.write(head + body)
    return 0


if __name__ == "__main__":
    sys.exit(main())
