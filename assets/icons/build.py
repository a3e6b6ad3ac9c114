#!/usr/bin/env python3
"""Builds the application icon from the game's own art.

    build.py --out DIR

A nigiri from the dish pictures on a round wooden counter board with a cream
rim, drawn once at 512 x 512 and scaled down. Writes
DIR/icons/hicolor/NxN/apps/kelbo.png for the usual sizes (the freedesktop
icon theme layout that `cmake --install` copies) and DIR/icons/kelbo.png
(64 x 64), which the window shows.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
sys.path.insert(0, ASSETS)
sys.path.insert(0, os.path.join(ASSETS, "images"))

from PIL import Image, ImageDraw  # noqa: E402

from common.style import CREAM, OUTLINE, WOOD, WOOD_DARK, WOOD_LIGHT  # noqa: E402
from food import FRAMES  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
WINDOW_SIZE = 64
DISH = ("finish_food_1", "ss_1001.png")
BIG = 512
SS = 2  # drawn at twice the size, then reduced, for smooth edges


def board():
    n = BIG * SS
    img = Image.new("RGBA", (n, n), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    pad = n * 0.03
    d.ellipse([pad, pad, n - pad, n - pad], fill=OUTLINE + (255,))
    pad += n * 0.025
    d.ellipse([pad, pad, n - pad, n - pad], fill=CREAM + (255,))
    pad += n * 0.04
    d.ellipse([pad, pad, n - pad, n - pad], fill=WOOD + (255,))
    # Wood grain: lighter and darker bands across the board.
    for i, colour in enumerate((WOOD_LIGHT, WOOD_DARK, WOOD_LIGHT, WOOD_DARK, WOOD_LIGHT)):
        y = n * (0.26 + 0.12 * i)
        d.line([(n * 0.2, y), (n * 0.8, y + n * 0.02)], fill=colour + (110,), width=int(n * 0.012))
    return img.resize((BIG, BIG), Image.LANCZOS)


def icon():
    img = board()
    dish = FRAMES[DISH[0]][DISH[1]]()
    scale = BIG * 0.78 / max(dish.size)
    dish = dish.resize((int(dish.size[0] * scale), int(dish.size[1] * scale)), Image.LANCZOS)
    img.alpha_composite(dish, ((BIG - dish.size[0]) // 2, (BIG - dish.size[1]) // 2 + BIG // 40))
    return img


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    big = icon()
    for size in SIZES:
        folder = os.path.join(args.out, "icons", "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        big.resize((size, size), Image.LANCZOS).save(os.path.join(folder, "kelbo.png"), optimize=True)
    big.resize((WINDOW_SIZE, WINDOW_SIZE), Image.LANCZOS).save(os.path.join(args.out, "icons", "kelbo.png"))
    print("icons: %d sizes" % len(SIZES))


if __name__ == "__main__":
    main()
