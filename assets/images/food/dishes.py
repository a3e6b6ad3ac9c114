"""Dish pictures "ss_%d.png" (dishes 1001..1390) and the burnt failure "ss_10000.png".

A dish is drawn from its recipe: the dish kind and the cooking station choose
the form (hand-pressed nigiri and gunkan, rolled maki, knife-cut sashimi,
pan-fried, grilled skewers or fillets, baked gratins), the ingredients colour
it (the first solid ingredient is the main one, repeats make more of it) and
the seasonings, sauces and herbs of the recipe finish it as drizzles,
sprinkles and garnishes. Plates vary with the form and the dish number.
"""
import math

from . import content
from .draw import Canvas, GOLD, LANTERN, WHITE, arc_pts, mix, outline_of, rng_for, shade, sparkle
from .ingredients import draw_item

W, H = 150, 120
SS = 2
RICE = (252, 250, 242)
RICE_LINE = (214, 206, 190)
NORI = (34, 48, 40)

GARNISH_CATS = {"sauce", "oil", "seasoning", "herb", "citrus", "pickle", "seaweed", "batter"}


class Dish:
    def __init__(self, dish_id):
        items = content.items()
        row = content.recipes()[dish_id]
        self.id = dish_id
        self.kind = content.dish_kinds().get(dish_id, 0)
        self.station = next((i for i in row if i >= 301), 301)
        self.rice = 100 in row
        ings = [i for i in row if 101 <= i <= 237]
        self.counts = {}
        for i in ings:
            self.counts[i] = self.counts.get(i, 0) + 1
        order = list(dict.fromkeys(ings))
        self.solids = [i for i in order if items[i]["category"] not in GARNISH_CATS or items[i]["shape"] in
                       ("fillet", "shrimp", "tentacle")]
        if not self.solids:
            # a dish of only light things: its first one carries it
            self.solids = [i for i in order if items[i]["shape"] not in ("sauce", "powder")][:1] or order[:1]
        self.garnish = [i for i in order if i not in self.solids]
        self.nori = any(items[i]["shape"] == "roll-wrap" for i in ings)
        self.batter = any(items[i]["category"] == "batter" for i in ings)
        self.r = rng_for("ss_%d" % dish_id)

    def item(self, i):
        return content.items()[i]

    def col(self, i):
        return self.item(i)["rgb"]

    @property
    def main(self):
        return self.solids[0]


# -- plates -----------------------------------------------------------------
PLATES_ROUND = [((250, 248, 240), (70, 96, 160)), ((236, 226, 204), (150, 98, 56)),
                ((246, 240, 226), LANTERN), ((64, 60, 66), (120, 116, 124))]


def _shadow(c, cx, cy, rx, ry):
    c.ellipse(cx, cy + 4, rx, ry, fill=(60, 40, 30, 70))


def plate_round(c, d, cx=75, cy=80, rx=68, ry=34):
    body, rim = PLATES_ROUND[d.id % len(PLATES_ROUND)]
    _shadow(c, cx, cy, rx, ry)
    c.ellipse(cx, cy, rx, ry, fill=body, outline=outline_of(body), ow=1.4)
    c.ellipse(cx, cy, rx - 3, ry - 2, fill=None, outline=rim, ow=1.6)
    c.ellipse(cx, cy + 2, rx * 0.7, ry * 0.62, fill=shade(body, -0.06))


def plate_geta(c, d):
    wood = [(222, 180, 126), (204, 156, 100), (232, 198, 150)][d.id % 3]
    _shadow(c, 75, 96, 66, 10)
    c.rrect(18, 88, 34, 102, 2, fill=shade(wood, -0.3))
    c.rrect(116, 88, 132, 102, 2, fill=shade(wood, -0.3))
    c.poly([(10, 64), (140, 64), (146, 92), (4, 92)], wood, outline=outline_of(wood), ow=1.4)
    c.poly([(10, 64), (140, 64), (141, 68), (9, 68)], shade(wood, 0.25))
    for x in (40, 78, 112):
        c.line([(x, 70), (x + 6, 88)], shade(wood, -0.12), 1)


def plate_slate(c, d):
    slate = (58, 58, 66)
    _shadow(c, 75, 92, 68, 12)
    c.poly([(6, 70), (138, 62), (146, 94), (12, 102)], slate, outline=outline_of(slate), ow=1.4)
    c.line([(14, 72), (136, 65)], (110, 110, 120), 1.2)


