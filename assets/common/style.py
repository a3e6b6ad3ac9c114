"""Drawing style of the game: a warm, flat sushi-bar look.

Wood, cream paper panels, red lanterns and indigo cloth, with soft dark-brown
outlines. Shapes are drawn supersampled and scaled down so edges are smooth.
All functions return new RGBA images; nothing here keeps state, and every
random texture takes an explicit seed so that builds are reproducible.
"""
import math

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter

SS = 3  # supersampling factor for vector shapes

# palette
OUTLINE = (92, 52, 28)
WOOD_LIGHT = (226, 176, 116)
WOOD = (196, 136, 80)
WOOD_DARK = (138, 86, 48)
CREAM = (255, 246, 224)
CREAM_DARK = (238, 216, 178)
RED = (214, 62, 46)
RED_DARK = (150, 38, 30)
INDIGO = (46, 64, 116)
INDIGO_LIGHT = (78, 104, 164)
GOLD = (252, 204, 64)
GOLD_DARK = (206, 142, 30)
GREEN = (118, 186, 66)
GREEN_DARK = (62, 124, 38)
ORANGE = (246, 148, 48)
ORANGE_DARK = (196, 92, 24)
PINK = (240, 120, 140)
GREY = (170, 160, 150)
WHITE = (255, 255, 255)


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


def blank(w, h):
    return Image.new("RGBA", (max(1, int(w)), max(1, int(h))), (0, 0, 0, 0))


def shade(c, f):
    """Lighter (f > 1) or darker (f < 1) colour."""
    if f >= 1:
        return tuple(int(v + (255 - v) * (f - 1)) for v in c[:3])
    return tuple(int(v * f) for v in c[:3])


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---------------------------------------------------------------- low level

