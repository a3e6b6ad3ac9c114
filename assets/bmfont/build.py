#!/usr/bin/env python3
"""Renders the game's bitmap fonts into DIR/numFont/ (AngelCode text .fnt + one PNG page each)
and a review sheet DIR/contact/bmfonts.png drawn by reading the written fonts back.

Glyphs are drawn with Pillow from a bold Debian font: a soft drop shadow, an outline
and a vertical two-colour gradient fill. Every font carries the same glyph set, which
covers every text its labels show: digits, "+", "-", "x", ":", "/", "%", "." and space.
"""
import argparse
import os
import re
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

FACE_FILE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
FACE_NAME = "Comfortaa Bold"
GLYPHS = "0123456789+-x:/%. "

# Fonts whose line is only as tall as their digits (see build_font).
TIGHT_LINES = {"signIn_num_s", "signIn_num_s_0", "signIn_num_d", "signIn_num_b", "signIn_num_b_0"}

# name: (pixel size, fill top, fill bottom, outline colour, outline width, samples for the sheet)
# Colours follow each font's name and the place its labels sit in.
FONTS = {
    # achievement progress "12/50" over a thin bar
    "chengjiu_font": (22, (255, 255, 255), (255, 236, 200), (122, 62, 20), 2, ["12/50", "7/7"]),
    # level and stage "12-3" on the result banner
    "closingNum": (34, (255, 246, 196), (255, 176, 46), (120, 52, 10), 3, ["12-3", "630-1"]),
    # energy refill countdown "04:59" in the map's top bar
    "count_down_num": (24, (255, 255, 255), (214, 236, 255), (40, 52, 110), 2, ["04:59", "00:07"]),
    # free reward amounts "+50"
    "free_num": (36, (255, 250, 170), (255, 170, 30), (124, 58, 12), 3, ["+50", "+1"]),
    # tips "+5" floating up from a coin pile or the lucky cat
    "green_num": (30, (214, 255, 150), (70, 186, 50), (22, 82, 24), 3, ["+5", "+12"]),
    # level numbers on the map's buttons; coins in the phone box
    "level_num": (30, (255, 255, 255), (255, 232, 186), (118, 60, 22), 3, ["1", "87", "630"]),
    # stock counts on ingredient buttons; prices on phone cards
    "num": (22, (255, 255, 255), (250, 244, 226), (92, 46, 18), 2, ["5", "12", "36"]),
    # coins "+%d" leaving a coin pile
    "orange_num": (36, (255, 255, 236), (255, 206, 40), (70, 24, 0), 4, ["+45", "+120"]),
    # month number in front of the sign-in title
    "qd_top_num": (44, (255, 244, 170), (244, 170, 40), (150, 34, 24), 3, ["12", "7"]),
    # sign-in amounts: big box (_b), small boxes (_s); "_0" variants for days not reached yet
    "signIn_num_b": (36, (255, 255, 240), (255, 214, 80), (170, 40, 30), 3, ["35"]),
    "signIn_num_b_0": (36, (240, 240, 240), (186, 186, 186), (110, 110, 110), 3, ["35"]),
    "signIn_num_s": (22, (255, 255, 240), (255, 214, 80), (160, 70, 24), 2, ["2", "10"]),
    "signIn_num_s_0": (22, (236, 236, 236), (184, 184, 184), (108, 108, 108), 2, ["2", "10"]),
    # day number in the corner of each sign-in box
    "signIn_num_d": (18, (120, 62, 24), (92, 42, 14), (255, 244, 220), 2, ["1", "28", "31"]),
    # the shift clock "1:10"
    "time_num": (30, (255, 255, 255), (200, 226, 255), (38, 48, 106), 3, ["1:10", "0:05"]),
    # the shift's top-bar counters: coins, hearts, guests
    "yellow_num": (28, (255, 250, 180), (255, 196, 36), (118, 56, 10), 3, ["0", "1250", "x30"]),
}

PAD = 2          # empty pixels around every glyph in the page
PAGE_W = 256


def gradient_fill(size, top, bottom, y0, y1):
    """An RGB image whose colour runs from top (at row y0) to bottom (at row y1)."""
    w, h = size
    grad = Image.new("RGB", (1, h))
    for y in range(h):
        t = 0.0 if y1 <= y0 else min(1.0, max(0.0, (y - y0) / (y1 - y0)))
        grad.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return grad.resize((w, h))