def plate_long(c, d):
    body = [(250, 248, 240), (232, 222, 200), (60, 56, 62)][d.id % 3]
    _shadow(c, 75, 92, 70, 12)
    c.rrect(4, 66, 146, 100, 10, fill=body, outline=outline_of(body), ow=1.4)
    c.rrect(10, 70, 140, 96, 8, fill=shade(body, -0.06))


def bowl(c, d, cx=75, top=62, rx=52, depth=40):
    body = [(196, 60, 50), (46, 62, 112), (60, 56, 62), (236, 226, 204)][d.id % 4]
    _shadow(c, cx, top + depth, rx * 0.8, 8)
    c.poly(arc_pts(cx, top, rx, depth, 0, 180, 20), body, outline=outline_of(body), ow=1.4)
    c.rrect(cx - rx * 0.35, top + depth - 6, cx + rx * 0.35, top + depth + 2, 3, fill=shade(body, -0.2))
    c.line(arc_pts(cx, top, rx * 0.88, depth * 0.6, 25, 155, 16), GOLD if d.id % 2 else WHITE, 1.4)
    c.ellipse(cx, top, rx, 10, fill=shade(body, -0.3), outline=outline_of(body), ow=1.4)


def skillet(c, d):
    iron = (62, 60, 66)
    _shadow(c, 68, 86, 60, 16)
    c.stroke([(122, 74), (148, 62)], (120, 80, 50), 8)
    c.ellipse(68, 78, 62, 30, fill=iron, outline=outline_of(iron), ow=1.6)
    c.ellipse(68, 76, 54, 24, fill=(44, 42, 48))


def gratin_dish(c, d):
    body = [(236, 226, 204), (196, 60, 50), (250, 248, 240)][d.id % 3]
    _shadow(c, 75, 90, 66, 16)
    for sx in (-1, 1):
        c.ellipse(75 + sx * 64, 78, 9, 5, fill=body, outline=outline_of(body), ow=1.2)
    c.ellipse(75, 82, 62, 26, fill=shade(body, -0.15), outline=outline_of(body), ow=1.4)
    c.ellipse(75, 76, 62, 24, fill=body, outline=outline_of(body), ow=1.4)


# -- toppings ----------------------------------------------------------------
def _stripes(c, pts, col, n, s, r):
    c.push_clip(lambda m: m.poly(pts, (0, 0, 0)))
    x0 = min(p[0] for p in pts)
    x1 = max(p[0] for p in pts)
    y0 = min(p[1] for p in pts)
    y1 = max(p[1] for p in pts)
    for i in range(n):
        x = x0 + (i + 0.5) * (x1 - x0) / n
        c.curve((x - 2, y0), (x + s, (y0 + y1) / 2), (x - 3, y1), col, 1.4)
    c.pop_clip()


