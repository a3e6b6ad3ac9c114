"""Ingredient pictures "btn_food_%d.png" (ids 100..237) and the rice portion
"btn_food_0_100.png" that the base item leaves on the workbench.

Each ingredient is drawn from its content entry: the shape hint picks the
drawing (fillet, roe, shell, leaf...), the colour tints it, and the name adds
the few details that tell look-alikes apart (lotus holes, lemon segments).
Ingredients sit on a small cream plate so they read as buttons in the kitchen
and as portions on the workbench.
"""
import functools
import math

from . import content
from .draw import Canvas, INK, WHITE, arc_pts, mix, outline_of, rng_for, shade, sparkle, star_pts

BTN_W, BTN_H = 84, 76
RICE_BTN_W, RICE_BTN_H = 150, 80
RICE = (252, 250, 242)


def _lum(c):
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]


def _plate(c, cx, cy, rx, ry):
    rim = (226, 214, 190)
    c.ellipse(cx, cy + 3, rx, ry, fill=shade(rim, -0.25))
    c.ellipse(cx, cy, rx, ry, fill=(250, 246, 234), outline=outline_of(rim), ow=1.3)
    c.ellipse(cx, cy + 1, rx * 0.72, ry * 0.66, fill=(242, 234, 216))


# -- shapes: each draws one portion centred at (x, y) with size s (about its half width)
def fillet(c, x, y, s, col, it, r):
    """A slab of fish with its fat lines; silver-skinned fish show their skin."""
    silver = abs(col[0] - col[2]) < 40 and col[2] >= col[0] - 10 and _lum(col) < 200
    pts = [(x - s, y + s * 0.25), (x - s * 0.6, y - s * 0.45), (x + s, y - s * 0.35), (x + s * 0.7, y + s * 0.45)]
    flesh = mix(col, (246, 160, 150), 0.35) if silver else col
    c.poly(pts, flesh, outline=outline_of(flesh), ow=1.2)
    c.push_clip(lambda m: m.poly(pts, (0, 0, 0)))
    for i in range(4):
        ox = -s * 0.7 + i * s * 0.5
        c.curve((x + ox, y - s * 0.5), (x + ox + s * 0.28, y), (x + ox - s * 0.05, y + s * 0.55),
                shade(flesh, 0.45) + (200,), max(1.0, s * 0.07))
    if silver:
        c.poly([(x - s * 0.6, y - s * 0.45), (x + s, y - s * 0.35), (x + s, y - s * 0.05), (x - s * 0.7, y - s * 0.12)],
               col)
        for i in range(5):
            c.line([(x - s * 0.4 + i * s * 0.3, y - s * 0.4), (x - s * 0.5 + i * s * 0.3, y - s * 0.12)],
                   shade(col, -0.35), max(1.0, s * 0.06))
    if "eel" in it["name"].lower():
        for i in range(3):
            c.line([(x - s * 0.5 + i * s * 0.45, y - s * 0.4), (x - s * 0.3 + i * s * 0.45, y + s * 0.4)],
                   shade(col, -0.45), max(1.2, s * 0.1))
    c.pop_clip()
    c.line([(x - s * 0.45, y - s * 0.3), (x + s * 0.5, y - s * 0.22)], (255, 255, 255, 120), max(1.0, s * 0.08))


def steak(c, x, y, s, col, it, r):
    pts = c.blob(x, y, s, s * 0.62, col, outline=outline_of(col), ow=0.7, seed=r.randint(0, 99), wobble=0.1)
    c.push_clip(lambda m: m.poly(pts, (0, 0, 0)))
    fat = (252, 236, 226, 230)
    c.line(arc_pts(x, y + s * 0.1, s * 1.0, s * 0.62, 190, 350, 14), fat, max(1.5, s * 0.16))
    for _ in range(5):
        px, py = x + r.uniform(-0.6, 0.6) * s, y + r.uniform(-0.3, 0.4) * s
        c.line([(px, py), (px + r.uniform(-0.3, 0.3) * s, py + r.uniform(-0.2, 0.2) * s)], fat, max(1.0, s * 0.06))
    c.pop_clip()


