"""Kitchenware pictures "upgrade_%d_%d.png" and the pictures derived from them.

Every piece gets finer with level: plain wood and iron at level 1, copper and
patterns next, red lacquer with gold trim higher up, and at the top level gold
with sparkles, so the upgrade screen and the shift show the difference at a
glance. Extra props join the picture as the level rises (a teapot, a tray, a
cushion of coins...).

Also here: the poured drinks "tickDrink_%d.png" (drink id 2000 + 10 k + L).
"""
import math

from PIL import Image

from .draw import Canvas, GOLD, INK, LANTERN, WHITE, WOOD, WOOD_DARK, arc_pts, outline_of, shade, sparkle

# Highest level of each kitchenware number (the upgrade table).
MAX_LEVEL = {1: 7, 2: 7, 3: 7, 4: 8, 5: 3, 6: 3, 7: 4, 8: 3, 9: 4, 10: 4, 11: 4, 12: 4, 13: 4}

IRON = (92, 90, 100)
STEEL = (196, 204, 214)
COPPER = (204, 118, 66)
LACQUER = (188, 44, 40)
BLACK_LACQUER = (54, 40, 42)
GOLD_DARK = (196, 140, 36)


def tier(level, top):
    """0 plain, 1 fine, 2 lacquered, 3 golden: the look of a level within 1..top."""
    if top <= 1:
        return 0
    return min(3, int(round((level - 1) * 3 / (top - 1))))


def trim_colour(t):
    return (WOOD_DARK, COPPER, GOLD, GOLD)[t]


def _twinkles(c, pts, size=5):
    for x, y in pts:
        sparkle(c, x, y, size, (255, 246, 190))
        sparkle(c, x, y, size * 0.5, WHITE)


def _steam(c, x, y, h, n=2):
    col = (255, 255, 255, 200)
    for i in range(n):
        dx = (i - (n - 1) / 2) * 8
        c.line([(x + dx, y), (x + dx - 3, y - h * 0.35), (x + dx + 3, y - h * 0.7), (x + dx, y - h)], col, 2.2)


def _tray(c, cx, cy, w, h, col, rim):
    c.rrect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, h / 2.5, fill=col, outline=outline_of(col))
    c.rrect(cx - w / 2 + 3, cy - h / 2 + 2, cx + w / 2 - 3, cy - h / 2 + 5, 2, fill=rim)


# -- drinks (kitchenware 1, 2, 3) --------------------------------------------
DRINK_LIQUID = {1: (140, 178, 72), 2: (250, 156, 40), 3: (250, 246, 226)}


def _cup_colours(k, level):
    """Body and band colours of the vessel of drink station k at a level."""
    bodies = {
        1: [(176, 112, 74), (170, 198, 170), (150, 186, 160), (96, 150, 110), (96, 150, 110),
            (44, 46, 54), (44, 46, 54)],
        2: [(220, 236, 244)] * 7,
        3: [(246, 244, 236), (246, 244, 236), (240, 244, 250), (240, 244, 250), (236, 226, 200),
            (188, 44, 40), (54, 40, 42)],
    }
    bands = [None, (70, 110, 170), (70, 110, 170), LACQUER, LACQUER, GOLD, GOLD]
    return bodies[k][level - 1], bands[level - 1]


def _tea_cup(c, x, y, s, body, band, full=True, gold=False):
    """A yunomi teacup, bottom centre at (x, y)."""
    w, h = 15 * s, 26 * s
    c.poly([(x - w, y - h), (x + w, y - h), (x + w * 0.82, y - 2 * s), (x + w * 0.6, y), (x - w * 0.6, y),
            (x - w * 0.82, y - 2 * s)], body, outline=outline_of(body))
    if band:
        c.poly([(x - w * 0.97, y - h * 0.62), (x + w * 0.97, y - h * 0.62), (x + w * 0.95, y - h * 0.48),
                (x - w * 0.95, y - h * 0.48)], band)
    c.ellipse(x, y - h, w, 4.5 * s, fill=shade(body, 0.2), outline=outline_of(body))
    if full:
        c.ellipse(x, y - h + 0.8 * s, w - 2.4 * s, 3.2 * s, fill=DRINK_LIQUID[1])
    c.line([(x - w * 0.6, y - h * 0.85), (x - w * 0.55, y - h * 0.25)], (255, 255, 255, 120), 2.2 * s)
    if gold:
        c.ellipse(x, y - h, w, 4.5 * s, fill=None, outline=GOLD, ow=1.6)


