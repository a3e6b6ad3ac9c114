"""Contact sheets of the food, guest and kitchenware pictures.

    /usr/bin/python3 assets/images/food/preview.py OUT_DIR [--set NAME ...] [--match TEXT] [--cols N]

Writes one sheet per atlas set (split into pages of at most --page frames) on a
checkered background, with each frame's name under it, and prints how long the
frames took to draw.
"""
import argparse
import os
import sys
import time

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from food import FRAMES  # noqa: E402


def checker(w, h, n=10):
    im = Image.new("RGBA", (w, h), (238, 232, 220, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, n):
        for x in range((y // n % 2) * n, w, 2 * n):
            d.rectangle((x, y, x + n - 1, y + n - 1), fill=(222, 214, 200, 255))
    return im


def sheet(items, cols, scale):
    font = ImageFont.load_default()
    cw = max(im.width for _, im in items) * scale + 12
    ch = max(im.height for _, im in items) * scale + 24
    rows = (len(items) + cols - 1) // cols
    out = checker(cw * min(cols, len(items)), ch * rows)
    d = ImageDraw.Draw(out)
    for i, (name, im) in enumerate(items):
        x, y = (i % cols) * cw, (i // cols) * ch
        if scale != 1:
            im = im.resize((im.width * scale, im.height * scale), Image.NEAREST)
        out.alpha_composite(im, (x + (cw - im.width) // 2, y + 4 + (ch - 24 - im.height) // 2))
        d.text((x + 4, y + ch - 16), name.replace(".png", ""), fill=(60, 40, 30, 255), font=font)
    return out


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--set", nargs="*")
    ap.add_argument("--match")
    ap.add_argument("--cols", type=int, default=10)
    ap.add_argument("--page", type=int, default=60)
    ap.add_argument("--scale", type=int, default=1)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    total = 0.0
    count = 0
    for set_name, frames in sorted(FRAMES.items()):
        if args.set and set_name not in args.set:
            continue
        names = [n for n in frames if not args.match or args.match in n]
        if not names:
            continue
        t = time.time()
        items = [(n, frames[n]()) for n in names]
        took = time.time() - t
        total += took
        count += len(items)
        print("%-26s %4d frames %6.2f s" % (set_name, len(items), took))
        for p in range(0, len(items), args.page):
            page = items[p:p + args.page]
            path = os.path.join(args.out, "%s_%02d.png" % (set_name, p // args.page + 1))
            sheet(page, args.cols, args.scale).save(path)
    print("%d frames in %.2f s" % (count, total))


if __name__ == "__main__":
    main()