def roe(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "cod roe" in name:
        # a pair of roe sacs
        for k in (-1, 1):
            c.blob(x + k * s * 0.32, y, s * 0.42, s * 0.62, col, outline=outline_of(col), ow=0.7, seed=3 + k,
                   rot=k * 0.5)
            c.line([(x + k * s * 0.3, y - s * 0.4), (x + k * s * 0.36, y + s * 0.4)], shade(col, 0.3), 1)
        return
    if "milt" in name:
        for i in range(4):
            c.blob(x + (i % 2 - 0.5) * s * 0.6, y + (i // 2 - 0.5) * s * 0.5, s * 0.38, s * 0.3, col,
                   outline=outline_of((210, 200, 180)), ow=0.7, seed=i, wobble=0.2)
        return
    # a heap of glossy eggs; small dark ones (caviar) packed closer
    small = "caviar" in name or _lum(col) < 70
    n = 24 if small else 14
    rr = s * (0.15 if small else 0.2)
    c.ellipse(x, y + s * 0.05, s * 0.8, s * 0.58, fill=shade(col, -0.25))
    for i in range(n):
        a = i * 2.39996
        d = math.sqrt(i / n) * s * 0.78
        px, py = x + math.cos(a) * d, y + math.sin(a) * d * 0.7
        c.circle(px, py, rr, fill=col, outline=outline_of(col), ow=0.7)
        c.circle(px - rr * 0.35, py - rr * 0.35, rr * 0.35, fill=(255, 255, 255, 200))


def shell(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "oyster" in name or "abalone" in name or "turban" in name:
        pts = c.blob(x, y, s, s * 0.7, shade(col, -0.1), outline=outline_of(col), ow=0.7, seed=7, wobble=0.14)
        c.blob(x, y - s * 0.05, s * 0.68, s * 0.44, shade(col, 0.35) if "oyster" in name else col,
               outline=outline_of(col), ow=0.5, seed=8, wobble=0.1)
        if "turban" in name:
            for i in range(3):
                c.line(arc_pts(x, y, s * (0.3 + i * 0.2), s * (0.2 + i * 0.15), 200, 520, 20), shade(col, -0.3), 1.2)
        return
    # a scallop-style fan; open to show the meat for pale shells
    fan = shade(col, -0.05)
    pts = [(x, y + s * 0.7)] + arc_pts(x, y + s * 0.55, s, s * 1.15, 200, 340, 18)
    c.poly(pts, fan, outline=outline_of(fan), ow=1.2)
    for i in range(7):
        a = math.radians(205 + i * 21.6)
        c.line([(x, y + s * 0.6), (x + math.cos(a) * s * 0.95, y + s * 0.55 + math.sin(a) * s * 1.08)],
               shade(fan, -0.25), max(1.0, s * 0.06))
    c.poly([(x - s * 0.3, y + s * 0.75), (x + s * 0.3, y + s * 0.75), (x + s * 0.15, y + s * 0.55),
            (x - s * 0.15, y + s * 0.55)], shade(fan, -0.15))
    if _lum(col) > 190:
        c.ellipse(x, y + s * 0.05, s * 0.42, s * 0.32, fill=(252, 244, 230), outline=outline_of(col), ow=0.8)


def leaf(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "kimchi" in name:
        for i in range(3):
            c.blob(x + (i - 1) * s * 0.45, y + (i % 2) * s * 0.2, s * 0.48, s * 0.36, (240, 230, 200),
                   outline=outline_of(col), ow=0.6, seed=i)
            c.blob(x + (i - 1) * s * 0.45, y + (i % 2) * s * 0.2 - s * 0.05, s * 0.42, s * 0.28, col, seed=i + 4,
                   wobble=0.2)
        return
    if "cabbage" in name:
        c.circle(x, y, s * 0.85, fill=col, outline=outline_of(col), ow=1.2)
        for i in range(3):
            c.line(arc_pts(x, y, s * (0.3 + i * 0.2), s * (0.3 + i * 0.2), 200 + i * 30, 330 + i * 20, 10),
                   shade(col, -0.2), 1.2)
        return
    n = 2 if ("wakame" in name or "kelp" in name or "spinach" in name) else 1
    for k in range(n):
        ox = (k - (n - 1) / 2) * s * 0.55
        rot = -0.5 + k * 0.8
        pts = []
        for i in range(25):
            t = i / 24
            w = math.sin(math.pi * t) * s * 0.42
            pts.append((t * 2 - 1, w))
        outline_pts = [(p[0] * s, p[1]) for p in pts] + [(p[0] * s, -p[1]) for p in reversed(pts)]
        cr, sr = math.cos(rot), math.sin(rot)
        world = [(x + ox + px * cr - py * sr, y + px * sr + py * cr) for px, py in outline_pts]
        c.poly(world, shade(col, k * 0.08), outline=outline_of(col), ow=1.1)
        c.line([(x + ox - s * cr, y - s * sr), (x + ox + s * 0.9 * cr, y + s * 0.9 * sr)], shade(col, 0.3), 1.2)
        for j in range(1, 4):
            t = -0.6 + j * 0.4
            bx, by = x + ox + t * s * cr, y + t * s * sr
            for sgn in (-1, 1):
                c.line([(bx, by), (bx + (0.25 * cr - sgn * 0.25 * sr) * s, by + (0.25 * sr + sgn * 0.25 * cr) * s)],
                       shade(col, 0.25), 1)


def slice_(c, x, y, s, col, it, r):
    name = it["name"].lower()
    cat = it["category"]
    if cat == "citrus":
        c.circle(x, y, s * 0.85, fill=shade(col, -0.1), outline=outline_of(col), ow=1.2)
        c.circle(x, y, s * 0.72, fill=shade(col, 0.55))
        for i in range(8):
            a0 = i * 45 + 4
            c.poly([(x, y)] + arc_pts(x, y, s * 0.64, s * 0.64, a0, a0 + 37, 4), shade(col, 0.1))
        c.circle(x, y, s * 0.08, fill=shade(col, 0.6))
        return
    if "lotus" in name:
        c.circle(x, y, s * 0.85, fill=col, outline=outline_of(col), ow=1.2)
        c.circle(x, y, s * 0.2, fill=(200, 180, 160))
        for i in range(7):
            a = math.radians(i * 360 / 7)
            c.ellipse(x + math.cos(a) * s * 0.5, y + math.sin(a) * s * 0.5, s * 0.14, s * 0.14, fill=(200, 180, 160))
        return
    if "cheese" in name:
        pts = [(x - s * 0.9, y + s * 0.5), (x + s * 0.9, y + s * 0.5), (x + s * 0.6, y - s * 0.55)]
        c.poly(pts, col, outline=outline_of(col), ow=1.2)
        for hx, hy, hr in ((0.1, 0.1, 0.14), (0.45, 0.25, 0.1), (-0.35, 0.3, 0.1)):
            c.circle(x + hx * s, y + hy * s, hr * s, fill=shade(col, -0.15))
        return
    if "pumpkin" in name:
        c.poly(arc_pts(x, y + s * 0.5, s, s * 1.0, 190, 350, 16) + arc_pts(x, y + s * 0.5, s * 0.6, s * 0.55, 350, 190, 16),
               col, outline=outline_of(col), ow=1.2)
        c.line(arc_pts(x, y + s * 0.5, s * 0.96, s * 0.96, 195, 345, 16), (70, 110, 50), max(1.5, s * 0.12))
        return
    # thin folded pink slices (pickled ginger and the like)
    for i in range(3):
        c.blob(x + (i - 1) * s * 0.35, y + (1 - i) * s * 0.12, s * 0.55, s * 0.4, shade(col, i * 0.08),
               outline=outline_of(col), ow=0.6, seed=i + 11, wobble=0.18, rot=0.4 * (i - 1))


def root(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "ginger" in name:
        for i, (ox, oy, rr) in enumerate(((0, 0, 0.5), (0.45, -0.2, 0.35), (-0.45, 0.1, 0.36), (0.1, -0.45, 0.3))):
            c.blob(x + ox * s, y + oy * s, rr * s * 1.2, rr * s, col, outline=outline_of(col), ow=0.6, seed=i)
        return
    if "yam" in name or "burdock" in name:
        c.rrect(x - s, y - s * 0.18, x + s, y + s * 0.18, s * 0.18, fill=col, outline=outline_of(col), ow=1.2)
        for i in range(5):
            c.line([(x - s * 0.8 + i * s * 0.4, y - s * 0.15), (x - s * 0.78 + i * s * 0.4, y + s * 0.15)],
                   shade(col, -0.25), 1)
        return
    # a tapered root with a green top
    tip = (x + s * 0.95, y + s * 0.45)
    body = [(x - s * 0.7, y - s * 0.42), (x - s * 0.45, y - s * 0.55), tip, (x - s * 0.85, y + s * 0.02)]
    c.poly(body, col, outline=outline_of(col), ow=1.2)
    for i in range(3):
        t = 0.25 + i * 0.22
        c.line([(x - s * 0.6 + t * s * 1.4, y - s * 0.45 + t * s * 0.9), (x - s * 0.55 + t * s * 1.3, y - s * 0.25 + t * s * 0.8)],
               shade(col, -0.25), 1)
    green = (92, 160, 70)
    for a in (-150, -120, -95):
        ra = math.radians(a)
        c.stroke([(x - s * 0.65, y - s * 0.3), (x - s * 0.65 + math.cos(ra) * s * 0.55, y - s * 0.3 + math.sin(ra) * s * 0.55)],
                 green, max(2, s * 0.14), ow=0.8)


def powder(c, x, y, s, col, it, r):
    dish = (70, 60, 64) if _lum(col) > 150 else (236, 230, 214)
    c.ellipse(x, y + s * 0.3, s * 0.95, s * 0.42, fill=dish, outline=outline_of(dish), ow=1.2)
    c.poly(arc_pts(x, y + s * 0.25, s * 0.75, s * 0.8, 180, 360, 16), col, outline=outline_of(col), ow=0.8)
    for _ in range(14):
        px, py = x + r.uniform(-0.6, 0.6) * s, y + r.uniform(-0.45, 0.2) * s
        c.circle(px, py, max(0.8, s * 0.045), fill=shade(col, r.choice([-0.3, 0.3])))


def shrimp(c, x, y, s, col, it, r):
    seg = 6
    pts = []
    for i in range(seg):
        a = math.radians(200 - i * 38)
        pts.append((x + math.cos(a) * s * 0.62, y + math.sin(a) * s * 0.55))
    for i, (px, py) in enumerate(pts):
        rr = s * (0.34 - i * 0.035)
        c.circle(px, py, rr, fill=col if i % 2 == 0 else shade(col, 0.12), outline=outline_of(col), ow=0.8)
        c.line(arc_pts(px, py, rr * 0.8, rr * 0.8, 200, 300, 6), shade(col, 0.5), 1)
    tx, ty = pts[-1]
    c.poly([(tx, ty), (tx + s * 0.5, ty + s * 0.05), (tx + s * 0.3, ty + s * 0.45)], shade(col, -0.15),
           outline=outline_of(col), ow=0.8)
    hx, hy = pts[0]
    c.line([(hx - s * 0.2, hy), (hx - s * 0.9, hy - s * 0.6)], shade(col, -0.3), 1)
    c.circle(hx - s * 0.08, hy - s * 0.08, max(1, s * 0.06), fill=INK)


def stalk(c, x, y, s, col, it, r):
    name = it["name"].lower()
    n = 3
    for i in range(n):
        ox = (i - 1) * s * 0.28
        top = (x + ox + s * 0.8, y - s * 0.55 + i * s * 0.18)
        bot = (x + ox - s * 0.8, y + s * 0.45 + i * s * 0.1)
        base = (240, 240, 226) if ("onion" in name or "leek" in name) else shade(col, 0.1)
        c.stroke([bot, top], col, max(3, s * 0.22), ow=0.8)
        c.line([bot, ((bot[0] * 2 + top[0]) / 3, (bot[1] * 2 + top[1]) / 3)], base, max(3, s * 0.2))
        if "asparagus" in name:
            c.ellipse(top[0], top[1], s * 0.16, s * 0.12, fill=shade(col, -0.2))


def paste(c, x, y, s, col, it, r):
    """A smooth dollop in a little dish, with the spatula that scooped it."""
    dish = (70, 60, 64) if _lum(col) > 150 else (244, 238, 224)
    c.ellipse(x, y + s * 0.2, s * 0.92, s * 0.5, fill=dish, outline=outline_of(dish), ow=1.2)
    c.blob(x - s * 0.05, y + s * 0.05, s * 0.62, s * 0.34, col, outline=outline_of(col), ow=0.6, seed=5, wobble=0.1)
    c.ellipse(x - s * 0.22, y - s * 0.06, s * 0.2, s * 0.08, fill=(255, 255, 255, 150))
    if "wasabi" in it["name"].lower() or "yuzu" in it["name"].lower():
        for _ in range(8):
            c.circle(x + r.uniform(-0.45, 0.4) * s, y + r.uniform(-0.1, 0.2) * s, max(0.8, s * 0.04), fill=shade(col, 0.35))
    wood = (222, 184, 126)
    c.stroke([(x + s * 0.35, y + s * 0.05), (x + s * 0.95, y - s * 0.55)], wood, max(2.5, s * 0.12), ow=0.8)
    c.ellipse(x + s * 0.32, y + s * 0.08, s * 0.16, s * 0.1, fill=wood, outline=outline_of(wood), ow=0.8)


def mushroom(c, x, y, s, col, it, r):
    name = it["name"].lower()
    stem = (240, 232, 210)
    if "enoki" in name:
        for i in range(6):
            bx = x + (i - 2.5) * s * 0.16
            c.line([(x, y + s * 0.7), (bx * 1.0 + (i - 2.5) * s * 0.05, y - s * 0.5)], stem, max(1.5, s * 0.08))
            c.circle(bx + (i - 2.5) * s * 0.05, y - s * 0.55, s * 0.12, fill=col, outline=outline_of(col), ow=0.6)
        c.rrect(x - s * 0.3, y + s * 0.5, x + s * 0.3, y + s * 0.8, 2, fill=(214, 196, 150))
        return
    if "maitake" in name:
        for i in range(5):
            a = math.radians(200 + i * 35)
            c.blob(x + math.cos(a) * s * 0.4, y + math.sin(a) * s * 0.35 + s * 0.1, s * 0.4, s * 0.22, col,
                   outline=outline_of(col), ow=0.6, seed=i, rot=a)
        return
    tall = "matsutake" in name
    c.rrect(x - s * 0.2, y - s * 0.1, x + s * 0.2, y + s * (0.85 if tall else 0.6), s * 0.15, fill=stem,
            outline=outline_of(stem), ow=1)
    cap_w, cap_h = (s * 0.55, s * 0.45) if tall else (s * 0.9, s * 0.6)
    c.poly(arc_pts(x, y, cap_w, cap_h, 180, 360, 16), col, outline=outline_of(col), ow=1.2)
    c.ellipse(x, y, cap_w, cap_h * 0.18, fill=shade(col, -0.2))
    if "shiitake" in name:
        for a in (220, 270, 320):
            ra = math.radians(a)
            c.line([(x, y - cap_h * 0.4), (x + math.cos(ra) * cap_w * 0.6, y + math.sin(ra) * cap_h * 0.7)],
                   shade(col, 0.4), 1.4)


def round_(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "truffle" in name:
        c.blob(x, y, s * 0.8, s * 0.72, col, outline=outline_of(col), ow=0.8, seed=5, wobble=0.14)
        for _ in range(9):
            c.circle(x + r.uniform(-0.5, 0.5) * s, y + r.uniform(-0.45, 0.45) * s, s * 0.06, fill=shade(col, 0.3))
        return
    c.circle(x, y, s * 0.78, fill=col, outline=outline_of(col), ow=1.2)
    c.ellipse(x - s * 0.3, y - s * 0.3, s * 0.22, s * 0.14, fill=(255, 255, 255, 150))
    if "tomato" in name:
        c.poly(star_pts(x, y - s * 0.7, s * 0.34, s * 0.12, 5), (70, 140, 60))
    elif "plum" in name:
        c.circle(x + s * 0.1, y - s * 0.1, s * 0.08, fill=shade(col, 0.4))
        c.blob(x + s * 0.5, y - s * 0.75, s * 0.3, s * 0.14, (80, 150, 70), seed=2, rot=-0.5)
    elif "potato" in name:
        for px, py in ((0.3, 0.1), (-0.2, 0.3), (0.1, -0.35)):
            c.circle(x + px * s, y + py * s, s * 0.05, fill=shade(col, -0.4))


def tentacle(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "firefly" in name:
        for k in range(2):
            ox = (k - 0.5) * s * 0.8
            c.ellipse(x + ox, y - s * 0.2, s * 0.3, s * 0.42, fill=col, outline=outline_of(col), ow=0.8)
            for j in range(4):
                c.line([(x + ox - s * 0.15 + j * s * 0.1, y + s * 0.15), (x + ox - s * 0.2 + j * s * 0.12, y + s * 0.6)],
                       col, max(1.5, s * 0.07))
            c.circle(x + ox, y - s * 0.25, s * 0.08, fill=(140, 210, 255))
        return
    # a curling arm: a spiral thinning towards its tip
    pts = []
    for i in range(17):
        t = i / 16
        a = math.radians(160 - t * 320)
        rr = s * 0.78 * (1 - 0.62 * t)
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr * 0.8))
    for i, p in enumerate(pts):
        c.circle(p[0], p[1], s * (0.27 - i * 0.011) + 1.2, fill=outline_of(col))
    for i, p in enumerate(pts):
        c.circle(p[0], p[1], s * (0.27 - i * 0.011), fill=col)
    for i in range(1, 15, 2):
        px, py = pts[i]
        c.circle(px + (x - px) * 0.18, py + (y - py) * 0.18, max(1.2, s * 0.07), fill=(250, 236, 230),
                 outline=shade(col, -0.2), ow=0.5)
    if "squid" in name:
        c.poly([(x + s * 0.1, y - s * 0.1), (x + s * 0.9, y - s * 0.75), (x + s * 0.95, y - s * 0.2)], col,
               outline=outline_of(col), ow=1)


def pod(c, x, y, s, col, it, r):
    name = it["name"].lower()
    pts = [(x - s * 0.9, y + s * 0.2)] + arc_pts(x, y + s * 0.55, s * 0.9, s * 0.8, 195, 345, 14) + \
        arc_pts(x, y - s * 0.35, s * 0.9, s * 0.45, 20, 160, 14)
    c.poly(pts, col, outline=outline_of(col), ow=1.2)
    if "pea" in name:
        for i in range(4):
            c.circle(x - s * 0.45 + i * s * 0.3, y - s * 0.05, s * 0.14, fill=shade(col, 0.2))
    if "okra" in name:
        for i in range(3):
            c.line([(x - s * 0.7, y + s * 0.05 * i), (x + s * 0.7, y - s * 0.2 + s * 0.05 * i)], shade(col, 0.2), 1)
    c.stroke([(x + s * 0.8, y - s * 0.2), (x + s * 1.0, y - s * 0.45)], (110, 150, 70), max(2, s * 0.1), ow=0.6)


def claw(c, x, y, s, col, it, r):
    c.stroke([(x + s * 0.9, y + s * 0.6), (x + s * 0.1, y + s * 0.05)], col, s * 0.4, ow=1)
    c.blob(x - s * 0.15, y - s * 0.1, s * 0.48, s * 0.36, col, outline=outline_of(col), ow=0.7, seed=1, rot=-0.6)
    c.poly([(x - s * 0.45, y - s * 0.3), (x - s * 0.95, y - s * 0.7), (x - s * 0.6, y - s * 0.2)], col,
           outline=outline_of(col), ow=1)
    c.poly([(x - s * 0.5, y + s * 0.05), (x - s * 1.0, y - s * 0.2), (x - s * 0.55, y + s * 0.25)], shade(col, 0.1),
           outline=outline_of(col), ow=1)
    c.rrect(x + s * 0.45, y + s * 0.2, x + s * 0.95, y + s * 0.6, s * 0.15, fill=(250, 244, 236),
            outline=outline_of(col), ow=0.8)
    for i in range(4):
        c.circle(x - s * 0.3 + i * s * 0.18, y - s * 0.25 + i * s * 0.05, max(1, s * 0.05), fill=shade(col, 0.45))


def half(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "eggplant" in name:
        c.blob(x, y + s * 0.1, s * 0.85, s * 0.55, col, outline=outline_of(col), ow=0.8, seed=2, rot=-0.3)
        c.poly([(x + s * 0.55, y - s * 0.35), (x + s * 0.95, y - s * 0.65), (x + s * 0.85, y - s * 0.2)],
               (90, 130, 60), outline=outline_of((90, 130, 60)), ow=1)
        c.ellipse(x - s * 0.3, y - s * 0.05, s * 0.25, s * 0.12, fill=(255, 255, 255, 110))
        return
    c.ellipse(x, y, s * 0.7, s * 0.88, fill=shade(col, -0.35), outline=outline_of(col), ow=1.2)
    c.ellipse(x, y + s * 0.02, s * 0.6, s * 0.78, fill=(220, 230, 140))
    c.ellipse(x, y + s * 0.08, s * 0.5, s * 0.62, fill=(236, 236, 160))
    c.circle(x, y + s * 0.2, s * 0.3, fill=(150, 96, 60), outline=outline_of((150, 96, 60)), ow=1)
    c.circle(x - s * 0.1, y + s * 0.1, s * 0.08, fill=(255, 255, 255, 120))


def stick(c, x, y, s, col, it, r):
    name = it["name"].lower()
    for k in range(2):
        oy = (k - 0.5) * s * 0.55
        x0, x1 = x - s * 0.9, x + s * 0.9
        if "cucumber" in name:
            c.rrect(x0, y + oy - s * 0.2, x1, y + oy + s * 0.2, s * 0.12, fill=(220, 236, 180), outline=outline_of(col), ow=1)
            c.rrect(x0, y + oy - s * 0.2, x1, y + oy - s * 0.06, s * 0.06, fill=col)
            for i in range(5):
                c.ellipse(x0 + s * 0.3 + i * s * 0.32, y + oy + s * 0.06, s * 0.05, s * 0.03, fill=(200, 210, 150))
        else:
            c.rrect(x0, y + oy - s * 0.2, x1, y + oy + s * 0.2, s * 0.1, fill=WHITE, outline=outline_of(col), ow=1)
            c.rrect(x0, y + oy - s * 0.2, x1, y + oy - s * 0.02, s * 0.08, fill=col)


def block(c, x, y, s, col, it, r):
    name = it["name"].lower()
    top = shade(col, 0.15)
    side = shade(col, -0.12)
    w, h, d = s * 0.8, s * 0.5, s * 0.35
    c.poly([(x - w, y - h + d), (x + w - d, y - h + d), (x + w - d, y + h), (x - w, y + h)], col, outline=outline_of(col), ow=1)
    c.poly([(x - w, y - h + d), (x - w + d, y - h), (x + w, y - h), (x + w - d, y - h + d)], top, outline=outline_of(col), ow=1)
    c.poly([(x + w - d, y - h + d), (x + w, y - h), (x + w, y + h - d), (x + w - d, y + h)], side, outline=outline_of(col), ow=1)
    if "liver" in name:
        c.line([(x - w * 0.6, y), (x + w * 0.3, y + h * 0.3)], shade(col, 0.3), 1)


def cube(c, x, y, s, col, it, r):
    block(c, x, y, s * 0.8, col, it, r)
    c.line([(x - s * 0.4, y - s * 0.18), (x + s * 0.1, y - s * 0.28)], (255, 255, 255, 160), 1.2)


def bulb(c, x, y, s, col, it, r):
    name = it["name"].lower()
    pts = arc_pts(x, y + s * 0.1, s * 0.78, s * 0.7, -200, 20, 22) + [(x + s * 0.08, y - s * 0.85), (x - s * 0.08, y - s * 0.85)]
    c.poly(pts, col, outline=outline_of(col), ow=1.2)
    for i in (-1, 0, 1):
        c.curve((x + i * s * 0.05, y - s * 0.7), (x + i * s * 0.55, y), (x + i * s * 0.2, y + s * 0.75),
                shade(col, -0.2), 1.1)
    if "garlic" in name:
        for i in range(3):
            c.line([(x - s * 0.2 + i * s * 0.2, y + s * 0.75), (x - s * 0.25 + i * s * 0.2, y + s * 0.9)], (180, 160, 120), 1)


def sprig(c, x, y, s, col, it, r):
    name = it["name"].lower()
    if "grape" in name:
        c.curve((x - s * 0.1, y + s * 0.9), (x - s * 0.2, y), (x + s * 0.1, y - s * 0.85), shade(col, -0.2),
                max(1.5, s * 0.08))
        for i in range(18):
            t = i / 17
            px = x - s * 0.1 + math.sin(t * 7) * s * 0.3
            py = y + s * 0.8 - t * s * 1.6
            c.circle(px, py, s * 0.15, fill=col, outline=outline_of(col), ow=0.6)
            c.circle(px - s * 0.04, py - s * 0.05, s * 0.05, fill=(255, 255, 255, 200))
        return
    # a soft heap of short, glossy strands
    c.ellipse(x, y + s * 0.15, s * 0.78, s * 0.45, fill=shade(col, 0.12))
    for i in range(34):
        px, py = x + r.uniform(-0.62, 0.62) * s, y + r.uniform(-0.25, 0.45) * s
        a = r.uniform(0, math.pi)
        ln = s * r.uniform(0.12, 0.24)
        c.line([(px - math.cos(a) * ln, py - math.sin(a) * ln * 0.5), (px + math.cos(a) * ln, py + math.sin(a) * ln * 0.5)],
               col if i % 3 else shade(col, 0.35), max(1.3, s * 0.07))


def nut(c, x, y, s, col, it, r):
    name = it["name"].lower()
    for k in range(3):
        px, py = x + (k - 1) * s * 0.5, y + (0.2 if k == 1 else -0.05) * s
        if "chestnut" in name:
            c.poly(arc_pts(px, py + s * 0.1, s * 0.36, s * 0.36, 0, 180, 10) + [(px, py - s * 0.45)], col,
                   outline=outline_of(col), ow=1)
            c.ellipse(px, py + s * 0.3, s * 0.3, s * 0.1, fill=(230, 210, 170))
        else:
            c.ellipse(px, py, s * 0.26, s * 0.34, fill=col, outline=outline_of(col), ow=1)
            c.ellipse(px - s * 0.07, py - s * 0.1, s * 0.07, s * 0.1, fill=(255, 255, 255, 140))


def rice(c, x, y, s, col, it, r):
    c.blob(x, y, s * 0.9, s * 0.62, RICE, outline=(206, 198, 180), ow=0.7, seed=3, wobble=0.08)
    for i in range(12):
        a = i * 2.4
        d = (i % 4 + 1) / 5
        c.ellipse(x + math.cos(a) * s * 0.7 * d, y + math.sin(a) * s * 0.45 * d, s * 0.09, s * 0.05,
                  fill=(232, 226, 210))


def roll_wrap(c, x, y, s, col, it, r):
    c.poly([(x - s * 0.9, y - s * 0.55), (x + s * 0.75, y - s * 0.7), (x + s * 0.9, y + s * 0.55), (x - s * 0.75, y + s * 0.7)],
           col, outline=outline_of((90, 110, 90)), ow=1.2)
    for i in range(4):
        c.line([(x - s * 0.6 + i * s * 0.4, y - s * 0.6), (x - s * 0.5 + i * s * 0.4, y + s * 0.6)], (60, 80, 62), 1)
    c.line([(x - s * 0.7, y - s * 0.4), (x + s * 0.2, y - s * 0.5)], (100, 130, 100, 160), 1.6)


def egg_block(c, x, y, s, col, it, r):
    block(c, x, y, s, col, it, r)
    for i in range(3):
        yy = y - s * 0.1 + i * s * 0.2
        c.line([(x - s * 0.78, yy), (x + s * 0.5, yy)], shade(col, -0.2), 1.1)
    c.line([(x - s * 0.6, y - s * 0.42), (x + s * 0.5, y - s * 0.42)], (200, 140, 60, 140), 1.4)


def seed(c, x, y, s, col, it, r):
    c.ellipse(x, y + s * 0.35, s * 0.9, s * 0.35, fill=(70, 60, 64), outline=outline_of((70, 60, 64)), ow=1)
    for i in range(30):
        a = i * 2.39996
        d = math.sqrt(i / 30) * s * 0.7
        c.ellipse(x + math.cos(a) * d, y + s * 0.15 + math.sin(a) * d * 0.4 - (1 - d / s) * s * 0.3,
                  s * 0.08, s * 0.05, fill=col if i % 5 else (60, 50, 44))


def pouch(c, x, y, s, col, it, r):
    c.rrect(x - s * 0.85, y - s * 0.45, x + s * 0.85, y + s * 0.5, s * 0.35, fill=col, outline=outline_of(col), ow=1.2)
    for _ in range(10):
        c.circle(x + r.uniform(-0.7, 0.7) * s, y + r.uniform(-0.3, 0.35) * s, s * 0.05, fill=shade(col, -0.2))
    c.line([(x - s * 0.6, y - s * 0.3), (x + s * 0.5, y - s * 0.32)], shade(col, 0.4), 1.3)


def bean(c, x, y, s, col, it, r):
    bowl = (236, 230, 214)
    c.poly(arc_pts(x, y, s * 0.9, s * 0.7, 0, 180, 16), bowl, outline=outline_of(bowl), ow=1.2)
    c.ellipse(x, y, s * 0.9, s * 0.25, fill=shade(col, -0.2))
    for i in range(11):
        c.ellipse(x - s * 0.65 + (i % 6) * s * 0.26, y - s * 0.08 - (i // 6) * s * 0.15, s * 0.14, s * 0.1, fill=col,
                  outline=outline_of(col), ow=0.5)
    c.curve((x - s * 0.5, y - s * 0.2), (x, y - s * 0.7), (x + s * 0.6, y - s * 0.25), (255, 255, 255, 160), 0.9)


def egg(c, x, y, s, col, it, r):
    for k in range(2):
        px = x + (k - 0.5) * s * 0.7
        c.ellipse(px, y + k * s * 0.1, s * 0.38, s * 0.5, fill=col, outline=outline_of(col), ow=1)
        for _ in range(6):
            c.circle(px + r.uniform(-0.25, 0.25) * s, y + r.uniform(-0.3, 0.35) * s, s * 0.05, fill=(120, 96, 70))


def kernel(c, x, y, s, col, it, r):
    c.rrect(x - s * 0.85, y - s * 0.35, x + s * 0.85, y + s * 0.35, s * 0.35, fill=col, outline=outline_of(col), ow=1.2)
    for i in range(7):
        for j in range(3):
            c.circle(x - s * 0.62 + i * s * 0.21, y - s * 0.2 + j * s * 0.2, s * 0.08, fill=shade(col, 0.2))
    c.poly([(x + s * 0.7, y - s * 0.3), (x + s * 1.0, y - s * 0.55), (x + s * 0.9, y + s * 0.1)], (140, 180, 90))


def log(c, x, y, s, col, it, r):
    c.rrect(x - s * 0.9, y - s * 0.32, x + s * 0.9, y + s * 0.32, s * 0.32, fill=col, outline=outline_of(col), ow=1.2)
    for i in range(7):
        c.circle(x - s * 0.65 + i * s * 0.22, y - s * 0.28 + (i % 2) * s * 0.06, s * 0.08, fill=shade(col, 0.25))


def bud(c, x, y, s, col, it, r):
    for k in range(2):
        px = x + (k - 0.5) * s * 0.7
        c.ellipse(px, y, s * 0.32, s * 0.58, fill=col, outline=outline_of(col), ow=1)
        c.curve((px, y + s * 0.5), (px - s * 0.2, y), (px, y - s * 0.5), shade(col, -0.2), 1)


def flake(c, x, y, s, col, it, r):
    for i in range(6):
        px, py = x + r.uniform(-0.6, 0.6) * s, y + r.uniform(-0.5, 0.5) * s
        pts = [(px + math.cos(a) * s * r.uniform(0.15, 0.3), py + math.sin(a) * s * r.uniform(0.15, 0.3))
               for a in [i2 * 1.2566 + r.random() for i2 in range(5)]]
        c.poly(pts, col if i % 2 else shade(col, 0.3), outline=shade(col, -0.3), ow=0.6)
    sparkle(c, x + s * 0.5, y - s * 0.6, s * 0.3, WHITE)
    sparkle(c, x - s * 0.6, y + s * 0.2, s * 0.2, WHITE)


def tiny_fish(c, x, y, s, col, it, r):
    for i in range(7):
        px, py = x + r.uniform(-0.6, 0.6) * s, y + r.uniform(-0.45, 0.45) * s
        a = r.uniform(-0.6, 0.6)
        c.line([(px - math.cos(a) * s * 0.3, py - math.sin(a) * s * 0.3), (px + math.cos(a) * s * 0.3, py + math.sin(a) * s * 0.3)],
               outline_of(col), s * 0.14 + 1.4)
        c.line([(px - math.cos(a) * s * 0.3, py - math.sin(a) * s * 0.3), (px + math.cos(a) * s * 0.3, py + math.sin(a) * s * 0.3)],
               col, s * 0.14)
        c.circle(px + math.cos(a) * s * 0.25, py + math.sin(a) * s * 0.25, max(0.8, s * 0.04), fill=INK)


def petal(c, x, y, s, col, it, r):
    for i in range(14):
        a = math.radians(i * 360 / 14)
        c.ellipse(x + math.cos(a) * s * 0.5, y + math.sin(a) * s * 0.5, s * 0.3, s * 0.3, fill=shade(col, (i % 2) * 0.15),
                  outline=outline_of(col), ow=0.6)
    c.circle(x, y, s * 0.4, fill=shade(col, -0.1), outline=outline_of(col), ow=0.8)
    c.circle(x, y, s * 0.22, fill=shade(col, -0.3))


def sauce(c, x, y, s, col, it, r):
    """Liquids: a little bowl for pale sauces and oils, a pouring bottle for dark ones."""
    name = it["name"].lower()
    if _lum(col) < 90 and "eel" not in name and "teriyaki" not in name:
        bottle = (250, 250, 246)
        c.rrect(x - s * 0.42, y - s * 0.35, x + s * 0.42, y + s * 0.75, s * 0.2, fill=bottle, outline=outline_of(bottle), ow=1.2)
        c.rrect(x - s * 0.36, y - s * 0.05, x + s * 0.36, y + s * 0.68, s * 0.16, fill=col)
        c.rrect(x - s * 0.3, y - s * 0.75, x + s * 0.3, y - s * 0.32, s * 0.1, fill=(214, 60, 50), outline=outline_of((214, 60, 50)), ow=1)
        c.poly([(x + s * 0.1, y - s * 0.75), (x + s * 0.55, y - s * 0.85), (x + s * 0.3, y - s * 0.62)], (214, 60, 50))
        return
    bowl = (70, 60, 64) if _lum(col) > 200 else (244, 238, 224)
    c.ellipse(x, y + s * 0.12, s * 0.92, s * 0.6, fill=bowl, outline=outline_of(bowl), ow=1.2)
    c.ellipse(x, y, s * 0.74, s * 0.38, fill=col, outline=shade(col, -0.2), ow=0.8)
    c.ellipse(x - s * 0.25, y - s * 0.1, s * 0.22, s * 0.08, fill=(255, 255, 255, 170))
    if "mayonnaise" in name or "cream" in name:
        c.curve((x - s * 0.3, y), (x, y - s * 0.3), (x + s * 0.3, y - s * 0.05), shade(col, -0.1), max(2, s * 0.12))


SHAPES = {
    "fillet": fillet, "steak": steak, "roe": roe, "shell": shell, "leaf": leaf, "slice": slice_, "root": root,
    "powder": powder, "shrimp": shrimp, "stalk": stalk, "paste": paste, "mushroom": mushroom, "round": round_,
    "tentacle": tentacle, "pod": pod, "claw": claw, "half": half, "stick": stick, "block": block, "cube": cube,
    "bulb": bulb, "sprig": sprig, "nut": nut, "rice": rice, "roll-wrap": roll_wrap, "egg-block": egg_block,
    "seed": seed, "pouch": pouch, "bean": bean, "egg": egg, "kernel": kernel, "log": log, "bud": bud,
    "flake": flake, "tiny-fish": tiny_fish, "petal": petal, "sauce": sauce,
}


def draw_item(c, item_id, x, y, s):
    """Draw one portion of an ingredient onto a canvas (also used on dishes)."""
    it = content.items()[item_id]
    fn = SHAPES.get(it["shape"], round_)
    fn(c, x, y, s, it["rgb"], it, rng_for("item_%d" % item_id))


# Shapes that are loose (sauces, powders, roe, beans...) are served in a small
# dish; solid pieces lie on the bench by themselves, drawn large, so that the
# kitchen's buttons differ in outline and not only in the colour of a spot.
BOWLED = {"powder", "paste", "seed", "roe", "rice", "bean", "flake", "kernel", "sprig", "tiny-fish"}


def _hue(c):
    import colorsys
    h, l, sat = colorsys.rgb_to_hls(*(v / 255 for v in c[:3]))
    return (round(l * 4), h)


@functools.lru_cache(maxsize=None)
def _variants():
    """{item id: variant 0, 1, 2...}: within each shape, items sorted by colour take the variants in
    turn, so two items of one shape and a close colour never share an outline."""
    groups = {}
    for item_id, it in content.items().items():
        if item_id >= 101:
            groups.setdefault(it["shape"], []).append(item_id)
    out = {}
    for ids in groups.values():
        for rank, item_id in enumerate(sorted(ids, key=lambda i: (_hue(content.items()[i]["rgb"]), i))):
            out[item_id] = rank
    return out


def _shadow(c, cx, cy, rx, ry):
    for k, a in ((1.0, 40), (0.8, 40), (0.6, 50)):
        c.ellipse(cx, cy, rx * k, ry * k, fill=(60, 34, 16, a))


def _bottled(it):
    """Dark sauces come in a pouring bottle (see `sauce`)."""
    name = it["name"].lower()
    return _lum(it["rgb"]) < 90 and "eel" not in name and "teriyaki" not in name


def _portions(c, item_id, form):
    """One large piece, a pair, or a piece with a smaller one behind it."""
    x, y = BTN_W / 2, BTN_H / 2 - 1
    if form == 0:
        draw_item(c, item_id, x, y, 36)
    elif form == 1:
        draw_item(c, item_id, x - 13, y - 5, 24)
        draw_item(c, item_id, x + 13, y + 6, 24)
    else:
        draw_item(c, item_id, x + 16, y - 12, 18)
        draw_item(c, item_id, x - 5, y + 3, 31)


def _dish(c, it, cx, cy, variant=0):
    """The small dish a loose ingredient is served in: its colours follow the category, its
    outline (round bowl, square box, oval plate) the variant."""
    cat = it["category"]
    if cat in ("sauce", "oil"):        # a shallow soy dish, white with an indigo rim
        body, rim, inner = (250, 250, 246), (52, 78, 150), (236, 238, 240)
        rx, ry = 38, 22
    elif cat in ("roe", "luxury"):     # black lacquer with a red lip
        body, rim, inner = (40, 34, 36), (190, 40, 36), (62, 54, 56)
        rx, ry = 36, 22
    else:                              # a turned wooden bowl
        body, rim, inner = (190, 132, 76), (120, 76, 40), (150, 100, 56)
        rx, ry = 35, 22
    form = variant % 3
    _shadow(c, cx + 2, cy + 12, rx, ry * 0.6)
    if form == 1:                      # a square box (masu), seen a little from above
        c.poly([(cx - rx * 0.8, cy - ry * 0.5), (cx + rx * 0.8, cy - ry * 0.5), (cx + rx * 0.8, cy + ry * 0.75),
                (cx - rx * 0.8, cy + ry * 0.75)], shade(body, -0.18), outline=outline_of(body), ow=1.3)
        c.poly([(cx - rx * 0.8, cy - ry * 0.5), (cx - rx * 0.6, cy - ry * 0.85), (cx + rx * 0.95, cy - ry * 0.85),
                (cx + rx * 0.8, cy - ry * 0.5)], body, outline=rim, ow=1.4)
        return
    if form == 2:                      # a wide, flat oval plate
        c.ellipse(cx, cy + 4, rx * 1.08, ry * 0.55, fill=shade(body, -0.18), outline=outline_of(body), ow=1.3)
        c.ellipse(cx, cy + 1, rx * 1.08, ry * 0.5, fill=body, outline=rim, ow=1.4)
        c.ellipse(cx, cy + 2, rx * 0.85, ry * 0.34, fill=inner)
        return
    c.poly(arc_pts(cx, cy, rx, ry, 0, 180, 18), shade(body, -0.18), outline=outline_of(body), ow=1.3)
    c.ellipse(cx, cy, rx, ry * 0.62, fill=body, outline=rim, ow=1.6)
    c.ellipse(cx, cy + 1, rx * 0.82, ry * 0.46, fill=inner)


def draw_button(item_id):
    it = content.items()[item_id]
    c = Canvas(BTN_W, BTN_H)
    portrait = PORTRAITS.get(item_id)
    v = _variants()[item_id]
    if portrait is None and it["shape"] == "sauce" and not _bottled(it):
        portrait = VESSELS[v % len(VESSELS)]
    if portrait:
        _shadow(c, BTN_W / 2 + 2, BTN_H - 13, 34, 8)
        portrait(c, BTN_W / 2, BTN_H / 2 - 2, it["rgb"])
    elif it["shape"] in FORMS:
        _shadow(c, BTN_W / 2 + 2, BTN_H - 13, 34, 8)
        FORMS[it["shape"]](c, item_id, it)
    elif it["shape"] in BOWLED:
        _dish(c, it, BTN_W / 2, BTN_H / 2 + 12, v)
        draw_item(c, item_id, BTN_W / 2, BTN_H / 2 + 4, 30)
    else:
        _shadow(c, BTN_W / 2 + 2, BTN_H - 13, 34, 8)
        _portions(c, item_id, v % 3)
    return c.image(ow=1.6)


# -- portraits of look-alikes: whole vegetables and fruit with their own outlines

def _onion(c, x, y, col):
    skin = (214, 150, 70)
    pts = [(x, y - 30), (x + 6, y - 18)] + arc_pts(x, y + 6, 27, 25, -60, 240, 26) + [(x - 6, y - 18)]
    c.poly(pts, skin, outline=outline_of(skin), ow=1.6)
    for k in (-1, 0, 1):
        c.curve((x + k * 3, y - 22), (x + k * 26, y + 2), (x + k * 8, y + 30), shade(skin, -0.3), 1.3)
    c.ellipse(x - 9, y - 2, 5, 9, fill=(250, 210, 140, 150))
    # the cut half beside it, white rings
    hx, hy = x + 20, y + 18
    c.ellipse(hx, hy, 16, 12, fill=(250, 246, 232), outline=outline_of(col), ow=1.3)
    for k in (0.72, 0.45):
        c.ellipse(hx, hy, 16 * k, 12 * k, outline=(216, 200, 160), ow=1.2)
    for dx in (-2, 2):
        c.line([(x + dx, y - 30), (x + dx * 3, y - 36)], (120, 90, 50), 1.3)


def _cucumber(c, x, y, col):
    dark = (44, 104, 40)
    pts = arc_pts(x - 22, y + 12, 12, 12, 90, 270, 10) + arc_pts(x + 22, y - 12, 12, 12, 270, 450, 10)
    c.poly(pts, dark, outline=outline_of(dark), ow=1.6)
    c.line([(x - 24, y + 6), (x + 20, y - 18)], (110, 170, 80, 200), 2.4)
    r = rng_for("cucumber bumps")
    for i in range(9):
        t = i / 8
        c.circle(x - 24 + t * 46 + r.uniform(-2, 2), y + 12 - t * 24 + r.uniform(-4, 4), 1.2, fill=(170, 210, 120))
    # round slices in front: pale flesh, seeds, a dark skin ring
    for k, (sx, sy) in enumerate(((x - 14, y + 20), (x + 4, y + 24))):
        c.circle(sx, sy, 11, fill=(200, 226, 150), outline=dark, ow=2.2)
        c.circle(sx, sy, 5.5, fill=(226, 236, 190))
        for a in range(0, 360, 72):
            c.circle(sx + math.cos(math.radians(a + k * 20)) * 3.5, sy + math.sin(math.radians(a + k * 20)) * 3.5,
                     1.0, fill=(160, 180, 110))
    c.poly([(x + 27, y - 20), (x + 34, y - 26), (x + 33, y - 18)], (150, 120, 60))


def _nori(c, x, y, col):
    # a stack of square sheets, the top one turned, with a paper band
    for k, (dx, dy, rot) in enumerate(((3, 5, 8), (0, 0, -4))):
        a = math.radians(rot)
        half = 27
        corners = []
        for px, py in ((-half, -half * 0.78), (half, -half * 0.78), (half, half * 0.78), (-half, half * 0.78)):
            corners.append((x + dx + px * math.cos(a) - py * math.sin(a), y + dy + px * math.sin(a) + py * math.cos(a)))
        c.poly(corners, (28, 44, 30) if k else (20, 30, 22), outline=(8, 14, 10), ow=1.4)
    for i in range(5):
        c.line([(x - 22 + i * 11, y - 19), (x - 20 + i * 11, y + 19)], (52, 84, 58, 200), 1.1)
    c.line([(x - 20, y - 14), (x + 10, y - 18)], (120, 170, 130, 160), 2.0)
    c.poly([(x - 28, y + 4), (x + 28, y + 0), (x + 28, y + 9), (x - 28, y + 13)], (214, 60, 46),
           outline=(120, 30, 24), ow=1.0)
    c.poly([(x - 6, y + 2.5), (x + 6, y + 1.6), (x + 6, y + 10.5), (x - 6, y + 11.4)], (250, 240, 214))


def _citrus(c, x, y, col, kind):
    peel = col
    if kind == "lemon":
        pts = [(x - 31, y - 2)] + arc_pts(x, y, 27, 19, 190, 350, 16) + [(x + 31, y - 2)] + \
              arc_pts(x, y, 27, 19, 10, 170, 16)
        c.poly(pts, peel, outline=outline_of(peel), ow=1.6)
    elif kind == "yuzu":
        c.blob(x - 2, y, 26, 23, peel, outline=outline_of(peel), ow=0.8, seed=5, wobble=0.06, n=26)
        r = rng_for("yuzu dimples")
        for _ in range(22):
            c.circle(x - 2 + r.uniform(-18, 18), y + r.uniform(-16, 16), 1.1, fill=shade(peel, -0.2))
        c.poly([(x - 2, y - 22), (x + 16, y - 34), (x + 22, y - 26), (x + 6, y - 20)], (70, 130, 50),
               outline=outline_of((70, 130, 50)), ow=1.0)
    else:                                   # sudachi: small, deep green, round
        c.circle(x - 8, y - 2, 21, fill=peel, outline=outline_of(peel), ow=1.6)
        c.circle(x - 14, y - 10, 5, fill=(200, 230, 150, 170))
        c.circle(x - 8, y - 23, 2.4, fill=(90, 70, 40))
    c.ellipse(x - 12, y - 8, 7, 4, fill=(255, 255, 255, 120))
    # a wedge in front shows the flesh
    wx, wy = x + 14, y + 16
    flesh = mix(peel, (255, 250, 210), 0.55)
    c.poly([(wx, wy)] + arc_pts(wx, wy, 17, 17, 200, 340, 12), shade(peel, -0.15), outline=outline_of(peel), ow=1.4)
    c.poly([(wx, wy - 1)] + arc_pts(wx, wy - 1, 14, 14, 202, 338, 12), flesh)
    for a in (230, 270, 310):
        c.line([(wx, wy - 1), (wx + 13 * math.cos(math.radians(a)), wy - 1 + 13 * math.sin(math.radians(a)))],
               (255, 255, 236), 1.2)


def _spring_onion(c, x, y, col):
    for k, dy in enumerate((-6, 4)):
        x0, x1 = x - 34, x + 30
        c.rrect(x0, y + dy - 4, x1, y + dy + 4, 4, fill=(92, 170, 70) if k else (70, 150, 56),
                outline=outline_of(col), ow=1.3)
        c.rrect(x0 + 38, y + dy - 4, x1, y + dy + 4, 4, fill=(244, 246, 232), outline=outline_of(col), ow=1.3)
        for j in range(3):
            c.line([(x1, y + dy - 2 + j * 2), (x1 + 5, y + dy - 3 + j * 3)], (200, 190, 160), 1)
    for k in range(4):                      # chopped rings in front
        cx = x - 18 + k * 11
        c.circle(cx, y + 22, 5, fill=(150, 210, 110), outline=(50, 110, 40), ow=1.6)
        c.circle(cx, y + 22, 2, fill=(230, 245, 210))


# Pale liquids come in vessels of different outlines, the liquid's colour on
# the label or in the opening, so that mirin, sake, ponzu and oils differ.
def _flask(c, x, y, col):
    body = (236, 228, 210)
    pts = [(x - 5, y - 30), (x + 5, y - 30), (x + 5, y - 14)] + arc_pts(x, y + 12, 20, 22, -60, 240, 22) + \
          [(x - 5, y - 14)]
    c.poly(pts, body, outline=outline_of(body), ow=1.6)
    c.rrect(x - 14, y + 2, x + 14, y + 18, 4, fill=col, outline=outline_of(col), ow=1.2)
    c.ellipse(x, y - 30, 6, 2.5, fill=(120, 90, 60))
    c.ellipse(x - 9, y + 2, 4, 9, fill=(255, 255, 255, 140))


def _cruet(c, x, y, col):
    glass = mix(col, (255, 255, 255), 0.25)
    c.poly([(x - 4, y - 30), (x + 4, y - 30), (x + 6, y - 10), (x + 18, y + 4), (x + 18, y + 28), (x - 18, y + 28),
            (x - 18, y + 4), (x - 6, y - 10)], glass, outline=outline_of(col), ow=1.6)
    c.rrect(x - 15, y + 8, x + 15, y + 25, 3, fill=col)
    c.rrect(x - 5, y - 34, x + 5, y - 27, 2, fill=(60, 50, 46))
    c.line([(x - 12, y + 6), (x - 12, y + 24)], (255, 255, 255, 170), 2)
    c.poly([(x + 18, y + 4), (x + 30, y - 2), (x + 20, y + 10)], glass, outline=outline_of(col), ow=1.2)


def _jar(c, x, y, col):
    glass = (238, 242, 244)
    c.rrect(x - 20, y - 16, x + 20, y + 28, 8, fill=glass, outline=(120, 130, 140), ow=1.6)
    c.rrect(x - 17, y - 4, x + 17, y + 25, 6, fill=col)
    c.rrect(x - 22, y - 26, x + 22, y - 14, 4, fill=(214, 60, 46), outline=outline_of((214, 60, 46)), ow=1.3)
    c.line([(x - 13, y - 10), (x - 13, y + 20)], (255, 255, 255, 170), 2.2)


def _pot(c, x, y, col):
    pot = (70, 66, 72)
    c.poly(arc_pts(x, y + 2, 28, 26, 0, 180, 18), pot, outline=outline_of(pot), ow=1.6)
    c.ellipse(x, y + 2, 28, 9, fill=pot, outline=outline_of(pot), ow=1.4)
    c.ellipse(x, y + 3, 23, 6.5, fill=col)
    c.ellipse(x - 8, y + 1, 7, 2, fill=(255, 255, 255, 150))
    for k in (-1, 1):
        c.rrect(x + k * 34 - 5, y + 2, x + k * 34 + 5, y + 8, 2, fill=pot)
    c.curve((x - 6, y - 6), (x - 12, y - 18), (x - 4, y - 28), (255, 255, 255, 150), 2)
    c.curve((x + 6, y - 6), (x + 12, y - 18), (x + 4, y - 30), (255, 255, 255, 150), 2)


VESSELS = (_flask, _cruet, _jar, _pot)


# Fish and shrimp are many and alike in colour: the cut (or the count) is
# picked by the item's number, so neighbours in a shift differ in outline.
def _fillet_form(c, item_id, it):
    x, y, col = BTN_W / 2, BTN_H / 2 - 1, it["rgb"]
    v = _variants()[item_id]
    form = v % 3
    garnish = (v // 3) % 3
    if garnish == 1:                        # on a green shiso leaf
        leaf = (70, 150, 60)
        c.poly([(x - 36, y + 14), (x - 10, y - 14), (x + 30, y - 24), (x + 10, y + 8)], leaf, outline=outline_of(leaf), ow=1.3)
        c.line([(x - 32, y + 12), (x + 26, y - 21)], (150, 210, 110), 1.4)
    elif garnish == 2:                      # beside a heap of shredded daikon
        for k in range(9):
            c.line([(x + 18 + k % 3 * 3, y - 20 + k), (x + 34 - k % 4 * 2, y - 6 + k)], (250, 250, 244), 2.2)
    if form == 0:                           # one thick slab
        draw_item(c, item_id, x, y, 36)
    elif form == 1:                         # three slices fanned out
        for k in (-1, 0, 1):
            draw_item(c, item_id, x + k * 14, y + 6 - abs(k) * 10, 21)
    else:                                   # a sashimi block (saku) seen from its cut end
        top, side = shade(col, 0.18), shade(col, -0.2)
        c.poly([(x - 30, y - 4), (x + 16, y - 4), (x + 16, y + 22), (x - 30, y + 22)], col, outline=outline_of(col), ow=1.4)
        c.poly([(x - 30, y - 4), (x - 18, y - 18), (x + 28, y - 18), (x + 16, y - 4)], top, outline=outline_of(col), ow=1.4)
        c.poly([(x + 16, y - 4), (x + 28, y - 18), (x + 28, y + 8), (x + 16, y + 22)], side, outline=outline_of(col), ow=1.4)
        for k in range(3):
            c.curve((x - 24 + k * 14, y - 2), (x - 16 + k * 14, y + 8), (x - 22 + k * 14, y + 20), shade(col, 0.45), 1.4)


def _shrimp_form(c, item_id, it):
    x, y = BTN_W / 2, BTN_H / 2 - 1
    n = 1 + _variants()[item_id] % 3
    if n == 1:
        draw_item(c, item_id, x, y, 36)
    else:
        for k in range(n):
            draw_item(c, item_id, x + (k - (n - 1) / 2) * (34 / n), y + (k % 2) * 8 - 4, 36 - 6 * n)


FORMS = {"fillet": _fillet_form, "shrimp": _shrimp_form}


PORTRAITS = {
    143: _onion,
    115: _cucumber,
    103: _nori,
    132: lambda c, x, y, col: _citrus(c, x, y, col, "lemon"),
    152: lambda c, x, y, col: _citrus(c, x, y, col, "yuzu"),
    199: lambda c, x, y, col: _citrus(c, x, y, col, "sudachi"),
    120: _spring_onion,
}


def draw_rice_button():
    """The base item's button: a wide wooden tub heaped with rice."""
    c = Canvas(RICE_BTN_W, RICE_BTN_H)
    wood = (206, 156, 100)
    cx = RICE_BTN_W / 2
    c.poly([(8, 34), (142, 34), (134, 74), (16, 74)], wood, outline=outline_of(wood), ow=1.6)
    c.ellipse(cx, 74, 59, 5, fill=wood, outline=outline_of(wood))
    for y in (46, 62):
        c.poly([(10, y - 2), (140, y - 2), (139, y + 2), (11, y + 2)], (184, 112, 64))
    for x in range(24, 136, 14):
        c.line([(x, 38), (x - 1, 72)], shade(wood, -0.18), 1)
    c.ellipse(cx, 34, 68, 14, fill=shade(wood, -0.2), outline=outline_of(wood), ow=1.6)
    c.blob(cx, 28, 64, 14, RICE, outline=(206, 198, 180), ow=0.7, seed=2, wobble=0.06)
    r = rng_for("rice_button")
    for _ in range(40):
        c.ellipse(cx + r.uniform(-56, 56), 28 + r.uniform(-9, 9), 2.4, 1.4, fill=(232, 226, 210))
    c.stroke([(116, 26), (140, 4)], (236, 214, 170), 5)
    c.ellipse(110, 28, 11, 6, fill=(236, 214, 170), outline=outline_of((236, 214, 170)))
    return c.image()


def draw_rice_portion():
    """The scoop of rice the base item puts on the workbench."""
    c = Canvas(BTN_W, BTN_H)
    _plate(c, BTN_W / 2, BTN_H / 2 + 8, 38, 26)
    draw_item(c, 100, BTN_W / 2, BTN_H / 2 + 2, 30)
    return c.image()


def frames():
    d = {"btn_food_100.png": draw_rice_button, "btn_food_0_100.png": draw_rice_portion}
    for item_id in range(101, 238):
        d["btn_food_%d.png" % item_id] = (lambda i=item_id: draw_button(i))
    return {"public_food_btn": d}