def drape(c, d, item, x, y, w, h, rot=0.0):
    """One topping slice laid over a piece of rice, textured by the ingredient."""
    it = d.item(item)
    col = it["rgb"]
    shape = it["shape"]
    cr, sr = math.cos(rot), math.sin(rot)

    def tr(px, py):
        return (x + px * cr - py * sr, y + px * sr + py * cr)
    if shape in ("roe", "seed", "kernel", "bean", "tiny-fish", "sprig", "flake", "powder", "paste"):
        # heaped small things
        n = 16
        for i in range(n):
            a = i * 2.39996
            dd = math.sqrt(i / n)
            px, py = tr(math.cos(a) * dd * w * 0.85, math.sin(a) * dd * h * 0.7 - h * 0.2)
            rr = max(2.2, h * 0.26)
            c.circle(px, py, rr, fill=col, outline=outline_of(col), ow=0.7)
            c.circle(px - rr * 0.3, py - rr * 0.35, rr * 0.32, fill=(255, 255, 255, 190))
        return
    pts = [tr(-w, h * 0.1), tr(-w * 0.8, -h * 0.6), tr(0, -h * 0.85), tr(w * 0.85, -h * 0.55), tr(w * 1.02, h * 0.15),
           tr(w * 0.6, h * 0.55), tr(-w * 0.5, h * 0.55)]
    c.poly(pts, col, outline=outline_of(col), ow=1.1)
    if shape == "fillet":
        _stripes(c, pts, shade(col, 0.45) + (210,), 4, w * 0.18, d.r)
        if "eel" in it["name"].lower():
            c.push_clip(lambda m: m.poly(pts, (0, 0, 0)))
            for i in range(3):
                c.line([tr(-w * 0.5 + i * w * 0.5, -h * 0.8), tr(-w * 0.3 + i * w * 0.5, h * 0.6)], shade(col, -0.4), 2)
            c.pop_clip()
    elif shape == "shrimp":
        _stripes(c, pts, shade(col, -0.2), 5, 0, d.r)
        c.poly([tr(w * 0.95, -h * 0.1), tr(w * 1.35, -h * 0.7), tr(w * 1.4, h * 0.3)], shade(col, -0.15),
               outline=outline_of(col), ow=1)
    elif shape == "tentacle":
        for i in range(5):
            px, py = tr(-w * 0.7 + i * w * 0.35, h * 0.35)
            c.circle(px, py, max(1.4, h * 0.14), fill=(250, 236, 230), outline=shade(col, -0.2), ow=0.5)
    elif shape == "steak":
        c.push_clip(lambda m: m.poly(pts, (0, 0, 0)))
        for i in range(4):
            c.line([tr(-w * 0.7 + i * w * 0.45, -h * 0.6), tr(-w * 0.5 + i * w * 0.4, h * 0.5)], (252, 236, 226, 200), 1.2)
        c.pop_clip()
    elif shape == "egg-block":
        c.push_clip(lambda m: m.poly(pts, (0, 0, 0)))
        for i in range(3):
            c.line([tr(-w, -h * 0.4 + i * h * 0.35), tr(w, -h * 0.4 + i * h * 0.35)], shade(col, -0.18), 1)
        c.pop_clip()
    elif shape in ("shell", "block", "cube"):
        c.ellipse(x - w * 0.3, y - h * 0.35, w * 0.25, h * 0.15, fill=(255, 255, 255, 150))
    else:
        c.line([tr(-w * 0.5, -h * 0.45), tr(w * 0.4, -h * 0.5)], (255, 255, 255, 140), 1.4)


def rice_bed(c, x, y, w, h, seed):
    c.blob(x, y, w, h, RICE, outline=RICE_LINE, ow=0.7, seed=seed, wobble=0.06)
    for i in range(7):
        a = i * 2.4 + seed
        c.ellipse(x + math.cos(a) * w * 0.6, y + math.sin(a) * h * 0.5, 2.2, 1.2, fill=(230, 224, 206))


def garnish(c, d, x, y, span):
    """The light ingredients of the recipe over a dish centred at (x, y)."""
    r = d.r
    for i, g in enumerate(d.garnish):
        it = d.item(g)
        col = it["rgb"]
        shape, cat = it["shape"], it["category"]
        if shape == "roll-wrap":
            continue
        if shape == "sauce":
            off = (i % 3 - 1) * 3
            pts = [(x - span * 0.8 + k * span * 0.2, y + off + (2.5 if k % 2 else -2.5)) for k in range(9)]
            c.line(pts, outline_of(col), 3.4)
            c.line(pts, col, 2.2)
        elif shape in ("powder", "seed"):
            for _ in range(18):
                c.circle(x + r.uniform(-span, span) * 0.8, y + r.uniform(-5, 5), 1.1,
                         fill=col if _lum(col) < 235 else (200, 190, 170))
        elif cat == "herb" or shape in ("leaf", "stalk", "sprig", "bud", "petal"):
            if shape == "leaf" and cat == "herb":
                draw_item(c, g, x - span * 0.9, y + 4, 11)
            else:
                for _ in range(7):
                    px, py = x + r.uniform(-span, span) * 0.7, y + r.uniform(-5, 4)
                    c.circle(px, py, 2.0, fill=col, outline=outline_of(col), ow=0.6)
                    c.circle(px, py, 0.8, fill=shade(col, 0.5))
        elif cat == "citrus":
            draw_item(c, g, x + span * 0.95, y + 8, 10)
        elif cat == "pickle" or shape == "paste":
            draw_item(c, g, x + span * 0.9 - i * 6, y + 10, 9)
        elif shape == "flake":
            for _ in range(5):
                px, py = x + r.uniform(-span, span) * 0.6, y + r.uniform(-14, 0)
                c.poly([(px - 3, py), (px, py - 3), (px + 3, py + 1), (px, py + 3)], col, outline=shade(col, -0.3), ow=0.5)
            sparkle(c, x + span * 0.5, y - 18, 4, WHITE)
        elif cat == "batter":
            continue
        else:
            draw_item(c, g, x + span * 0.9, y + 8, 10)