def _teapot(c, x, y, s, body, band):
    c.stroke([(x + 18 * s, y - 20 * s), (x + 30 * s, y - 28 * s), (x + 34 * s, y - 34 * s)], body, 5 * s)
    c.stroke([(x - 18 * s, y - 24 * s), (x - 28 * s, y - 26 * s), (x - 28 * s, y - 14 * s), (x - 18 * s, y - 10 * s)],
             body, 4 * s)
    c.ellipse(x, y - 17 * s, 20 * s, 17 * s, fill=body, outline=outline_of(body))
    if band:
        c.line(arc_pts(x, y - 20 * s, 19 * s, 6 * s, 10, 170, 14), band, 2.2 * s)
    c.ellipse(x, y - 32 * s, 9 * s, 3 * s, fill=shade(body, -0.15), outline=outline_of(body), ow=1.1)
    c.circle(x, y - 35 * s, 3 * s, fill=shade(body, 0.1), outline=outline_of(body), ow=1.1)
    c.ellipse(x - 8 * s, y - 22 * s, 5 * s, 7 * s, fill=(255, 255, 255, 80))


def _tokkuri(c, x, y, s, body, band):
    pts = []
    for i in range(21):
        t = i / 20
        yy = y - t * 40 * s
        r = (13 * math.sin(math.pi * min(1, t * 1.25)) + 3.2) * s if t < 0.8 else (3.6 + (t - 0.8) * 14) * s
        pts.append((x + r, yy))
    pts = pts + [(x - px + x, py) for px, py in reversed(pts)]
    c.poly(pts, body, outline=outline_of(body))
    if band:
        c.line([(x - 11 * s, y - 20 * s), (x + 11 * s, y - 20 * s)], band, 2.6 * s)
        c.circle(x, y - 13 * s, 3.2 * s, fill=band)
    c.ellipse(x, y - 40 * s, 6.4 * s, 2.2 * s, fill=shade(body, -0.1), outline=outline_of(body), ow=1)
    c.line([(x - 7 * s, y - 25 * s), (x - 7 * s, y - 9 * s)], (255, 255, 255, 130), 2 * s)


def _ochoko(c, x, y, s, body, band, full=True):
    w = 9 * s
    c.poly([(x - w, y - 11 * s), (x + w, y - 11 * s), (x + w * 0.55, y), (x - w * 0.55, y)], body,
           outline=outline_of(body))
    c.ellipse(x, y - 11 * s, w, 2.8 * s, fill=shade(body, 0.1), outline=outline_of(body), ow=1.1)
    if full:
        c.ellipse(x, y - 10.6 * s, w - 2 * s, 1.8 * s, fill=(232, 232, 214))
        c.circle(x + 1 * s, y - 10.6 * s, 1.1 * s, fill=(90, 120, 200))
    if band:
        c.line([(x - w * 0.8, y - 6 * s), (x + w * 0.8, y - 6 * s)], band, 1.6 * s)


def _juice_glass(c, x, y, s, glass, band, straw=True):
    """A tall glass of orange juice, bottom centre at (x, y)."""
    w, h = 12 * s, 32 * s
    juice = DRINK_LIQUID[2]
    c.poly([(x - w, y - h), (x + w, y - h), (x + w * 0.8, y), (x - w * 0.8, y)], glass,
           outline=outline_of((150, 170, 180)))
    c.poly([(x - w * 0.9, y - h * 0.8), (x + w * 0.9, y - h * 0.8), (x + w * 0.74, y - 2 * s),
            (x - w * 0.74, y - 2 * s)], juice)
    c.ellipse(x, y - h * 0.8, w * 0.9, 2.2 * s, fill=shade(juice, 0.25))
    for bx, by in ((-4, -8), (3, -14), (-1, -20)):
        c.circle(x + bx * s, y + by * s, 1.2 * s, fill=(255, 220, 150))
    if straw:
        c.stroke([(x + 3 * s, y - h * 0.5), (x + 6 * s, y - h - 8 * s), (x + 12 * s, y - h - 12 * s)],
                 (240, 80, 90), 2.2 * s, ow=0.8)
        # an orange wheel on the rim
        ox, oy = x - w + 1 * s, y - h + 1 * s
        c.circle(ox, oy, 7 * s, fill=(250, 170, 50), outline=outline_of((250, 170, 50)), ow=1.1)
        c.circle(ox, oy, 5.4 * s, fill=(255, 206, 110))
        for i in range(6):
            a = math.radians(i * 60)
            c.line([(ox, oy), (ox + math.cos(a) * 5 * s, oy + math.sin(a) * 5 * s)], (250, 170, 50), 0.8 * s)
    c.line([(x - w * 0.6, y - h + 4 * s), (x - w * 0.5, y - 5 * s)], (255, 255, 255, 150), 1.8 * s)
    if band:
        c.poly([(x - w * 0.84, y - 7 * s), (x + w * 0.84, y - 7 * s), (x + w * 0.82, y - 4 * s),
                (x - w * 0.82, y - 4 * s)], band)