def render_glyph(font, ch, spec, ascent, descent):
    """Returns (RGBA image, x of the pen origin in it, y of the line top in it)."""
    size, top, bottom, outline, sw, _ = spec
    shadow_dy = max(1, size // 14)
    margin = sw + shadow_dy + 3
    w = int(font.getlength(ch)) + 2 * margin + size // 2
    h = ascent + descent + 2 * margin
    ox, oy = margin, margin                 # pen origin (left edge, line top)
    base = oy + ascent

    def mask(stroke):
        m = Image.new("L", (w, h), 0)
        ImageDraw.Draw(m).text((ox, base), ch, font=font, fill=255, anchor="ls", stroke_width=stroke,
                               stroke_fill=255)
        return m

    # Comfortaa is light for a numeral face: thicken every glyph by a little stroke of its own
    bold = max(1, size // 22)
    fill_m = mask(bold)
    stroke_m = mask(sw + bold)
    shadow_m = ImageChops.offset(stroke_m, 0, shadow_dy).filter(ImageFilter.GaussianBlur(1.0))

    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    dark = tuple(max(0, c - 40) for c in outline)
    img.paste(Image.new("RGBA", (w, h), dark + (150,)), (0, 0), shadow_m)
    img.paste(Image.new("RGBA", (w, h), outline + (255,)), (0, 0), stroke_m)
    # the gradient spans the digits' height (cap height), not the whole line
    cap_top = base + font.getbbox("0", anchor="ls")[1]
    grad = gradient_fill((w, h), top, bottom, cap_top, base).convert("RGBA")
    img.paste(grad, (0, 0), fill_m)
    # a thin light rim along the top inside edge gives the soft raised look
    rim = ImageChops.subtract(fill_m, ImageChops.offset(fill_m, 0, 1))
    img.paste(Image.new("RGBA", (w, h), (255, 255, 255, 90)), (0, 0), rim)
    return img, ox, oy


def build_font(name, spec, out_dir):
    size, top, bottom, outline, sw, _ = spec
    font = ImageFont.truetype(FACE_FILE, size)
    ascent, descent = font.getmetrics()
    line_height = ascent + descent + 2 * sw
    base = ascent + sw
    # Fonts of bare day counts and amounts packed into the small calendar boxes
    # get a line as tall as their digits, so a label's box is the ink it shows.
    drop = 0
    if name in TIGHT_LINES:
        cap = -font.getbbox("0", anchor="ls")[1]
        drop = ascent - cap
        line_height = cap + 2 * sw + max(1, size // 14)
        base = cap + sw

    glyphs = []
    for ch in GLYPHS:
        advance = round(font.getlength(ch)) + sw + max(1, size // 22)
        if ch == " ":
            glyphs.append((ch, None, 0, 0, advance))
            continue
        img, ox, oy = render_glyph(font, ch, spec, ascent, descent)
        box = img.getbbox()
        crop = img.crop(box)
        # offsets are from the pen position at the top of the line, which sits sw above the ascent
        glyphs.append((ch, crop, box[0] - ox, box[1] - (oy - sw) - drop, advance))

    # shelf packing, in glyph order
    x, y, row_h, placed = PAD, PAD, 0, []
    for ch, crop, xo, yo, adv in glyphs:
        if crop is None:
            placed.append((ch, 0, 0, 0, 0, xo, yo, adv))
            continue
        cw, chh = crop.size
        if x + cw + PAD > PAGE_W:
            x, y, row_h = PAD, y + row_h + PAD, 0
        placed.append((ch, x, y, cw, chh, xo, yo, adv, crop))
        x += cw + PAD
        row_h = max(row_h, chh)
    page_h = y + row_h + PAD
    page_h = 1 << (page_h - 1).bit_length()  # power of two, for older GL paths
    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    for entry in placed:
        if len(entry) == 9:
            page.paste(entry[8], (entry[1], entry[2]))

    png_name = name + ".png"
    page.save(os.path.join(out_dir, png_name), optimize=True)
    lines = [
        f'info face="{FACE_NAME}" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
        f'smooth=1 aa=1 padding=0,0,0,0 spacing={PAD},{PAD} outline={sw}',
        f"common lineHeight={line_height} base={base} scaleW={PAGE_W} scaleH={page_h} pages=1 packed=0",
        f'page id=0 file="{png_name}"',
        f"chars count={len(placed)}",
    ]
    for entry in placed:
        ch, x, y, cw, chh, xo, yo, adv = entry[:8]
        lines.append(f"char id={ord(ch)} x={x} y={y} width={cw} height={chh} xoffset={xo} yoffset={yo} "
                     f"xadvance={adv} page=0 chnl=15")
    lines.append("kernings count=0")
    with open(os.path.join(out_dir, name + ".fnt"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ---- reading back (for the review sheet, and as a check of what was written) ----

def parse_fnt(path):
    pairs = re.compile(r'(\w+)=("[^"]*"|\S+)')
    font = {"chars": {}}
    with open(path, encoding="utf-8") as f:
        for line in f:
            tag, _, rest = line.strip().partition(" ")
            vals = {k: v.strip('"') for k, v in pairs.findall(rest)}
            if tag == "common":
                font["lineHeight"], font["base"] = int(vals["lineHeight"]), int(vals["base"])
                font["scale"] = (int(vals["scaleW"]), int(vals["scaleH"]))
            elif tag == "page":
                font["page"] = vals["file"]
            elif tag == "char":
                font["chars"][int(vals["id"])] = {k: int(v) for k, v in vals.items()}
    return font


def draw_text(font, page, text):
    """Lays out text the way a bitmap-font label does; returns an RGBA image."""
    pen, parts = 0, []
    for ch in text:
        c = font["chars"].get(ord(ch))
        if c is None:
            raise KeyError(f"glyph {ch!r} missing")
        if c["width"]:
            parts.append((pen + c["xoffset"], c["yoffset"],
                          page.crop((c["x"], c["y"], c["x"] + c["width"], c["y"] + c["height"]))))
        pen += c["xadvance"]
    left = min([0] + [p[0] for p in parts])
    right = max([pen] + [p[0] + p[2].size[0] for p in parts])
    bottom = max([font["lineHeight"]] + [p[1] + p[2].size[1] for p in parts])
    img = Image.new("RGBA", (right - left, bottom), (0, 0, 0, 0))
    for x, y, g in parts:
        img.alpha_composite(g, (x - left, y))
    return img


def contact_sheet(out, names):
    label_font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13)
    rows = []
    for name in names:
        d = os.path.join(out, "numFont")
        fnt = parse_fnt(os.path.join(d, name + ".fnt"))
        page = Image.open(os.path.join(d, fnt["page"])).convert("RGBA")
        samples = FONTS[name][5] + ["0123456789", "+-x:/%."]
        rows.append((name, [draw_text(fnt, page, s) for s in samples]))
    width = 900
    height = sum(max(i.size[1] for i in imgs) + 18 for _, imgs in rows) + 10
    sheet = Image.new("RGBA", (width, height), (236, 214, 170, 255))
    draw = ImageDraw.Draw(sheet)
    y = 6
    for i, (name, imgs) in enumerate(rows):
        h = max(im.size[1] for im in imgs) + 18
        if i % 2:
            draw.rectangle((0, y - 4, width, y + h - 4), fill=(94, 62, 40, 255))
        draw.text((8, y), name, font=label_font, fill=(30, 30, 30) if i % 2 == 0 else (240, 230, 210))
        x = 150
        for im in imgs:
            sheet.alpha_composite(im, (x, y + 10))
            x += im.size[0] + 24
        y += h
    os.makedirs(os.path.join(out, "contact"), exist_ok=True)
    sheet.convert("RGB").save(os.path.join(out, "contact", "bmfonts.png"), optimize=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    if not os.path.exists(FACE_FILE):
        print(f"missing {FACE_FILE} (package fonts-comfortaa; run scripts/setup)")
        return 1
    out_dir = os.path.join(args.out, "numFont")
    os.makedirs(out_dir, exist_ok=True)
    for name, spec in FONTS.items():
        build_font(name, spec, out_dir)
    contact_sheet(args.out, list(FONTS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