def _lum(c):
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2]


def _mains(d, n):
    """n main ingredients to show, following the recipe's proportions."""
    seq = []
    for i in d.solids:
        seq += [i] * d.counts[i]
    out = []
    k = 0
    while len(out) < n:
        out.append(seq[k % len(seq)])
        k += 1
    return out


# -- forms -------------------------------------------------------------------
def nigiri(c, d):
    plate_geta(c, d)
    n = 3 if sum(d.counts[i] for i in d.solids) >= 2 or len(d.solids) >= 3 else 2
    mains = _mains(d, n)
    xs = [42, 108] if n == 2 else [28, 75, 122]
    for k, (x, m) in enumerate(zip(xs, mains)):
        y = 64 - (4 if k % 2 else 0)
        rice_bed(c, x, y, 25 if n == 2 else 21, 13, k + d.id)
        drape(c, d, m, x, y - 10, 25 if n == 2 else 21, 13, rot=-0.12)
        if d.nori:
            c.rrect(x - 5, y - 22, x + 5, y + 10, 1, fill=NORI)
        extra = [s for s in d.solids if s != m]
        if extra and k == 0:
            draw_item(c, extra[0], x + 2, y - 22, 9)
    garnish(c, d, 75, 52, 52)


def gunkan(c, d):
    plate_slate(c, d)
    mains = _mains(d, 3)
    for k, (x, m) in enumerate(zip([34, 75, 116], mains)):
        y = 70 - (3 if k == 1 else 0)
        c.rrect(x - 18, y - 16, x + 18, y + 12, 8, fill=NORI, outline=outline_of(NORI), ow=1.2)
        c.line([(x - 14, y - 10), (x - 14, y + 8)], (80, 100, 86), 1.2)
        c.ellipse(x, y - 16, 18, 6, fill=RICE)
        drape(c, d, m, x, y - 16, 15, 7, rot=0.0)
    garnish(c, d, 75, 54, 50)


def temari(c, d):
    plate_round(c, d)
    mains = _mains(d, 3)
    for k, (x, m) in enumerate(zip([42, 108, 75], mains)):
        y = 72 if k < 2 else 84
        col = d.col(m)
        c.circle(x, y, 18, fill=RICE, outline=RICE_LINE, ow=1)
        c.push_clip(lambda mm, x=x, y=y: mm.circle(x, y, 18, fill=(0, 0, 0)))
        c.ellipse(x, y - 6, 20, 14, fill=col)
        c.line([(x - 20, y + 2), (x + 20, y - 10)], shade(col, 0.4), 2)
        c.pop_clip()
        c.circle(x, y, 18, fill=None, outline=outline_of(col), ow=1.1)
        c.circle(x + 2, y - 12, 3, fill=[(120, 190, 90), LANTERN, GOLD][k])
    garnish(c, d, 75, 60, 46)


def inari(c, d):
    plate_round(c, d)
    tofu = (217, 164, 65)
    for k, x in enumerate((44, 106)):
        y = 76
        c.rrect(x - 26, y - 14, x + 26, y + 14, 12, fill=tofu, outline=outline_of(tofu), ow=1.3)
        for _ in range(6):
            c.circle(x + d.r.uniform(-20, 20), y + d.r.uniform(-6, 10), 1.1, fill=shade(tofu, -0.25))
        c.ellipse(x, y - 12, 22, 7, fill=RICE, outline=RICE_LINE, ow=0.8)
        others = [s for s in d.solids if d.item(s)["shape"] != "pouch"]
        if others:
            drape(c, d, others[k % len(others)], x, y - 14, 13, 6)
    garnish(c, d, 75, 62, 48)


