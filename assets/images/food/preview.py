"""Contact sheets of the food, guest and kitchenware pictures.

    /usr/bin/python3 assets/images/food/preview.py OUT_DIR [--set NAME ...] [--match TEXT] [--cols N]
    /usr/bin/python3 assets/images/food/preview.py OUT_DIR --mock

Writes one sheet per atlas set (split into pages of at most --page frames) on a
checkered background, with each frame's name under it, and prints how long the
frames took to draw. --mock instead writes mock_shift.png: guests, order dishes,
food buttons, drink buttons, stations and a finished dish at their places in a
640 x 1385 shift, to judge sizes and cohesion at phone scale.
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


def find(name):
    for frames in FRAMES.values():
        if name in frames:
            return frames[name]()
    raise KeyError(name)


def mock_shift(path):
    """A plain stand-in kitchen with our pictures where the shift puts them (design y is up)."""
    W, H = 640, 1385
    out = Image.new("RGBA", (W, H), (236, 214, 176, 255))
    d = ImageDraw.Draw(out)
    d.rectangle((0, 0, W, H - 760), fill=(92, 70, 60, 255))          # back wall
    d.rectangle((0, H - 760, W, H - 690), fill=(196, 140, 86, 255))  # counter
    d.rectangle((0, H - 690, W, H), fill=(214, 176, 124, 255))       # kitchen

    def put(img, x, y, scale=1.0, bottom=False):
        if scale != 1.0:
            img = img.resize((int(img.width * scale), int(img.height * scale)), Image.LANCZOS)
        cy = y + img.height / 2 if bottom else y
        out.alpha_composite(img, (int(x - img.width / 2), int(H - cy - img.height / 2)))

    orders = [1001, 1063, 1088, 1222]
    for k, sx in enumerate((0.2219, 0.4313, 0.6406, 0.85)):
        x = sx * W
        put(find("guest_%d_%d.png" % (k * 2 + 1, (1, 5, 8, 12)[k])), x, 750, bottom=True)
        d.rounded_rectangle((x - 75, H - 1062, x + 75, H - 892), 26, fill=(255, 255, 255, 235))
        put(find("ss_%d.png" % orders[k]), x - 75 + 0.53 * 150, 892 + 0.155 * 170, 0.7)
        if k == 1:
            put(find("upgrade_2_3.png"), x - 75 + 0.28 * 150, 892 + 0.45 * 170, 0.5)
    slots = [(112, 620), (61, 541), (153, 541), (60, 462), (152, 462), (60, 384), (148, 385),
             (249, 639), (337, 639), (427, 639), (248, 554), (336, 554), (426, 554), (246, 479), (336, 479),
             (427, 479)]
    items = [100, 101, 102, 103, 104, 105, 107, 2013, 2022, 2031, 115, 135, 186, 213, 125, 237]
    for (x, y), item in zip(slots, items):
        name = "btn_food_%d.png" % item if item < 2011 else "upgrade_%d_%d.png" % ((item - 2000) // 10, item % 10)
        put(find(name), x, y, bottom=True)
    for (x, y), ware in zip(((550, 577), (553, 498), (553, 420)), ("upgrade_7_2.png", "upgrade_10_3.png",
                                                                     "upgrade_12_4.png")):
        put(find(ware), x, y)
    put(find("upgrade_4_3.png"), 10 + 34, 749, 0.5)
    for i in range(3):
        put(find("upgrade_5_2.png"), 577 - 34 * i, 663)
    put(find("ss_1088.png"), 338, 324, bottom=True)
    put(find("tickDrink_2022.png"), 337, 639 + 38)
    out.save(path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--set", nargs="*")
    ap.add_argument("--match")
    ap.add_argument("--cols", type=int, default=10)
    ap.add_argument("--page", type=int, default=60)
    ap.add_argument("--scale", type=int, default=1)
    ap.add_argument("--mock", action="store_true")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    if args.mock:
        mock_shift(os.path.join(args.out, "mock_shift.png"))
        return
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