def _pitcher(c, x, y, s, glass, band):
    juice = DRINK_LIQUID[2]
    c.stroke([(x + 12 * s, y - 34 * s), (x + 20 * s, y - 30 * s), (x + 20 * s, y - 12 * s), (x + 12 * s, y - 8 * s)],
             glass, 3.4 * s)
    c.poly([(x - 13 * s, y - 40 * s), (x + 11 * s, y - 40 * s), (x + 14 * s, y), (x - 14 * s, y), (x - 12 * s, y - 34 * s),
            (x - 18 * s, y - 42 * s)], glass, outline=outline_of((150, 170, 180)))
    c.poly([(x - 11 * s, y - 28 * s), (x + 11 * s, y - 28 * s), (x + 12 * s, y - 2 * s), (x - 12 * s, y - 2 * s)], juice)
    if band:
        c.rrect(x - 13 * s, y - 8 * s, x + 13 * s, y - 5 * s, 1, fill=band)


def draw_drink_station(k, level):
    """Drink station k (1 green tea, 2 juice, 3 sake) at a level 1..7: the drink button picture."""
    c = Canvas(84, 84)
    body, band = _cup_colours(k, level)
    gold = level >= 6
    base = 76
    if level >= 5:
        tray = BLACK_LACQUER if level >= 6 else LACQUER
        _tray(c, 42, 74, 76, 12, tray, GOLD if gold else shade(tray, 0.3))
        base = 70
    # the single vessel of the first levels stands larger, filling the button
    solo = 1.55 if level == 1 else 1.35
    if k == 1:
        if level >= 3:
            pot_body = (86, 80, 84) if level == 3 else (body if level < 6 else (44, 46, 54))
            _teapot(c, 54, base - 4, 0.95, pot_body, band if level >= 4 else None)
        if level >= 4:
            c.ellipse(30, base - 1, 17, 5, fill=WOOD, outline=outline_of(WOOD))
        s = 1.0 if level >= 3 else solo
        _tea_cup(c, 30 if level >= 3 else 42, base - (3 if level >= 4 else 0), s, body, band, True, gold)
        _steam(c, 30 if level >= 3 else 42, base - 30 * s - 6, 14, 2)
    elif k == 2:
        if level >= 3:
            _pitcher(c, 58, base, 0.95, body, band if level >= 4 else None)
        if level >= 4:
            _juice_glass(c, 18, base, 0.72, body, band, False)
        _juice_glass(c, 34 if level >= 3 else 40, base, 1.0 if level >= 3 else solo * 0.95, body, band, level >= 2)
    else:
        if level >= 4:
            # a square wooden masu behind the flask
            c.poly([(14, base - 26), (36, base - 30), (38, base - 6), (16, base - 3)], (232, 200, 150),
                   outline=outline_of(WOOD))
        _tokkuri(c, 50 if level >= 2 else 42, base, 1.2 if level >= 4 else (1.4 if level >= 2 else 1.6), body, band)
        if level >= 2:
            _ochoko(c, 20, base, 1.2 if level < 4 else 1.0, body if level < 6 else (246, 244, 236), band)
        if level >= 3:
            _ochoko(c, 72, base, 0.9, body if level < 6 else (246, 244, 236), band)
    if level >= 7:
        _twinkles(c, [(12, 14), (72, 20), (66, 56)], 5)
    return c.image()


def draw_poured_drink(k, level):
    """The drink just poured at station k, carried to the guest: one full vessel."""
    c = Canvas(56, 62)
    body, band = _cup_colours(k, level)
    if k == 1:
        _tea_cup(c, 28, 58, 1.15, body, band, True, level >= 6)
        _steam(c, 28, 22, 16, 2)
    elif k == 2:
        _juice_glass(c, 28, 58, 1.3, body, band, True)
    else:
        _ochoko(c, 28, 58, 2.0, body if level < 6 else (246, 244, 236), band)
        c.circle(36, 22, 2.4, fill=(255, 255, 255, 200))
    if level >= 7:
        _twinkles(c, [(9, 12), (48, 18)], 4)
    return c.image()