def onigiri(c, d):
    plate_round(c, d)
    x, y = 75, 74
    c.poly([(x, y - 40), (x + 34, y + 16), (x - 34, y + 16)], RICE, outline=RICE_LINE, ow=1.2)
    c.circle(x, y - 30, 9, fill=RICE)
    for sx in (-1, 1):
        c.circle(x + sx * 26, y + 10, 9, fill=RICE)
    c.rrect(x - 18, y - 2, x + 18, y + 20, 2, fill=NORI)
    drape(c, d, d.main, x, y - 16, 9, 5)
    garnish(c, d, 75, 60, 40)


def maki_piece(c, x, y, r, d, fill_items, outside_rice=False):
    if outside_rice:
        c.circle(x, y, r, fill=RICE, outline=RICE_LINE, ow=1)
        c.circle(x, y, r * 0.72, fill=NORI)
        c.circle(x, y, r * 0.62, fill=RICE)
        for k in range(8):
            a = k * 0.8
            c.circle(x + math.cos(a) * r * 0.9, y + math.sin(a) * r * 0.9, 1.1, fill=(120, 100, 80))
    else:
        c.circle(x, y, r, fill=NORI, outline=outline_of(NORI), ow=1)
        c.circle(x, y, r * 0.8, fill=RICE)
    n = len(fill_items)
    for k, it in enumerate(fill_items):
        a = k * 2 * math.pi / max(1, n) + 0.6
        dd = 0 if n == 1 else r * 0.24
        col = d.col(it)
        c.circle(x + math.cos(a) * dd, y + math.sin(a) * dd, r * (0.38 if n == 1 else 0.26), fill=col,
                 outline=outline_of(col), ow=0.6)


def maki(c, d, outside=False):
    plate_long(c, d)
    fills = (d.solids + [g for g in d.garnish if d.item(g)["shape"] not in ("sauce", "powder", "roll-wrap", "seed")])[:4]
    if not fills:
        fills = [d.main]
    n = 6 if not outside else 5
    for k in range(n):
        x = 20 + k * (110 / (n - 1))
        y = 76 + (4 if k % 2 else -2)
        maki_piece(c, x, y, 13 if not outside else 14, d, fills, outside)
        if outside and d.solids:
            drape(c, d, d.solids[k % len(d.solids)], x, y - 12, 11, 5)
    garnish(c, d, 75, 62, 52)


def pressed(c, d):
    plate_long(c, d)
    for k in range(4):
        x0 = 12 + k * 32
        c.rrect(x0, 70, x0 + 28, 92, 2, fill=RICE, outline=RICE_LINE, ow=1)
        col = d.col(_mains(d, 4)[k])
        c.rrect(x0, 64, x0 + 28, 74, 2, fill=col, outline=outline_of(col), ow=1)
        c.line([(x0 + 4, 67), (x0 + 22, 66)], shade(col, 0.45), 1.2)
    garnish(c, d, 75, 60, 50)


def sashimi(c, d, seared=False):
    plate_round(c, d)
    # shredded daikon mound and a shiso leaf at the back
    c.blob(40, 66, 18, 10, (248, 248, 240), outline=(210, 210, 200), ow=0.6, seed=5)
    for k in range(6):
        c.line([(28 + k * 4, 60), (32 + k * 4, 72)], (220, 220, 210), 0.8)
    c.blob(54, 62, 16, 9, (70, 150, 70), outline=outline_of((70, 150, 70)), ow=0.6, seed=2, rot=-0.4)
    mains = _mains(d, 5)
    for k, m in enumerate(mains):
        col = d.col(m)
        x = 64 + k * 12
        y = 78 - k * 2
        pts = c.blob(x, y, 11, 16, col, outline=outline_of(col), ow=0.6, seed=k, wobble=0.05, rot=0.5)
        if seared:
            c.push_clip(lambda mm, pts=pts: mm.poly(pts, (0, 0, 0)))
            c.line([(x - 16, y - 12), (x + 14, y + 14)], (70, 46, 36), 3.4)
            c.pop_clip()
        else:
            c.line([(x - 4, y - 8), (x + 3, y + 8)], shade(col, 0.4), 1.4)
    c.poly([(112, 90), (122, 86), (118, 96)], (140, 190, 60), outline=outline_of((140, 190, 60)), ow=0.8)
    garnish(c, d, 90, 72, 40)


def _browned(col, t=0.35):
    return mix(col, (176, 110, 50), t)