def vector(w, h, paint):
    """Runs paint(draw, s) on a canvas s times larger, returns it scaled to w x h."""
    w, h = max(1, int(w)), max(1, int(h))
    big = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    paint(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def mask_vector(w, h, paint):
    w, h = max(1, int(w)), max(1, int(h))
    big = Image.new("L", (w * SS, h * SS), 0)
    paint(ImageDraw.Draw(big), SS)
    return big.resize((w, h), Image.LANCZOS)


def fill_mask(mask, fill):
    """An image of `fill` (colour or RGBA image) shown through an L mask."""
    if isinstance(fill, Image.Image):
        img = fill.copy()
    else:
        img = Image.new("RGBA", mask.size, rgba(fill))
    a = ImageChops.multiply(img.getchannel("A"), mask)
    img.putalpha(a)
    return img


def gradient(w, h, top, bottom, horizontal=False):
    w, h = max(1, int(w)), max(1, int(h))
    n = w if horizontal else h
    t = np.linspace(0.0, 1.0, n)[:, None]
    cols = np.array(top[:3], float) * (1 - t) + np.array(bottom[:3], float) * t
    if horizontal:
        arr = np.repeat(cols[None, :, :], h, axis=0)
    else:
        arr = np.repeat(cols[:, None, :], w, axis=1)
    a = np.full((h, w, 1), 255.0)
    return Image.fromarray(np.concatenate([arr, a], axis=2).astype(np.uint8), "RGBA")


def noise(w, h, seed, scale=8, octaves=3):
    """Smooth value noise in 0..1, shape (h, w)."""
    rng = np.random.default_rng(seed)
    out = np.zeros((h, w))
    amp, total = 1.0, 0.0
    for o in range(octaves):
        s = max(1, int(scale / (2 ** o)))
        gw, gh = w // s + 2, h // s + 2
        grid = rng.random((gh, gw))
        img = Image.fromarray((grid * 255).astype(np.uint8), "L").resize(
            (gw * s, gh * s), Image.BICUBIC)
        out += np.asarray(img, float)[:h, :w] / 255.0 * amp
        total += amp
        amp *= 0.5
    return out / total


def outline(img, width=3, color=OUTLINE, soft=0.8):
    """Puts a soft outline of `width` px around the opaque part of img (grows the canvas)."""
    pad = width + 2
    base = blank(img.width + 2 * pad, img.height + 2 * pad)
    base.paste(img, (pad, pad))
    a = base.getchannel("A").point(lambda v: 255 if v > 40 else 0)
    grown = a.filter(ImageFilter.MaxFilter(2 * width + 1))
    if soft:
        grown = grown.filter(ImageFilter.GaussianBlur(soft))
    ring = fill_mask(grown, color)
    return Image.alpha_composite(ring, base)


def drop_shadow(img, offset=(0, 4), blur=3, alpha=90, color=(60, 30, 10)):
    pad = blur * 2 + max(abs(offset[0]), abs(offset[1]))
    base = blank(img.width + 2 * pad, img.height + 2 * pad)
    sh = fill_mask(img.getchannel("A").point(lambda v: v * alpha // 255), color)
    base.paste(sh, (pad + offset[0], pad + offset[1]))
    base = base.filter(ImageFilter.GaussianBlur(blur))
    base.alpha_composite(img, (pad, pad))
    return base


def paste_center(base, img, cx=None, cy=None):
    cx = base.width / 2 if cx is None else cx
    cy = base.height / 2 if cy is None else cy
    base.alpha_composite(img, (int(round(cx - img.width / 2)), int(round(cy - img.height / 2))))
    return base


def fit(img, w, h):
    """Scales img down (never up) to fit in w x h."""
    f = min(w / img.width, h / img.height, 1.0)
    if f < 1.0:
        img = img.resize((max(1, int(img.width * f)), max(1, int(img.height * f))), Image.LANCZOS)
    return img


def scaled(img, f):
    return img.resize((max(1, int(img.width * f)), max(1, int(img.height * f))), Image.LANCZOS)


def mirror(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def canvas_fit(img, w, h):
    """Centres img on a transparent w x h canvas (cropping nothing; img must fit)."""
    c = blank(w, h)
    return paste_center(c, fit(img, w, h))


def opacity(img, a):
    img = img.copy()
    img.putalpha(img.getchannel("A").point(lambda v: v * a // 255))
    return img


def tint(img, color, amount=1.0):
    flat = Image.new("RGBA", img.size, rgba(color))
    out = Image.blend(img, flat, amount)
    out.putalpha(img.getchannel("A"))
    return out


def greyscale(img, dim=1.0):
    g = img.convert("LA").convert("RGBA")
    if dim != 1.0:
        g = Image.eval(g, lambda v: v)  # keep channels
        arr = np.asarray(g).astype(float)
        arr[..., :3] *= dim
        g = Image.fromarray(arr.clip(0, 255).astype(np.uint8), "RGBA")
    g.putalpha(img.getchannel("A"))
    return g


# ---------------------------------------------------------------- materials

def wood(w, h, seed=1, base=WOOD, vertical=False, plank=0):
    """Wood grain: streaks along the planks, knots of darker rings, optional plank seams."""
    w, h = max(1, int(w)), max(1, int(h))
    L, S = (h, w) if vertical else (w, h)
    rng = np.random.default_rng(seed)
    y = np.arange(S)[:, None].astype(float)
    x = np.arange(L)[None, :].astype(float)
    warp = noise(L, S, seed, scale=max(8, S // 3), octaves=2) * 14
    streak = np.sin((y + warp) * (0.55 + rng.random() * 0.2)) * 0.5 + 0.5
    fine = noise(L, S, seed + 7, scale=3, octaves=1)
    v = 0.82 + 0.12 * streak ** 3 + 0.08 * fine
    for _ in range(max(1, L * S // 60000)):
        kx, ky = rng.random() * L, rng.random() * S
        d = np.sqrt(((x - kx) / 2.2) ** 2 + (y - ky) ** 2)
        v -= 0.08 * (np.sin(d * 0.9) * 0.5 + 0.5) * np.exp(-d / 9)
    v = np.round(v * 28) / 28          # flat colour steps: a cleaner look, and it packs small
    if plank:
        seam = (np.arange(S) % plank) < 2
        v[seam, :] *= 0.72
    arr = np.clip(v[..., None] * np.array(base, float)[None, None, :], 0, 255)
    if vertical:
        arr = arr.transpose(1, 0, 2)
    a = np.full(arr.shape[:2] + (1,), 255.0)
    return Image.fromarray(np.concatenate([arr, a], axis=2).astype(np.uint8), "RGBA")


def paper(w, h, seed=2, base=CREAM, grain=0.04):
    n = np.round(noise(int(w), int(h), seed, scale=4, octaves=2) * 3) / 3
    arr = np.clip((1 - grain + 2 * grain * n)[..., None] * np.array(base, float), 0, 255)
    a = np.full(arr.shape[:2] + (1,), 255.0)
    return Image.fromarray(np.concatenate([arr, a], axis=2).astype(np.uint8), "RGBA")


def seigaiha(w, h, color, line, r=16):
    """Indigo wave pattern (overlapping semicircles) for cloth."""
    def paint(d, s):
        rr = r * s
        rows = int(h * s / (rr / 2)) + 3
        for j in range(rows):
            yy = j * rr / 2
            off = (j % 2) * rr
            for i in range(-1, int(w * s / (2 * rr)) + 3):
                xx = i * 2 * rr + off
                for k, f in enumerate((1.0, 0.72, 0.44)):
                    d.ellipse([xx - rr * f, yy - rr * f, xx + rr * f, yy + rr * f],
                              fill=rgba(color if k % 2 == 0 else line))
    return vector(w, h, paint)


# ---------------------------------------------------------------- shapes

def rounded_mask(w, h, r, inset=0):
    return mask_vector(w, h, lambda d, s: d.rounded_rectangle(
        [inset * s, inset * s, (w - inset) * s - 1, (h - inset) * s - 1], radius=max(0, r - inset) * s, fill=255))


def ellipse_mask(w, h, inset=0):
    return mask_vector(w, h, lambda d, s: d.ellipse(
        [inset * s, inset * s, (w - inset) * s - 1, (h - inset) * s - 1], fill=255))


def polygon_mask(w, h, pts):
    return mask_vector(w, h, lambda d, s: d.polygon([(x * s, y * s) for x, y in pts], fill=255))


def layered(w, h, mask_fn, layers):
    """Stacks (inset, fill) layers, each cut by mask_fn(w, h, inset)."""
    img = blank(w, h)
    for inset, fill in layers:
        img = Image.alpha_composite(img, fill_mask(mask_fn(w, h, inset), fill))
    return img


def panel(w, h, kind="cream", radius=28, border=6, seed=3):
    """A framed panel: dark outline, a wood or red frame, and a paper or cloth face."""
    w, h = int(w), int(h)
    if kind == "wood":
        face = wood(w, h, seed, WOOD_LIGHT, plank=46)
        frame = wood(w, h, seed + 1, WOOD_DARK)
    elif kind == "indigo":
        face = seigaiha(w, h, INDIGO, INDIGO_LIGHT, r=18)
        frame = gradient(w, h, shade(RED, 1.1), RED_DARK)
    elif kind == "red":
        face = gradient(w, h, shade(RED, 1.15), RED)
        frame = gradient(w, h, WOOD, WOOD_DARK)
    else:
        face = paper(w, h, seed, CREAM)
        frame = wood(w, h, seed + 1, WOOD)
    m = lambda ww, hh, i: rounded_mask(ww, hh, radius, i)
    img = layered(w, h, m, [
        (0, OUTLINE),
        (2, frame),
        (2 + border, shade(OUTLINE, 1.1)),
        (4 + border, face),
    ])
    # soft highlight on the frame's upper edge and a shadow inside the face's top
    hi = fill_mask(ImageChops.subtract(m(w, h, 3), m(w, h, 5)), (255, 255, 255))
    hi = opacity(hi, 70)
    img = Image.alpha_composite(img, hi)
    inner = ImageChops.subtract(m(w, h, 4 + border), m(w, h, 9 + border).transform(
        (w, h), Image.AFFINE, (1, 0, 0, 0, 1, -4))).filter(ImageFilter.GaussianBlur(2))
    img = Image.alpha_composite(img, fill_mask(inner.point(lambda v: v * 60 // 255), OUTLINE))
    return img


def paper_card(w, h, radius=18, base=CREAM, edge=CREAM_DARK, line=None):
    """A simple card: cream face with a tan rim and a thin soft outline."""
    m = lambda ww, hh, i: rounded_mask(ww, hh, radius, i)
    return layered(w, h, m, [(0, line or shade(edge, 0.75)), (2, edge),
                             (5, paper(w, h, 5, base))])


def button(w, h, color=ORANGE, radius=None, lip=6):
    """A rounded game button: outline, darker lip at the bottom, glossy face."""
    w, h = int(w), int(h)
    radius = h // 2 if radius is None else radius
    dark = shade(color, 0.62)
    face = gradient(w, h, shade(color, 1.25), color)

    def m(ww, hh, i, dy=0):
        return mask_vector(ww, hh, lambda d, s: d.rounded_rectangle(
            [i * s, i * s, (ww - i) * s - 1, (hh - i - dy) * s - 1],
            radius=max(2, radius - i) * s, fill=255))
    img = fill_mask(m(w, h, 0), OUTLINE)
    img = Image.alpha_composite(img, fill_mask(m(w, h, 3), dark))
    img = Image.alpha_composite(img, fill_mask(m(w, h, 3, lip), face))
    gloss = mask_vector(w, h, lambda d, s: d.rounded_rectangle(
        [10 * s, 6 * s, (w - 10) * s, (h * 0.45) * s], radius=max(2, radius - 8) * s, fill=255))
    img = Image.alpha_composite(img, fill_mask(gloss.point(lambda v: v * 80 // 255), WHITE))
    return img


def round_button(d, color=ORANGE):
    return button(d, d, color, radius=d // 2, lip=max(3, d // 14))


def tab(w, h, color, selected=False):
    """A tab toggle: rounded top, flat bottom."""
    body = shade(color, 1.1) if selected else color
    def m(ww, hh, i):
        return mask_vector(ww, hh, lambda d, s: d.rounded_rectangle(
            [i * s, i * s, (ww - i) * s - 1, (hh + 30) * s], radius=22 * s, fill=255))
    return layered(w, h, m, [(0, OUTLINE), (3, shade(body, 0.75)),
                             (6, gradient(w, h, shade(body, 1.2), body))])


def bar(w, h, color, back=None):
    """A progress-bar strip (pill) in `color`; with back, an empty groove instead."""
    if back:
        return layered(w, h, lambda ww, hh, i: rounded_mask(ww, hh, h // 2, i),
                       [(0, OUTLINE), (2, back), (4, shade(back, 0.8))])
    img = layered(w, h, lambda ww, hh, i: rounded_mask(ww, hh, h // 2, i),
                  [(0, shade(color, 0.6)), (2, gradient(w, h, shade(color, 1.3), color))])
    gl = rounded_mask(w - 8, max(2, h // 3), h // 6)
    g = blank(w, h)
    g.paste(fill_mask(gl.point(lambda v: v * 110 // 255), WHITE), (4, 3))
    return Image.alpha_composite(img, g)


# ---------------------------------------------------------------- icons

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(d, fill=GOLD, empty=False):
    """A plump five-point star; empty stars are a dark brown hollow."""
    def paint(dr, s):
        c = d * s / 2
        dr.polygon(star_points(c, c * 1.06, c * 0.98, c * 0.5), fill=rgba(OUTLINE))
        if empty:
            dr.polygon(star_points(c, c * 1.06, c * 0.8, c * 0.4), fill=rgba((120, 84, 60)))
            dr.polygon(star_points(c, c * 1.12, c * 0.62, c * 0.3), fill=rgba((96, 64, 44)))
        else:
            dr.polygon(star_points(c, c * 1.06, c * 0.84, c * 0.42), fill=rgba(shade(fill, 0.82)))
            dr.polygon(star_points(c, c * 1.0, c * 0.7, c * 0.35), fill=rgba(fill))
            dr.polygon(star_points(c * 0.92, c * 0.92, c * 0.3, c * 0.15), fill=rgba(shade(fill, 1.5)))
    return vector(d, d, paint)


def coin(d, mark=True):
    def paint(dr, s):
        D = d * s
        dr.ellipse([0, 0, D - 1, D - 1], fill=rgba(OUTLINE))
        dr.ellipse([D * 0.06, D * 0.06, D * 0.94, D * 0.94], fill=rgba(GOLD_DARK))
        dr.ellipse([D * 0.06, D * 0.04, D * 0.94, D * 0.86], fill=rgba(GOLD))
        dr.ellipse([D * 0.2, D * 0.17, D * 0.8, D * 0.73], fill=rgba(shade(GOLD, 0.9)))
        dr.ellipse([D * 0.24, D * 0.2, D * 0.76, D * 0.7], fill=rgba(shade(GOLD, 1.1)))
        if mark:  # a square hole like an old mon coin
            dr.rounded_rectangle([D * 0.41, D * 0.35, D * 0.59, D * 0.55], radius=D * 0.03,
                                 fill=rgba(GOLD_DARK))
        dr.ellipse([D * 0.2, D * 0.12, D * 0.42, D * 0.3], fill=(255, 255, 230, 150))
    return vector(d, d, paint)


def heart_pts(cx, cy, r):
    pts = []
    for i in range(72):
        t = i / 72 * 2 * math.pi
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * r / 17, cy - y * r / 17))
    return pts


def heart(d, fill=RED, empty=False):
    def paint(dr, s):
        c = d * s / 2
        dr.polygon(heart_pts(c, c * 1.02, c * 0.98), fill=rgba(OUTLINE))
        if empty:
            dr.polygon(heart_pts(c, c * 1.02, c * 0.8), fill=rgba((110, 86, 80)))
        else:
            dr.polygon(heart_pts(c, c * 1.04, c * 0.82), fill=rgba(shade(fill, 0.8)))
            dr.polygon(heart_pts(c, c * 0.98, c * 0.72), fill=rgba(fill))
            dr.ellipse([c * 0.5, c * 0.55, c * 0.85, c * 0.85], fill=(255, 255, 255, 170))
    return vector(d, d, paint)


def gem(d):
    """The premium currency: a faceted pink-red jewel."""
    def paint(dr, s):
        D = d * s
        outer = [(D * 0.2, D * 0.12), (D * 0.8, D * 0.12), (D * 0.98, D * 0.38), (D * 0.5, D * 0.96),
                 (D * 0.02, D * 0.38)]
        dr.polygon(outer, fill=rgba(OUTLINE))
        inner = [(D * 0.24, D * 0.19), (D * 0.76, D * 0.19), (D * 0.89, D * 0.39), (D * 0.5, D * 0.86),
                 (D * 0.11, D * 0.39)]
        dr.polygon(inner, fill=rgba((226, 60, 110)))
        dr.polygon([(D * 0.24, D * 0.19), (D * 0.76, D * 0.19), (D * 0.66, D * 0.39), (D * 0.34, D * 0.39)],
                   fill=rgba((255, 150, 185)))
        dr.polygon([(D * 0.11, D * 0.39), (D * 0.34, D * 0.39), (D * 0.5, D * 0.86)], fill=rgba((250, 100, 145)))
        dr.polygon([(D * 0.89, D * 0.39), (D * 0.66, D * 0.39), (D * 0.5, D * 0.86)], fill=rgba((180, 36, 86)))
        dr.polygon([(D * 0.3, D * 0.22), (D * 0.45, D * 0.22), (D * 0.38, D * 0.34)], fill=(255, 255, 255, 200))
    return vector(d, d, paint)


def bolt(d, fill=(120, 210, 80)):
    """Energy: a green lightning bolt on a round badge."""
    def paint(dr, s):
        D = d * s
        dr.ellipse([0, 0, D - 1, D - 1], fill=rgba(OUTLINE))
        dr.ellipse([D * 0.07, D * 0.07, D * 0.93, D * 0.93], fill=rgba(shade(fill, 0.7)))
        dr.ellipse([D * 0.07, D * 0.05, D * 0.93, D * 0.86], fill=rgba(fill))
        pts = [(D * 0.56, D * 0.14), (D * 0.28, D * 0.54), (D * 0.48, D * 0.54), (D * 0.4, D * 0.88),
               (D * 0.74, D * 0.42), (D * 0.53, D * 0.42), (D * 0.62, D * 0.14)]
        dr.polygon([(x + D * 0.02, y + D * 0.03) for x, y in pts], fill=rgba(shade(fill, 0.5)))
        dr.polygon(pts, fill=rgba((255, 250, 200)))
    return vector(d, d, paint)


def person(d, color=INDIGO):
    """A guest silhouette (head and shoulders)."""
    def paint(dr, s):
        D = d * s
        dr.ellipse([D * 0.28, D * 0.04, D * 0.72, D * 0.48], fill=rgba(OUTLINE))
        dr.rounded_rectangle([D * 0.08, D * 0.5, D * 0.92, D * 1.2], radius=D * 0.3, fill=rgba(OUTLINE))
        dr.ellipse([D * 0.33, D * 0.09, D * 0.67, D * 0.43], fill=rgba((255, 220, 180)))
        dr.rounded_rectangle([D * 0.14, D * 0.56, D * 0.86, D * 1.2], radius=D * 0.26, fill=rgba(color))
        dr.polygon([(D * 0.4, D * 0.56), (D * 0.6, D * 0.56), (D * 0.5, D * 0.72)], fill=rgba(WHITE))
    img = vector(d, d, paint)
    return img


def tick(d, color=GREEN):
    def paint(dr, s):
        D = d * s
        pts = [(D * 0.1, D * 0.55), (D * 0.4, D * 0.82), (D * 0.9, D * 0.2)]
        dr.line(pts, fill=rgba(OUTLINE), width=int(D * 0.26), joint="curve")
        for p in (pts[0], pts[1], pts[2]):
            dr.ellipse([p[0] - D * 0.13, p[1] - D * 0.13, p[0] + D * 0.13, p[1] + D * 0.13], fill=rgba(OUTLINE))
        dr.line(pts, fill=rgba(color), width=int(D * 0.15), joint="curve")
        for p in (pts[0], pts[2]):
            dr.ellipse([p[0] - D * 0.075, p[1] - D * 0.075, p[0] + D * 0.075, p[1] + D * 0.075], fill=rgba(color))
    return vector(d, d, paint)


def cross(d, color=RED):
    def paint(dr, s):
        D = d * s
        for w, col in ((0.28, OUTLINE), (0.16, color)):
            dr.line([(D * 0.18, D * 0.18), (D * 0.82, D * 0.82)], fill=rgba(col), width=int(D * w))
            dr.line([(D * 0.82, D * 0.18), (D * 0.18, D * 0.82)], fill=rgba(col), width=int(D * w))
    return vector(d, d, paint)


def lock(d, color=GOLD):
    def paint(dr, s):
        D = d * s
        dr.arc([D * 0.24, D * 0.04, D * 0.76, D * 0.6], 180, 360, fill=rgba(OUTLINE), width=int(D * 0.17))
        dr.arc([D * 0.27, D * 0.07, D * 0.73, D * 0.57], 180, 360, fill=rgba((200, 200, 205)), width=int(D * 0.09))
        dr.rectangle([D * 0.24, D * 0.3, D * 0.32, D * 0.45], fill=rgba(OUTLINE))
        dr.rectangle([D * 0.68, D * 0.3, D * 0.76, D * 0.45], fill=rgba(OUTLINE))
        dr.rounded_rectangle([D * 0.1, D * 0.4, D * 0.9, D * 0.98], radius=D * 0.12, fill=rgba(OUTLINE))
        dr.rounded_rectangle([D * 0.15, D * 0.45, D * 0.85, D * 0.93], radius=D * 0.09, fill=rgba(shade(color, 0.8)))
        dr.rounded_rectangle([D * 0.15, D * 0.45, D * 0.85, D * 0.85], radius=D * 0.09, fill=rgba(color))
        dr.ellipse([D * 0.42, D * 0.56, D * 0.58, D * 0.72], fill=rgba(OUTLINE))
        dr.rectangle([D * 0.47, D * 0.66, D * 0.53, D * 0.8], fill=rgba(OUTLINE))
    return vector(d, d, paint)


def close_x(d):
    """The round red close button with a white cross."""
    img = round_button(d, RED)
    x = cross(int(d * 0.56), WHITE)
    return paste_center(img, x, d / 2, d * 0.46)


def arrow(w, h, color=ORANGE):
    """A chunky arrow pointing right."""
    def paint(dr, s):
        W, H = w * s, h * s
        pts = [(W * 0.04, H * 0.32), (W * 0.5, H * 0.32), (W * 0.5, H * 0.06), (W * 0.96, H * 0.5),
               (W * 0.5, H * 0.94), (W * 0.5, H * 0.68), (W * 0.04, H * 0.68)]
        dr.polygon(pts, fill=rgba(OUTLINE))
        k = 0.07
        inner = [(W * (0.04 + k), H * 0.4), (W * 0.57, H * 0.4), (W * 0.57, H * 0.22), (W * 0.87, H * 0.5),
                 (W * 0.57, H * 0.78), (W * 0.57, H * 0.6), (W * (0.04 + k), H * 0.6)]
        dr.polygon(inner, fill=rgba(color))
    return vector(w, h, paint)


def ribbon(w, h, color=RED):
    """A banner ribbon with folded, notched tails."""
    w, h = int(w), int(h)
    dark = shade(color, 0.65)
    t = h * 0.55

    def paint(dr, s):
        W, H, T = w * s, h * s, t * s
        top, bot = H * 0.1, H * 0.78
        # tails
        for flip in (0, 1):
            xs = (lambda x: W - x) if flip else (lambda x: x)
            tail = [(xs(0), top + H * 0.22), (xs(T * 1.1), top + H * 0.22), (xs(T * 1.1), H * 0.98),
                    (xs(0), H * 0.98), (xs(T * 0.4), top + H * 0.6)]
            dr.polygon(tail, fill=rgba(OUTLINE))
            inner = [(xs(s * 4), top + H * 0.22 + s * 3), (xs(T * 1.1), top + H * 0.22 + s * 3),
                     (xs(T * 1.1), H * 0.98 - s * 3), (xs(s * 6), H * 0.98 - s * 3),
                     (xs(T * 0.4 + s * 3), top + H * 0.6)]
            dr.polygon(inner, fill=rgba(dark))
        dr.rounded_rectangle([T * 0.7, top, W - T * 0.7, bot], radius=H * 0.12, fill=rgba(OUTLINE))
        dr.rounded_rectangle([T * 0.7 + s * 3, top + s * 3, W - T * 0.7 - s * 3, bot - s * 3],
                             radius=H * 0.1, fill=rgba(color))
        dr.rounded_rectangle([T * 0.7 + s * 8, top + s * 6, W - T * 0.7 - s * 8, top + (bot - top) * 0.4],
                             radius=H * 0.08, fill=rgba(shade(color, 1.25)))
    return vector(w, h, paint)


def cloud(w, h, seed=1, color=WHITE):
    """A puffy cloud made of overlapping circles with a soft blue-grey underside."""
    rng = np.random.default_rng(seed)
    blobs = []
    n = 5 + int(rng.integers(0, 3))
    for i in range(n):
        t = (i + 0.5) / n
        r = h * (0.28 + 0.14 * math.sin(t * math.pi)) * (0.85 + 0.3 * rng.random())
        blobs.append((w * (0.12 + 0.76 * t), h * 0.6 - r * 0.4 * rng.random(), r))

    def paint(dr, s):
        for (x, y, r) in blobs:
            dr.ellipse([(x - r - 3) * s, (y - r - 3) * s, (x + r + 3) * s, (y + r + 3) * s], fill=rgba((150, 170, 200)))
        dr.rounded_rectangle([w * 0.08 * s, h * 0.5 * s, w * 0.92 * s, (h * 0.92 + 3) * s], radius=h * 0.2 * s,
                             fill=rgba((150, 170, 200)))
        for (x, y, r) in blobs:
            dr.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], fill=rgba((220, 230, 245)))
        dr.rounded_rectangle([w * 0.08 * s + 3 * s, h * 0.5 * s, w * 0.92 * s - 3 * s, h * 0.92 * s],
                             radius=h * 0.2 * s, fill=rgba((220, 230, 245)))
        for (x, y, r) in blobs:
            dr.ellipse([(x - r * 0.9) * s, (y - r * 1.0) * s, (x + r * 0.8) * s, (y + r * 0.6) * s], fill=rgba(color))
    return vector(w, h, paint)


def lantern(w, h, color=RED, text=None):
    """A red paper lantern (chochin) with black caps and ribs."""
    def paint(dr, s):
        W, H = w * s, h * s
        dr.line([(W / 2, 0), (W / 2, H * 0.1)], fill=rgba(OUTLINE), width=int(3 * s))
        dr.ellipse([W * 0.03, H * 0.1, W * 0.97, H * 0.92], fill=rgba(OUTLINE))
        dr.ellipse([W * 0.07, H * 0.13, W * 0.93, H * 0.89], fill=rgba(shade(color, 0.8)))
        dr.ellipse([W * 0.1, H * 0.13, W * 0.86, H * 0.84], fill=rgba(color))
        dr.ellipse([W * 0.22, H * 0.2, W * 0.45, H * 0.5], fill=rgba(shade(color, 1.35)))
        for k in range(1, 8):
            y = H * (0.13 + 0.76 * k / 8)
            half = W * 0.45 * math.sqrt(max(0, 1 - ((y - H * 0.51) / (H * 0.4)) ** 2))
            dr.line([(W / 2 - half, y), (W / 2 + half, y)], fill=rgba(shade(color, 0.7), 160), width=int(1.5 * s))
        dr.rounded_rectangle([W * 0.26, H * 0.07, W * 0.74, H * 0.17], radius=3 * s, fill=rgba((40, 30, 30)))
        dr.rounded_rectangle([W * 0.26, H * 0.85, W * 0.74, H * 0.95], radius=3 * s, fill=rgba((40, 30, 30)))
        dr.line([(W / 2, H * 0.95), (W / 2, H)], fill=rgba(GOLD_DARK), width=int(4 * s))
    return vector(w, h, paint)


def noren(w, h, panels=4, color=INDIGO, mark=None):
    """An indigo shop curtain (noren) of hanging panels on a wooden rod."""
    w, h = int(w), int(h)
    img = blank(w, h)
    rod = wood(w, max(8, h // 10), 11, WOOD_DARK)
    cloth = seigaiha(w, h, color, INDIGO_LIGHT, r=14)
    pw = w / panels
    top = rod.height - 2
    for i in range(panels):
        x0 = int(i * pw + 3)
        x1 = int((i + 1) * pw - 3)
        sway = (i % 2) * 6
        m = mask_vector(w, h, lambda d, s, x0=x0, x1=x1, sway=sway: d.rounded_rectangle(
            [x0 * s, top * s, x1 * s, (h - 2 - sway) * s], radius=10 * s, fill=255))
        m_out = m.filter(ImageFilter.MaxFilter(5))
        img = Image.alpha_composite(img, fill_mask(m_out, OUTLINE))
        img = Image.alpha_composite(img, fill_mask(m, cloth))
        shadeband = mask_vector(w, h, lambda d, s, x0=x0, x1=x1: d.rectangle(
            [x0 * s, top * s, x1 * s, (top + 10) * s], fill=255))
        img = Image.alpha_composite(img, fill_mask(shadeband.point(lambda v: v * 90 // 255), (10, 15, 40)))
    img = Image.alpha_composite(img, outline(rod, 2).crop((4, 4, 4 + w, 4 + rod.height)).resize((w, rod.height))
                                if False else img)
    img.alpha_composite(rod, (0, 0))
    if mark:
        paste_center(img, mark, w / 2, h * 0.55)
    return img


def sparkle(d, color=(255, 250, 210)):
    def paint(dr, s):
        c = d * s / 2
        dr.polygon(star_points(c, c, c, c * 0.18, n=4, rot=0), fill=rgba(color))
    return vector(d, d, paint)


def burst(d, color=(255, 230, 120), rays=12, alpha=200):
    """Soft sun rays, for celebration backgrounds."""
    def paint(dr, s):
        c = d * s / 2
        for i in range(rays):
            a0 = math.radians(i * 360 / rays)
            a1 = math.radians(i * 360 / rays + 360 / rays / 2)
            dr.polygon([(c, c), (c + c * math.cos(a0), c + c * math.sin(a0)),
                        (c + c * math.cos(a1), c + c * math.sin(a1))], fill=rgba(color, alpha))
    img = vector(d, d, paint)
    fade = ellipse_mask(d, d).filter(ImageFilter.GaussianBlur(d / 6))
    img.putalpha(ImageChops.multiply(img.getchannel("A"), fade))
    return img