# -- the lucky cat (kitchenware 4) -------------------------------------------
def draw_lucky_cat(level):
    c = Canvas(150, 170)
    t = level
    fur = WHITE if t < 6 else ((252, 236, 190) if t == 6 else (244, 200, 90))
    fur_line = outline_of(fur)
    spot = (236, 150, 70) if t < 6 else GOLD_DARK
    cx, base = 75, 160
    if t >= 4:      # red cushion
        cush = LANTERN if t < 8 else (120, 40, 130)
        c.rrect(18, base - 18, 132, base + 6, 10, fill=cush, outline=outline_of(cush))
        for x in (22, 128):
            c.circle(x, base - 14, 4, fill=GOLD, outline=outline_of(GOLD), ow=1)
        base -= 14
    if t >= 5:      # coins piled beside the cat
        n = 3 + (t - 5) * 2
        for i in range(n):
            x = 118 + (i % 3 - 1) * 9 + (i // 3) * 3
            y = base - 4 - (i // 3) * 6
            c.ellipse(x, y, 9, 4, fill=GOLD, outline=outline_of(GOLD), ow=1.1)
    # body
    c.ellipse(cx, base - 38, 38, 40, fill=fur, outline=fur_line, ow=1.6)
    c.ellipse(cx - 16, base - 4, 14, 7, fill=fur, outline=fur_line)
    c.ellipse(cx + 16, base - 4, 14, 7, fill=fur, outline=fur_line)
    c.ellipse(cx, base - 30, 22, 24, fill=shade(fur, 0.3))
    # head
    hy = base - 92
    for sx in (-1, 1):
        c.poly([(cx + sx * 16, hy - 22), (cx + sx * 32, hy - 40), (cx + sx * 36, hy - 12)], fur, outline=fur_line)
        c.poly([(cx + sx * 21, hy - 22), (cx + sx * 31, hy - 34), (cx + sx * 32, hy - 17)], (246, 170, 170))
    c.ellipse(cx, hy, 40, 32, fill=fur, outline=fur_line, ow=1.6)
    c.ellipse(cx + 18, hy - 20, 12, 8, fill=spot)
    c.ellipse(cx - 24, base - 50, 9, 12, fill=spot)
    for sx in (-1, 1):
        c.line(arc_pts(cx + sx * 15, hy + 2, 7, 5, 200, 340, 10), INK, 2.4)
        for j in (-1, 1):
            c.line([(cx + sx * 26, hy + 10 + j * 3), (cx + sx * 44, hy + 8 + j * 6)], (120, 100, 90), 1.1)
        c.ellipse(cx + sx * 24, hy + 12, 6, 3.4, fill=(250, 150, 150, 140))
    c.poly([(cx - 4, hy + 6), (cx + 4, hy + 6), (cx, hy + 10)], (236, 110, 120))
    c.line(arc_pts(cx - 4, hy + 11, 4, 3, 0, 160, 8), INK, 1.4)
    c.line(arc_pts(cx + 4, hy + 11, 4, 3, 20, 180, 8), INK, 1.4)
    # raised paw, higher with level
    paw_y = hy - 6 - min(t, 4) * 3
    c.stroke([(cx + 30, base - 52), (cx + 44, paw_y + 14)], fur, 16)
    c.ellipse(cx + 46, paw_y + 6, 12, 12, fill=fur, outline=fur_line, ow=1.5)
    for i in (-1, 0, 1):
        c.line([(cx + 46 + i * 4.5, paw_y - 5), (cx + 46 + i * 4.5, paw_y)], fur_line, 1)
    c.circle(cx + 46, paw_y + 9, 3.6, fill=(246, 170, 170))
    # collar and bell from level 2
    if t >= 2:
        col = LANTERN if t < 8 else (120, 40, 130)
        c.line(arc_pts(cx, hy + 14, 30, 12, 20, 160, 14), col, 6)
        bell = GOLD
        c.circle(cx, hy + 30, 7, fill=bell, outline=outline_of(bell), ow=1.3)
        c.line([(cx - 5, hy + 29), (cx + 5, hy + 29)], outline_of(bell), 1.2)
        c.circle(cx, hy + 33, 1.6, fill=outline_of(bell))
    # koban coin held from level 3
    if t >= 3:
        big = 1.0 + 0.12 * (t - 3)
        c.ellipse(cx - 26, base - 36, 16 * big, 24 * big, fill=GOLD, outline=outline_of(GOLD), ow=1.6)
        c.ellipse(cx - 26, base - 36, 11 * big, 18 * big, fill=None, outline=shade(GOLD, -0.2), ow=1.2)
        c.line([(cx - 26, base - 48 * big + 12), (cx - 26, base - 24)], shade(GOLD, -0.3), 1.6)
        c.ellipse(cx - 31, base - 44, 3, 6, fill=(255, 250, 220, 200))
        c.ellipse(cx - 38, base - 30, 8, 7, fill=fur, outline=fur_line)
    if t >= 8:
        c.poly([(cx - 18, hy - 30), (cx - 20, hy - 48), (cx - 9, hy - 38), (cx, hy - 54), (cx + 9, hy - 38),
                (cx + 20, hy - 48), (cx + 18, hy - 30)], GOLD, outline=outline_of(GOLD))
        c.circle(cx, hy - 38, 3.6, fill=(90, 170, 240))
    if t >= 6:
        _twinkles(c, [(20, 30), (130, 44), (24, 100)][:t - 5], 7)
    # drawn roomy, delivered at 0.9 so that it fits a row of the upgrade list
    img = c.image()
    return img.resize((135, 153), Image.LANCZOS)


# -- snacks (kitchenware 5) -------------------------------------------------
SNACK_BALLS = {
    1: [(236, 214, 176)] * 3,
    2: [(250, 180, 196), (252, 250, 242), (150, 200, 120)],
    3: [(250, 180, 196), (252, 250, 242), (150, 200, 120), (244, 210, 120)],
}


def _dango(c, x, y, level):
    """A dango skewer, bottom of the stick at (x, y)."""
    balls = SNACK_BALLS[level]
    r = 11 if level < 3 else 10
    top = y - 24 - len(balls) * r * 1.8
    c.stroke([(x, y), (x, top - 6)], (222, 184, 126), 3)
    for i, col in enumerate(balls):
        by = y - 30 - i * r * 1.8
        c.circle(x, by, r, fill=col, outline=outline_of(col), ow=1.3)
        c.ellipse(x - r * 0.35, by - r * 0.4, r * 0.35, r * 0.22, fill=(255, 255, 255, 170))
    if level == 1:
        # a shiny sweet-soy glaze
        c.push_clip(lambda m: [m.circle(x, y - 30 - i * r * 1.8, r, fill=(0, 0, 0)) for i in range(len(balls))])
        c.rrect(x - r - 2, top - r, x + r + 2, y - 30 - r * 0.2, 0, fill=(170, 96, 40, 150))
        c.pop_clip()
    if level == 3:
        c.poly([(x - 4, y - 6), (x - 20, y - 18), (x - 14, y - 2)], (110, 170, 80), outline=outline_of((110, 170, 80)),
               ow=1.1)
        sparkle(c, x + 12, top + 4, 4, GOLD)


def draw_snack(level):
    c = Canvas(44, 100)
    _dango(c, 22, 96, level)
    return c.image()


# -- the phone (kitchenware 6) -------------------------------------------------
def draw_phone(level):
    c = Canvas(100, 96)
    body = [(44, 42, 48), (214, 74, 86), (250, 236, 200)][level - 1]
    trim = [STEEL, WHITE, GOLD][level - 1]
    c.poly([(14, 88), (86, 88), (78, 44), (22, 44)], body, outline=outline_of(body), ow=1.6)
    c.ellipse(50, 88, 36, 5, fill=shade(body, -0.2), outline=outline_of(body))
    if level == 1:
        c.circle(50, 66, 17, fill=STEEL, outline=outline_of(STEEL), ow=1.3)
        for i in range(10):
            a = math.radians(-60 + i * 30)
            c.circle(50 + math.cos(a) * 11, 66 + math.sin(a) * 11, 2.6, fill=(60, 60, 70))
        c.circle(50, 66, 5, fill=WHITE)
    else:
        c.rrect(30, 54, 70, 84, 4, fill=shade(body, 0.35), outline=outline_of(body), ow=1.2)
        for j in range(3):
            for i in range(3):
                c.rrect(34 + i * 12, 57 + j * 9, 42 + i * 12, 63 + j * 9, 2, fill=WHITE if level == 2 else (90, 80, 70),
                        outline=outline_of(WHITE), ow=0.8)
        if level == 3:
            c.rrect(24, 46, 76, 52, 2, fill=(120, 220, 200), outline=outline_of(GOLD), ow=1)
    # handset on top
    hand = body if level < 3 else (186, 46, 46)
    c.stroke([(18, 36), (26, 26), (74, 26), (82, 36)], hand, 9)
    for x in (16, 84):
        c.ellipse(x, 38, 11, 7, fill=hand, outline=outline_of(hand))
    c.line([(30, 25), (70, 25)], trim, 1.6)
    if level >= 2:
        # the curly cord
        c.line([(84 + 4 * math.sin(i * 1.2), 42 + i * 2.2) for i in range(16)], shade(hand, -0.2), 1.8)
    if level == 3:
        c.stroke([(80, 46), (92, 12)], STEEL, 2.4)
        c.circle(92, 11, 3, fill=LANTERN)
        _twinkles(c, [(10, 16), (60, 12)], 5)
    # a bell of light over the phone for each delivery line
    lines = {1: 1, 2: 2, 3: 4}[level]
    for i in range(lines):
        c.circle(50 - (lines - 1) * 6 + i * 12, 8, 3.6, fill=(120, 220, 120), outline=outline_of((120, 220, 120)), ow=1)
    return c.image()


# -- cooking stations -------------------------------------------------------
def _rice_surface(c, cx, cy, rx, ry, seed):
    c.ellipse(cx, cy, rx, ry, fill=(252, 250, 242), outline=(214, 206, 190), ow=1)
    for i in range(16):
        a = (i * 2.4 + seed) % (2 * math.pi)
        rr = (0.25 + (i * 0.37 % 0.7))
        c.ellipse(cx + math.cos(a) * rx * rr, cy + math.sin(a) * ry * rr, 2.2, 1.3, fill=(232, 226, 210))


def draw_sushi_board(level):
    """Kitchenware 7, hand-pressed sushi: a tub of rice behind a wooden sushi board."""
    t = tier(level, 4)
    c = Canvas(110, 84)
    wood = [(226, 184, 128), (206, 156, 100), LACQUER, BLACK_LACQUER][t]
    band = trim_colour(t)
    # the rice tub (hangiri)
    cx, top = 40, 26
    c.poly([(cx - 34, top), (cx + 34, top), (cx + 30, top + 26), (cx - 30, top + 26)], wood,
           outline=outline_of(wood), ow=1.5)
    for y in (top + 8, top + 19):
        c.poly([(cx - 33, y - 2), (cx + 33, y - 2), (cx + 32, y + 2), (cx - 32, y + 2)], band)
    c.ellipse(cx, top, 35, 9, fill=shade(wood, -0.2), outline=outline_of(wood), ow=1.5)
    _rice_surface(c, cx, top, 31, 7, level)
    pad = [(236, 214, 170), (236, 214, 170), (236, 214, 170), GOLD][t]
    c.stroke([(cx + 12, top - 2), (cx + 36, top - 22)], pad, 4.4)
    c.ellipse(cx + 8, top, 9, 5, fill=pad, outline=outline_of(pad))
    # the board on its two feet, with as many nigiri as the level
    board = [(232, 196, 140), (214, 170, 112), (200, 150, 96), (176, 120, 70)][t]
    c.rrect(8, 72, 22, 80, 2, fill=shade(board, -0.3))
    c.rrect(88, 72, 102, 80, 2, fill=shade(board, -0.3))
    c.rrect(4, 56, 106, 74, 4, fill=board, outline=outline_of(board), ow=1.5)
    if t >= 2:
        c.rrect(6, 70, 104, 73, 1, fill=GOLD)
    toppings = [(246, 120, 90), (200, 60, 60), (247, 209, 84), (250, 160, 140)]
    for i in range(level):
        x = 20 + i * 23
        c.ellipse(x, 58, 10, 5, fill=WHITE, outline=(214, 206, 190), ow=1)
        col = toppings[i % 4]
        c.blob(x, 53, 11, 4.6, col, outline=outline_of(col), ow=0.6, seed=4 + i)
        c.line([(x - 5, 51), (x + 3, 55)], shade(col, 0.35), 1)
    if level >= 4:
        _twinkles(c, [(100, 14), (80, 40)], 5)
    return c.image()


def draw_rolling_mat(level):
    """Kitchenware 8, rolled sushi: a bamboo mat rolling a maki."""
    t = tier(level, 3)
    c = Canvas(110, 84)
    board = [(214, 168, 110), (196, 142, 88), LACQUER, BLACK_LACQUER][t]
    if level >= 2:
        c.rrect(6, 50, 104, 80, 6, fill=board, outline=outline_of(board))
        if t >= 2:
            c.rrect(10, 54, 100, 57, 1, fill=GOLD)
    bamboo = [(202, 212, 120), (170, 200, 100), (150, 190, 90), (236, 200, 90)][t]
    c.poly([(14, 44), (92, 44), (98, 70), (10, 70)], bamboo, outline=outline_of(bamboo))
    for i in range(12):
        x = 12 + i * 7.6
        c.line([(x + 2, 45), (x, 69)], shade(bamboo, -0.22), 1.2)
    c.line([(12, 57), (96, 57)], (120, 90, 60), 1)
    # the roll being made, and the mat curling over it
    nori = (36, 54, 44)
    c.ellipse(40, 44, 18, 16, fill=nori, outline=outline_of(nori))
    c.ellipse(40, 44, 13, 11, fill=(252, 250, 242))
    c.ellipse(40, 44, 5.6, 5, fill=(246, 120, 90))
    c.circle(35, 41, 2.4, fill=(120, 190, 90))
    c.poly(arc_pts(40, 44, 20, 18, 180, 320, 12) + arc_pts(40, 44, 24, 22, 320, 180, 12), bamboo,
           outline=outline_of(bamboo), ow=1.2)
    for a in range(190, 320, 14):
        r = math.radians(a)
        c.line([(40 + math.cos(r) * 20, 44 + math.sin(r) * 18), (40 + math.cos(r) * 24, 44 + math.sin(r) * 22)],
               shade(bamboo, -0.22), 1)
    # cut pieces waiting
    n = 1 + level
    for i in range(n):
        x = 70 + i * 11 - (n - 1) * 2
        c.circle(x, 40 - i % 2 * 2, 6.2, fill=nori, outline=outline_of(nori), ow=1)
        c.circle(x, 40 - i % 2 * 2, 4.4, fill=(252, 250, 242))
        c.circle(x, 40 - i % 2 * 2, 1.8, fill=(246, 120, 90))
    if level >= 3:
        _twinkles(c, [(14, 18), (100, 22)], 5)
    return c.image()


def draw_conveyor(level):
    """Kitchenware 9, the stage-3 conveyor: a belt carrying plates, faster with level."""
    t = tier(level, 4)
    c = Canvas(110, 84)
    rail = [(170, 172, 180), (206, 156, 100), LACQUER, GOLD][t]
    belt = [(120, 124, 132), (110, 110, 118), (72, 68, 76), (72, 68, 76)][t]
    c.rrect(4, 48, 106, 76, 12, fill=rail, outline=outline_of(rail), ow=1.6)
    c.rrect(8, 44, 102, 64, 10, fill=belt, outline=outline_of(belt))
    for i in range(9):
        x = 14 + i * 11
        c.line([(x, 46), (x - 3, 62)], shade(belt, 0.2), 1.2)
    plates = [LANTERN, (70, 110, 170), GOLD, (240, 240, 240)]
    n = 1 + level // 2 + (1 if level >= 3 else 0)
    for i in range(min(n, 3)):
        x = 28 + i * 30
        pc = plates[(i + level) % 4]
        c.ellipse(x, 48, 13, 5, fill=pc, outline=outline_of(pc))
        c.ellipse(x, 46, 9, 3, fill=WHITE)
        c.ellipse(x, 43, 8, 4, fill=WHITE, outline=(214, 206, 190), ow=0.8)
        c.blob(x, 40, 8.6, 3.4, [(246, 120, 90), (240, 200, 80), (250, 160, 140)][i % 3], seed=i, ow=0.5)
    # speed lines behind the last plate
    for j in range(level):
        c.line([(4 + j * 2, 30 + j * 5), (14 + j * 3, 30 + j * 5)], (255, 255, 255, 220), 2)
    c.poly([(90, 68), (98, 62), (90, 56)], WHITE if t < 3 else LANTERN)
    if level >= 4:
        _twinkles(c, [(100, 16), (60, 14)], 5)
    return c.image()


def _flame(c, x, y, s, hot):
    outer = (246, 120, 40) if not hot else (90, 160, 250)
    inner = (252, 210, 80) if not hot else (220, 240, 255)
    c.poly([(x - 6 * s, y), (x - 3 * s, y - 9 * s), (x, y - 16 * s), (x + 3 * s, y - 9 * s), (x + 6 * s, y)], outer)
    c.poly([(x - 3 * s, y), (x, y - 8 * s), (x + 3 * s, y)], inner)


def draw_frying_pan(level):
    """Kitchenware 10, pan-fried dishes: a pan over a flame."""
    t = tier(level, 4)
    c = Canvas(110, 84)
    pan = [IRON, (66, 104, 146), COPPER, GOLD][t]
    handle = [(40, 40, 44), (160, 110, 70), (150, 50, 40), BLACK_LACQUER][t]
    for i in range(1 + level):
        _flame(c, 30 + i * (44 / max(1, level)), 80, 0.8 + 0.1 * level, level >= 4)
    c.stroke([(84, 52), (106, 40)], handle, 8)
    c.circle(104, 41, 2, fill=shade(handle, 0.4))
    c.ellipse(50, 56, 40, 14, fill=shade(pan, -0.25), outline=outline_of(pan), ow=1.6)
    c.poly([(10, 52), (90, 52), (84, 64), (16, 64)], pan, outline=outline_of(pan))
    c.ellipse(50, 64, 34, 6, fill=pan, outline=outline_of(pan))
    c.ellipse(50, 50, 40, 12, fill=pan, outline=outline_of(pan), ow=1.6)
    c.ellipse(50, 51, 34, 9, fill=shade(pan, -0.35))
    # something sizzling: gyoza
    for i in range(min(level + 1, 4)):
        x = 30 + i * 13
        c.ellipse(x, 50, 7, 5, fill=(244, 226, 180), outline=outline_of((244, 226, 180)), ow=1)
        c.ellipse(x, 53, 6, 2.4, fill=(214, 150, 70))
    c.line([(24, 46), (40, 44)], (255, 255, 255, 120), 2)
    if level >= 4:
        _twinkles(c, [(12, 22), (96, 18)], 5)
    return c.image()


def draw_grill(level):
    """Kitchenware 11, grilled dishes: a charcoal brazier with skewers."""
    t = tier(level, 4)
    c = Canvas(110, 84)
    box = [(196, 160, 120), (150, 110, 80), (80, 76, 84), GOLD][t]
    c.rrect(8, 46, 102, 80, 6, fill=box, outline=outline_of(box), ow=1.6)
    c.rrect(14, 52, 96, 62, 3, fill=(60, 36, 30))
    for i in range(6):
        c.ellipse(22 + i * 13, 57, 6, 3, fill=[(250, 120, 40), (230, 70, 30)][i % 2])
    if t >= 1:
        for x in (20, 90):
            c.circle(x, 72, 3.2, fill=trim_colour(t), outline=outline_of(trim_colour(t)), ow=1)
    if t >= 2:
        c.rrect(8, 64, 102, 67, 1, fill=trim_colour(t))
    c.line([(10, 46), (100, 46)], STEEL, 2)
    for x in range(16, 100, 10):
        c.line([(x, 44), (x, 48)], STEEL, 1.2)
    # skewers
    n = 1 + level
    for i in range(n):
        x0 = 14 + i * (78 / n)
        c.line([(x0, 42), (x0 + 26, 30)], (222, 184, 126), 2)
        for j in range(3):
            px, py = x0 + 5 + j * 7, 40 - j * 3.2
            col = [(208, 126, 72), (236, 210, 150), (120, 170, 80)][(i + j) % 3]
            c.rrect(px - 4, py - 4, px + 4, py + 4, 2, fill=col, outline=outline_of(col), ow=1)
            c.line([(px - 2, py - 3), (px + 2, py + 3)], shade(col, -0.4), 1)
    c.line([(40, 26), (36, 14), (42, 6)], (255, 255, 255, 160), 2)
    c.line([(66, 24), (62, 12), (68, 4)], (255, 255, 255, 140), 2)
    if level >= 4:
        _twinkles(c, [(10, 12), (98, 14)], 5)
    return c.image()


def draw_knife(level):
    """Kitchenware 12, knife-cut dishes: a long sashimi knife on a board."""
    t = tier(level, 4)
    c = Canvas(110, 84)
    board = [(230, 200, 150), (214, 176, 120), (196, 150, 96), (150, 100, 60)][t]
    c.rrect(6, 48, 104, 80, 8, fill=board, outline=outline_of(board), ow=1.6)
    c.rrect(6, 72, 104, 80, 6, fill=shade(board, -0.18))
    if t >= 2:
        c.rrect(10, 52, 100, 54, 1, fill=shade(board, 0.3))
    # sliced fish
    for i in range(2 + level // 2):
        x = 18 + i * 10
        col = (246, 120, 90) if i % 2 == 0 else (250, 150, 120)
        c.blob(x, 60, 7, 9, col, outline=outline_of(col), ow=0.6, seed=i, rot=0.4)
        c.line([(x - 4, 56), (x + 3, 64)], (255, 220, 200), 1.2)
    blade = [STEEL, (214, 222, 232), (214, 222, 232), (236, 226, 200)][t]
    handle = [(214, 184, 130), (120, 80, 50), LACQUER, BLACK_LACQUER][t]
    c.poly([(30, 46), (90, 32), (96, 34), (92, 40), (34, 52)], blade, outline=outline_of(blade))
    c.line([(36, 49), (90, 37)], shade(blade, 0.5), 1.4)
    if t >= 2:
        for i in range(4):  # forged wave pattern
            x = 44 + i * 11
            c.curve((x, 47 - i * 2.4), (x + 4, 43 - i * 2.4), (x + 8, 45 - i * 2.4), shade(blade, -0.2), 1)
    c.rrect(6, 44, 32, 55, 4, fill=handle, outline=outline_of(handle))
    c.rrect(28, 43, 33, 56, 2, fill=GOLD if t >= 2 else shade(handle, -0.2))
    if level >= 4:
        _twinkles(c, [(96, 18), (58, 22)], 6)
    return c.image()


def draw_oven(level):
    """Kitchenware 13, baked dishes: a small oven with a glowing window."""
    t = tier(level, 4)
    c = Canvas(110, 84)
    body = [(170, 172, 180), (246, 236, 210), LACQUER, GOLD][t]
    c.rrect(12, 14, 98, 80, 8, fill=body, outline=outline_of(body), ow=1.6)
    c.rrect(20, 30, 90, 72, 5, fill=(70, 46, 40), outline=outline_of(body), ow=1.2)
    glow = [(240, 140, 60), (250, 160, 60), (252, 180, 70), (255, 210, 90)][t]
    c.rrect(25, 35, 85, 67, 4, fill=glow)
    c.ellipse(55, 58, 20, 5, fill=(150, 150, 160))
    c.ellipse(55, 54, 14, 6, fill=(236, 190, 100), outline=outline_of((236, 190, 100)), ow=1)
    c.ellipse(52, 52, 4, 2, fill=(200, 110, 50))
    c.line([(30, 40), (42, 40)], (255, 255, 255, 150), 2)
    c.rrect(30, 22, 80, 26, 2, fill=shade(body, -0.3))
    for i in range(1 + t):
        kc = GOLD if t >= 2 else (60, 60, 70)
        c.circle(20 + i * 8 if i < 2 else 90 - (i - 2) * 8, 20, 3.2, fill=kc, outline=outline_of(kc), ow=1)
    if t >= 1:
        c.rrect(8, 78, 102, 82, 2, fill=trim_colour(t))
    if level >= 4:
        _twinkles(c, [(8, 10), (102, 12)], 5)
    return c.image()


DRAWERS = {
    4: draw_lucky_cat,
    5: draw_snack,
    6: draw_phone,
    7: draw_sushi_board,
    8: draw_rolling_mat,
    9: draw_conveyor,
    10: draw_frying_pan,
    11: draw_grill,
    12: draw_knife,
    13: draw_oven,
}


def draw_ware(n, level):
    if n in (1, 2, 3):
        return draw_drink_station(n, level)
    return DRAWERS[n](level)


def frames():
    ware = {}
    for n, top in MAX_LEVEL.items():
        for level in range(1, top + 1):
            ware["upgrade_%d_%d.png" % (n, level)] = (lambda n=n, level=level: draw_ware(n, level))
    poured = {}
    for k in (1, 2, 3):
        for level in range(1, MAX_LEVEL[k] + 1):
            poured["tickDrink_%d.png" % (2000 + 10 * k + level)] = (
                lambda k=k, level=level: draw_poured_drink(k, level))
    return {"kitchen_upgrade_public": ware, "public_food_btn": poured}