def pan_fried(c, d):
    if d.rice:
        bowl(c, d, top=64)
        # a mound of fried rice with bits of everything
        c.poly(arc_pts(75, 66, 46, 30, 180, 360, 20), (240, 214, 150), outline=(200, 170, 110), ow=1)
        bits = d.solids + [g for g in d.garnish if d.item(g)["shape"] not in ("sauce", "powder")]
        for k in range(22):
            a = k * 2.39996
            dd = math.sqrt(k / 22)
            col = d.col(bits[k % len(bits)])
            c.rrect(75 + math.cos(a) * dd * 38 - 2.5, 54 + math.sin(a) * dd * 12 - 2, 75 + math.cos(a) * dd * 38 + 2.5,
                    54 + math.sin(a) * dd * 12 + 2, 1, fill=col)
        garnish(c, d, 75, 50, 40)
        return
    skillet(c, d)
    spots = [(-30, -5), (0, -9), (30, -5), (-15, 8), (15, 8)]
    for k, m in enumerate(_mains(d, len(spots))):
        x, y = 68 + spots[k][0], 77 + spots[k][1]
        col = _browned(d.col(m), 0.25 if not d.batter else 0.55)
        c.blob(x, y + 2, 14, 8, _browned(col, 0.6), seed=k + d.id, wobble=0.08)
        c.blob(x, y, 14, 8, col, outline=outline_of(col), ow=0.6, seed=k + d.id, wobble=0.08)
        c.ellipse(x - 4, y - 3, 5, 2.2, fill=(255, 255, 255, 110))
        if d.batter:
            for j in range(6):
                a = j * 1.05 + k
                c.circle(x + math.cos(a) * 12, y + math.sin(a) * 6, 2.0, fill=(250, 226, 150),
                         outline=outline_of((250, 226, 150)), ow=0.4)
    garnish(c, d, 68, 72, 40)


def grilled(c, d):
    if d.rice:
        bowl(c, d, top=60)
        rice_bed(c, 75, 58, 46, 8, d.id)
        for k, m in enumerate(_mains(d, 3)):
            x = 48 + k * 27
            col = _browned(d.col(m), 0.2)
            c.rrect(x - 14, 46, x + 14, 60, 4, fill=col, outline=outline_of(col), ow=1)
            for j in range(3):
                c.line([(x - 9 + j * 8, 47), (x - 13 + j * 8, 59)], (70, 42, 30), 1.6)
        garnish(c, d, 75, 48, 40)
        return
    plate_long(c, d)
    main = d.item(d.main)
    if main["shape"] == "fillet" and len(d.solids) <= 2:
        col = _browned(main["rgb"], 0.25)
        pts = c.blob(72, 80, 48, 12, col, outline=outline_of(col), ow=0.7, seed=d.id, wobble=0.06)
        c.poly([(116, 80), (134, 68), (132, 92)], col, outline=outline_of(col), ow=1)
        c.push_clip(lambda mm: mm.poly(pts, (0, 0, 0)))
        for j in range(6):
            c.line([(36 + j * 14, 68), (28 + j * 14, 92)], (70, 42, 30), 2.2)
        c.pop_clip()
        garnish(c, d, 72, 70, 46)
        return
    # skewers
    seq = _mains(d, 8)
    for s in range(2):
        y0 = 66 + s * 20
        c.line([(8, y0 + 8), (140, y0 - 4)], outline_of((222, 184, 126)), 3.4)
        c.line([(8, y0 + 8), (140, y0 - 4)], (222, 184, 126), 2)
        for k in range(4):
            x = 34 + k * 23
            yy = y0 + 8 - (x - 8) / 132 * 12
            col = _browned(d.col(seq[s * 4 + k]), 0.2)
            c.rrect(x - 9, yy - 8, x + 9, yy + 8, 4, fill=col, outline=outline_of(col), ow=1)
            c.line([(x - 5, yy - 7), (x + 1, yy + 7)], (70, 42, 30), 1.4)
            c.ellipse(x - 3, yy - 4, 3, 1.6, fill=(255, 255, 255, 110))
    garnish(c, d, 75, 62, 50)


def baked(c, d):
    gratin_dish(c, d)
    top = (246, 206, 110)
    c.ellipse(75, 75, 54, 19, fill=RICE if d.rice else top, outline=outline_of(top), ow=0.8)
    c.blob(75, 74, 48, 16, top, seed=d.id, wobble=0.1)
    for k, m in enumerate(_mains(d, 5)):
        col = d.col(m)
        c.blob(42 + k * 16, 74 + (k % 2) * 5 - 3, 7, 4.4, col, outline=outline_of(col), ow=0.5, seed=k)
    for _ in range(10):
        c.circle(75 + d.r.uniform(-44, 44), 74 + d.r.uniform(-12, 12), d.r.uniform(1.5, 3.5), fill=(200, 120, 50, 200))
    garnish(c, d, 75, 66, 44)


def hot_pot(c, d):
    bowl(c, d, top=58, rx=56, depth=44)
    c.ellipse(75, 58, 50, 8, fill=(230, 190, 120))
    for k, m in enumerate(_mains(d, 5)):
        col = d.col(m)
        c.blob(45 + k * 15, 56, 8, 4, col, outline=outline_of(col), ow=0.5, seed=k)
    for x in (55, 95):
        c.line([(x, 44), (x - 4, 30), (x + 2, 18)], (255, 255, 255, 170), 2)
    garnish(c, d, 75, 52, 40)


LIFT = 12  # the forms are laid out low; lift them so the picture's centre is the dish's


def _lifted(c):
    return c.image().crop((0, LIFT, W, H + LIFT))


def draw_dish(dish_id):
    d = Dish(dish_id)
    c = Canvas(W, H, SS)
    k, st = d.kind, d.station
    if k == 2:
        gunkan(c, d)
    elif k == 3:
        temari(c, d)
    elif k == 5:
        inari(c, d)
    elif k == 10:
        onigiri(c, d)
    elif k == 4:
        maki(c, d)
    elif k == 6:
        maki(c, d, outside=True)
    elif k == 12:
        pressed(c, d)
    elif k == 11:
        sashimi(c, d, seared=True)
    elif k == 8:
        sashimi(c, d)
    elif k == 7:
        hot_pot(c, d)
    elif st == 301:
        nigiri(c, d)
    elif st == 302:
        maki(c, d)
    elif st == 305:
        pressed(c, d) if d.rice else sashimi(c, d)
    elif st == 303:
        pan_fried(c, d)
    elif st == 304:
        grilled(c, d)
    else:
        baked(c, d)
    return _lifted(c)


def draw_burnt():
    """A failed dish: a charred lump on a cracked plate, still smoking."""
    c = Canvas(W, H, SS)
    plate = (236, 230, 218)
    _shadow(c, 75, 84, 66, 30)
    c.ellipse(75, 84, 66, 30, fill=plate, outline=outline_of(plate), ow=1.4)
    c.line([(30, 74), (44, 84), (40, 96)], shade(plate, -0.4), 1.2)
    c.ellipse(75, 84, 48, 20, fill=(200, 196, 186))
    char = (52, 40, 38)
    c.blob(75, 76, 36, 20, char, outline=(24, 18, 18), ow=0.8, seed=9, wobble=0.18)
    c.blob(66, 70, 16, 9, (76, 58, 50), seed=3, wobble=0.2)
    for x, y in ((58, 78), (84, 70), (92, 82), (70, 86)):
        c.circle(x, y, 2.2, fill=(230, 90, 40))
        c.circle(x, y, 1.0, fill=(255, 200, 90))
    for k, x in enumerate((56, 78, 98)):
        pts = [(x + 5 * math.sin(i * 0.9 + k), 58 - i * 5) for i in range(9)]
        c.line(pts, (110, 104, 104, 200), 6 - k)
        c.line(pts, (170, 166, 166, 200), 3)
    for x, y in ((110, 96), (40, 88)):
        c.circle(x, y, 2.4, fill=(60, 50, 48))
    return _lifted(c)


def frames():
    """Dishes spread over the four dish atlases in id order; the failure goes with the last."""
    out = {}
    ids = list(range(1001, 1391))
    per = (len(ids) + 1 + 3) // 4
    for n, dish_id in enumerate(ids):
        set_name = "finish_food_%d" % (n // per + 1)
        out.setdefault(set_name, {})["ss_%d.png" % dish_id] = (lambda i=dish_id: draw_dish(i))
    out.setdefault("finish_food_4", {})["ss_10000.png"] = draw_burnt
    return out
