"""Encyclopedia pictures "baike_%d.png": the rare dishes (101..123), ingredients
(201..209) and tools (301..309) a player can find before a shift.

Each entry is a showpiece: larger than a shift picture and a little grander.
`SUBJECTS` names what each picture shows, so the encyclopedia texts can match.
"""
import math

from . import content
from .dishes import NORI, RICE, RICE_LINE, bowl, drape, maki_piece, plate_geta, rice_bed
from .draw import (Canvas, CREAM, GOLD, INDIGO, INK, LANTERN, WHITE, WOOD, WOOD_DARK, arc_pts, outline_of,
                   rng_for, shade, sparkle)
from .ingredients import draw_item
from .kitchenware import _twinkles

W, H = 150, 140
SS = 2

SUBJECTS = {
    101: "Chef's choice nigiri board", 102: "Sushi boat", 103: "Scattered sushi bowl", 104: "Salmon roe gunkan",
    105: "Spiny lobster sashimi", 106: "Tempura platter", 107: "Seared wagyu nigiri", 108: "Eel rice box",
    109: "Miso soup", 110: "Gold leaf roll", 111: "Rolled omelette", 112: "Ramen bowl", 113: "Hand roll cone",
    114: "Pressed mackerel sushi", 115: "Chawanmushi custard", 116: "Grilled rice balls", 117: "Oden pot",
    118: "Edamame bowl", 119: "Sea urchin bowl", 120: "Celebration bento box", 121: "Matcha parfait",
    122: "Mochi trio", 123: "Golden fatty tuna",
    201: "Whole bluefin tuna", 202: "Box of sea urchin", 203: "Matsutake basket", 204: "Fresh wasabi root",
    205: "King crab", 206: "Caviar tin", 207: "Black truffle", 208: "Gold leaf booklet", 209: "Pearl oyster",
    301: "Master's sashimi knife", 302: "Copper omelette pan", 303: "Hinoki rice tub", 304: "Clay rice pot",
    305: "Golden chopsticks", 306: "Sharkskin grater", 307: "Sushi press mould", 308: "Tea whisk set",
    309: "Red paper lantern",
}


class Show:
    """A stand-in for a recipe, enough for the dish drawing helpers."""

    def __init__(self, key, solids, garnish=()):
        self.id = key
        self.solids = list(solids)
        self.garnish = list(garnish)
        self.counts = {i: 1 for i in self.solids}
        self.nori = False
        self.batter = False
        self.r = rng_for("baike_%d" % key)

    def item(self, i):
        return content.items()[i]

    def col(self, i):
        return self.item(i)["rgb"]


def _glow(c, cx=75, cy=74, r=62, col=(255, 236, 170)):
    c.ellipse(cx, cy, r, r * 0.9, fill=col + (70,))
    c.ellipse(cx, cy, r * 0.75, r * 0.68, fill=col + (70,))


def _nigiri(c, d, x, y, item, w=20):
    rice_bed(c, x, y, w, w * 0.52, int(x))
    drape(c, d, item, x, y - w * 0.42, w, w * 0.52, rot=-0.12)


def _round_plate(c, cx, cy, rx, ry, body=(250, 248, 240), rim=INDIGO):
    c.ellipse(cx, cy + 4, rx, ry, fill=(60, 40, 30, 70))
    c.ellipse(cx, cy, rx, ry, fill=body, outline=outline_of(body), ow=1.4)
    c.ellipse(cx, cy, rx - 4, ry - 3, fill=None, outline=rim, ow=1.8)


# -- dishes ----------------------------------------------------------------
def d101(c):
    d = Show(101, [101, 102, 106, 105, 104, 181])
    plate_geta(c, d)
    for k, it in enumerate(d.solids[:3]):
        _nigiri(c, d, 32 + k * 43, 62, it, 18)
    for k, it in enumerate(d.solids[3:]):
        _nigiri(c, d, 32 + k * 43, 50, it, 15)
    c.blob(126, 80, 8, 5, (247, 198, 199), seed=2)


def d102(c):
    d = Show(102, [102, 101, 105, 107, 112])
    wood = (206, 156, 100)
    c.ellipse(75, 112, 66, 10, fill=(60, 40, 30, 70))
    c.poly([(4, 74), (146, 74), (128, 108), (22, 108)], wood, outline=outline_of(wood), ow=1.5)
    c.poly([(146, 74), (150, 52), (138, 76)], wood, outline=outline_of(wood), ow=1.2)
    for y in (84, 96):
        c.line([(12, y), (138, y)], shade(wood, -0.2), 1.2)
    c.rrect(68, 30, 72, 74, 1, fill=shade(wood, -0.3))
    c.poly([(72, 32), (112, 52), (72, 68)], CREAM, outline=outline_of(CREAM), ow=1.2)
    c.circle(90, 52, 5, fill=LANTERN)
    for k, it in enumerate(d.solids):
        _nigiri(c, d, 20 + k * 27, 74 - (k % 2) * 4, it, 13)


def d103(c):
    d = Show(103, [101, 102, 104, 107, 105])
    bowl(c, d, top=66, rx=58, depth=44)
    rice_bed(c, 75, 64, 52, 9, 3)
    for k, it in enumerate(d.solids):
        a = k * 2 * math.pi / 5
        draw_item(c, it, 75 + math.cos(a) * 30, 60 + math.sin(a) * 6, 13)
    c.blob(75, 56, 9, 5, (124, 190, 70), seed=4)


def d104(c):
    d = Show(104, [107])
    _round_plate(c, 75, 92, 64, 30, (58, 58, 66), (110, 110, 120))
    for k, x in enumerate((38, 75, 112)):
        y = 86 - (6 if k == 1 else 0)
        c.rrect(x - 20, y - 20, x + 20, y + 14, 9, fill=NORI, outline=outline_of(NORI), ow=1.2)
        c.ellipse(x, y - 20, 20, 7, fill=RICE)
        drape(c, d, 107, x, y - 22, 17, 9)
    c.blob(120, 106, 10, 4, (70, 150, 70), seed=2)


def d105(c):
    _round_plate(c, 75, 88, 68, 34, (250, 248, 240), LANTERN)
    c.blob(60, 80, 20, 11, (248, 248, 240), seed=5)
    for k in range(5):
        x, y = 70 + k * 11, 86 - k * 2
        c.blob(x, y, 9, 14, (252, 236, 230), outline=outline_of((240, 210, 200)), ow=0.6, seed=k, rot=0.5)
    col = (198, 40, 40)
    c.ellipse(36, 70, 18, 12, fill=col, outline=outline_of(col), ow=1.3)
    for sx in (-1, 1):
        c.stroke([(28, 62), (16 + sx * 2, 40), (6 + sx * 6, 26)], col, 3)
    c.circle(30, 66, 2.2, fill=INK)
    c.poly([(118, 84), (140, 72), (136, 96)], col, outline=outline_of(col), ow=1.2)


def d106(c):
    _round_plate(c, 75, 90, 66, 32, (236, 226, 204), WOOD_DARK)
    c.poly([(30, 60), (120, 60), (126, 100), (24, 100)], (250, 246, 232), outline=(214, 206, 190), ow=1)
    for k in range(5):
        x = 36 + k * 20
        col = (244, 200, 110)
        c.blob(x, 78 - (k % 2) * 6, 10, 20, col, outline=outline_of(col), ow=0.6, seed=k, rot=0.3)
        for j in range(5):
            c.circle(x + math.cos(j * 1.3 + k) * 9, 78 - (k % 2) * 6 + math.sin(j * 1.3) * 16, 2.2, fill=(250, 226, 150))


def d107(c):
    d = Show(107, [235])
    plate_geta(c, d)
    for k, x in enumerate((34, 75, 116)):
        _nigiri(c, d, x, 62, 235, 19)
        for j in range(3):
            c.line([(x - 12 + j * 9, 50), (x - 16 + j * 9, 60)], (80, 46, 30), 2.2)
        c.poly([(x - 2, 46), (x + 3, 44), (x + 2, 49)], GOLD)
    sparkle(c, 128, 34, 6, GOLD)


def d108(c):
    box = (54, 40, 42)
    c.ellipse(75, 116, 60, 8, fill=(60, 40, 30, 70))
    c.rrect(14, 58, 136, 112, 8, fill=box, outline=outline_of(box), ow=1.5)
    c.rrect(14, 58, 136, 66, 4, fill=LANTERN)
    c.rrect(22, 66, 128, 104, 4, fill=RICE)
    for k in range(3):
        x = 42 + k * 33
        col = (150, 96, 50)
        c.rrect(x - 16, 70, x + 16, 100, 6, fill=col, outline=outline_of(col), ow=1.2)
        for j in range(3):
            c.line([(x - 10 + j * 9, 72), (x - 14 + j * 9, 98)], (80, 46, 30), 2)
    c.line([(30, 80), (120, 84)], (90, 50, 26, 180), 2.2)


def d109(c):
    body = (120, 40, 36)
    c.ellipse(75, 118, 46, 7, fill=(60, 40, 30, 70))
    c.poly(arc_pts(75, 66, 54, 50, 0, 180, 20), body, outline=outline_of(body), ow=1.5)
    c.ellipse(75, 66, 54, 14, fill=shade(body, -0.3), outline=outline_of(body), ow=1.4)
    c.ellipse(75, 68, 48, 10, fill=(206, 150, 80))
    for x in (58, 80, 94):
        c.rrect(x - 5, 63, x + 5, 71, 1.5, fill=(246, 240, 222), outline=(214, 206, 190), ow=0.8)
    c.blob(68, 68, 8, 3, (46, 94, 46), seed=3)
    for k in range(6):
        c.circle(62 + k * 6, 64 + (k % 2) * 4, 1.6, fill=(110, 190, 90))
    for x in (55, 95):
        c.line([(x, 50), (x - 5, 36), (x + 3, 22)], (255, 255, 255, 180), 2.4)


def d110(c):
    d = Show(110, [233, 108, 115])
    _round_plate(c, 75, 92, 66, 30, (40, 38, 44), GOLD)
    for k in range(5):
        x = 27 + k * 24
        maki_piece(c, x, 86 - (k % 2) * 4, 13, d, d.solids, outside_rice=False)
        for j in range(3):
            c.poly([(x - 4 + j * 3, 72 - (k % 2) * 4), (x - 1 + j * 3, 70 - (k % 2) * 4), (x + 1 + j * 3, 74 - (k % 2) * 4)],
                   GOLD)
    _twinkles(c, [(20, 50), (128, 46), (76, 40)], 6)


def d111(c):
    col = (247, 209, 84)
    _round_plate(c, 75, 94, 62, 28)
    for k in range(3):
        x = 42 + k * 33
        c.rrect(x - 15, 62, x + 15, 98, 5, fill=col, outline=outline_of(col), ow=1.2)
        for j in range(3):
            c.line(arc_pts(x, 70 + j * 9, 12, 4, 180, 360, 8), shade(col, -0.2), 1.1)
    c.blob(118, 104, 10, 6, (248, 248, 240), seed=3)


def d112(c):
    d = Show(112, [138, 104])
    bowl(c, d, top=62, rx=60, depth=48)
    c.ellipse(75, 62, 54, 11, fill=(226, 170, 100))
    for k in range(7):
        c.curve((36 + k * 10, 66), (40 + k * 10, 58), (44 + k * 10, 64), (250, 226, 150), 2)
    c.ellipse(54, 58, 12, 6, fill=(240, 168, 160), outline=outline_of((240, 168, 160)), ow=1)
    c.ellipse(92, 58, 9, 6, fill=WHITE, outline=(214, 206, 190), ow=1)
    c.circle(92, 58, 4, fill=(247, 190, 60))
    c.rrect(70, 44, 80, 62, 1, fill=NORI)
    c.line([(100, 30), (140, 58)], (196, 150, 92), 2.6)
    c.line([(106, 26), (144, 54)], (196, 150, 92), 2.6)


def d113(c):
    _round_plate(c, 75, 104, 52, 18)
    c.poly([(50, 108), (34, 40), (104, 30)], NORI, outline=outline_of(NORI), ow=1.4)
    c.ellipse(68, 36, 36, 14, fill=RICE, outline=RICE_LINE, ow=1)
    draw_item(c, 101, 62, 32, 14)
    draw_item(c, 115, 82, 30, 10)
    c.blob(50, 34, 8, 5, (123, 160, 91), seed=4)


def d114(c):
    plate = (250, 248, 240)
    c.rrect(6, 70, 144, 108, 10, fill=plate, outline=outline_of(plate), ow=1.4)
    for k in range(4):
        x0 = 14 + k * 32
        c.rrect(x0, 78, x0 + 28, 100, 2, fill=RICE, outline=RICE_LINE, ow=1)
        c.rrect(x0, 70, x0 + 28, 80, 2, fill=(143, 163, 173), outline=outline_of((143, 163, 173)), ow=1)
        for j in range(3):
            c.line([(x0 + 4 + j * 8, 71), (x0 + 2 + j * 8, 79)], (70, 86, 100), 1.2)


def d115(c):
    cup = (240, 236, 226)
    c.ellipse(75, 118, 36, 6, fill=(60, 40, 30, 70))
    c.rrect(38, 50, 112, 116, 14, fill=cup, outline=outline_of(cup), ow=1.5)
    c.ellipse(75, 52, 37, 10, fill=(250, 226, 130), outline=outline_of(cup), ow=1.2)
    c.circle(66, 50, 4, fill=(70, 150, 70))
    c.circle(84, 52, 3, fill=(240, 120, 100))
    c.ellipse(75, 30, 34, 10, fill=cup, outline=outline_of(cup), ow=1.2)
    c.circle(75, 22, 5, fill=cup, outline=outline_of(cup), ow=1.2)
    for k in range(3):
        c.line([(48 + k * 8, 80), (48 + k * 8, 108)], (200, 210, 230), 1.4)


def d116(c):
    _round_plate(c, 75, 96, 62, 26, (236, 226, 204), WOOD_DARK)
    col = (214, 160, 90)
    for k, x in enumerate((46, 104)):
        c.poly([(x, 48), (x + 26, 96), (x - 26, 96)], col, outline=outline_of(col), ow=1.3)
        for j in range(3):
            c.line([(x - 14 + j * 10, 76), (x - 16 + j * 10, 92)], (140, 90, 40), 2)


def d117(c):
    pot = (150, 110, 80)
    c.ellipse(75, 118, 62, 8, fill=(60, 40, 30, 70))
    c.poly(arc_pts(75, 66, 62, 48, 0, 180, 20), pot, outline=outline_of(pot), ow=1.5)
    c.ellipse(75, 66, 62, 14, fill=(214, 170, 100), outline=outline_of(pot), ow=1.4)
    for k, col in enumerate([(246, 240, 222), (200, 150, 90), (180, 130, 70), (236, 226, 204)]):
        c.blob(40 + k * 22, 64, 10, 7, col, outline=outline_of(col), ow=0.6, seed=k)
    c.line([(30, 40), (120, 64)], (222, 184, 126), 2)


def d118(c):
    bowl_c = (46, 62, 112)
    c.ellipse(75, 114, 44, 6, fill=(60, 40, 30, 70))
    c.poly(arc_pts(75, 74, 56, 40, 0, 180, 20), bowl_c, outline=outline_of(bowl_c), ow=1.5)
    c.ellipse(75, 74, 56, 12, fill=shade(bowl_c, -0.3))
    green = (120, 180, 70)
    for k in range(9):
        x = 36 + (k % 5) * 19
        y = 70 - (k // 5) * 10
        c.blob(x, y, 12, 6, green, outline=outline_of(green), ow=0.6, seed=k, rot=(k % 3 - 1) * 0.4)
        for j in range(3):
            c.circle(x - 6 + j * 6, y, 2.6, fill=shade(green, 0.15))
    for k in range(8):
        c.circle(50 + k * 7, 62 + (k % 2) * 3, 1, fill=WHITE)


def d119(c):
    d = Show(119, [125])
    bowl(c, d, top=64, rx=58, depth=46)
    rice_bed(c, 75, 62, 52, 9, 2)
    col = (232, 163, 61)
    for k in range(9):
        a = k * 0.7
        c.blob(75 + math.cos(a) * 26 * (k % 3) / 2, 58 + math.sin(a) * 5, 11, 5, col, outline=outline_of(col), ow=0.5,
               seed=k)
    c.blob(100, 56, 9, 5, (70, 150, 70), seed=2)
    c.circle(52, 58, 4, fill=(140, 190, 60))


def d120(c):
    box = (54, 40, 42)
    c.ellipse(75, 120, 66, 8, fill=(60, 40, 30, 70))
    c.rrect(8, 44, 142, 116, 6, fill=box, outline=outline_of(box), ow=1.5)
    c.rrect(12, 48, 138, 112, 4, fill=LANTERN)
    cells = [(14, 50, 74, 80), (76, 50, 136, 80), (14, 82, 74, 110), (76, 82, 136, 110)]
    for x0, y0, x1, y1 in cells:
        c.rrect(x0, y0, x1, y1, 2, fill=(40, 30, 32))
    d = Show(120, [101, 102, 105])
    for k, it in enumerate(d.solids[:2]):
        _nigiri(c, d, 30 + k * 26, 70, it, 11)
    draw_item(c, 104, 106, 65, 16)
    rice_bed(c, 44, 96, 24, 10, 3)
    c.circle(44, 94, 4, fill=(194, 24, 91))
    draw_item(c, 105, 106, 96, 15)
    _twinkles(c, [(18, 34), (132, 30)], 6)


def d121(c):
    glass = (220, 236, 244)
    c.ellipse(75, 122, 26, 5, fill=(60, 40, 30, 70))
    c.poly([(50, 40), (100, 40), (86, 104), (64, 104)], glass, outline=outline_of((150, 170, 180)), ow=1.4)
    for k, col in enumerate([(120, 170, 80), (252, 250, 240), (150, 190, 100), (120, 70, 40)]):
        y = 98 - k * 14
        c.poly([(66 - k * 3.2, y), (84 + k * 3.2, y), (86 + k * 3.6, y - 12), (64 - k * 3.6, y - 12)], col)
    c.rrect(70, 104, 80, 118, 2, fill=glass, outline=outline_of((150, 170, 180)), ow=1)
    c.circle(75, 34, 12, fill=(120, 170, 80), outline=outline_of((120, 170, 80)), ow=1.2)
    c.circle(86, 30, 6, fill=(214, 40, 50))


def d122(c):
    _round_plate(c, 75, 96, 62, 26, (236, 226, 204), WOOD_DARK)
    for k, col in enumerate([(250, 180, 196), (252, 250, 242), (150, 200, 120)]):
        x = 38 + k * 37
        c.ellipse(x, 82, 18, 15, fill=col, outline=outline_of(col), ow=1.3)
        c.ellipse(x - 6, 76, 5, 3, fill=(255, 255, 255, 170))


def d123(c):
    d = Show(123, [233])
    _glow(c, 75, 70, 64, (255, 220, 120))
    plate_geta(c, d)
    _nigiri(c, d, 75, 60, 233, 30)
    for k in range(7):
        px, py = 60 + k * 5, 44 + (k % 2) * 3
        c.poly([(px - 2.5, py), (px, py - 2.5), (px + 2.5, py + 1), (px, py + 2.5)], GOLD)
    _twinkles(c, [(20, 30), (130, 36), (40, 50)], 7)


# -- ingredients ----------------------------------------------------------------
def i201(c):
    body = (60, 76, 110)
    belly = (214, 220, 228)
    c.ellipse(75, 110, 66, 8, fill=(60, 40, 30, 70))
    c.blob(70, 74, 56, 26, body, outline=outline_of(body), ow=0.8, seed=4, wobble=0.04)
    c.push_clip(lambda m: m.blob(70, 74, 56, 26, (0, 0, 0), seed=4, wobble=0.04))
    c.ellipse(70, 96, 60, 16, fill=belly)
    c.pop_clip()
    c.poly([(118, 74), (146, 48), (140, 74), (146, 100)], body, outline=outline_of(body), ow=1.3)
    c.poly([(62, 50), (80, 30), (86, 52)], body, outline=outline_of(body), ow=1.2)
    c.poly([(60, 98), (72, 114), (80, 98)], body, outline=outline_of(body), ow=1.2)
    for k in range(5):
        c.poly([(92 + k * 5, 52), (95 + k * 5, 48), (97 + k * 5, 53)], GOLD)
    c.circle(30, 70, 6, fill=WHITE, outline=outline_of(WHITE), ow=1)
    c.circle(29, 70, 3, fill=INK)
    c.line(arc_pts(24, 82, 8, 4, 0, 90, 6), outline_of(body), 1.4)


def i202(c):
    box = (226, 190, 140)
    c.ellipse(75, 116, 62, 8, fill=(60, 40, 30, 70))
    c.rrect(12, 50, 138, 112, 4, fill=box, outline=outline_of(box), ow=1.5)
    c.rrect(18, 56, 132, 106, 2, fill=shade(box, -0.1))
    col = (232, 163, 61)
    for row in range(3):
        for k in range(6):
            x, y = 28 + k * 19, 66 + row * 15
            c.blob(x, y, 9, 6, col, outline=outline_of(col), ow=0.5, seed=row * 6 + k, wobble=0.15)
            c.line([(x - 5, y - 1), (x + 4, y - 2)], shade(col, 0.35), 1)


def i203(c):
    bask = (196, 150, 90)
    c.ellipse(75, 118, 60, 8, fill=(60, 40, 30, 70))
    c.poly(arc_pts(75, 74, 60, 40, 0, 180, 18), bask, outline=outline_of(bask), ow=1.5)
    for k in range(7):
        c.line([(22 + k * 16, 78), (28 + k * 14, 110)], shade(bask, -0.25), 1.2)
    for k in range(4):
        draw_item(c, 202, 40 + k * 23, 60 - (k % 2) * 6, 20)
    c.stroke([(20, 74), (75, 24), (130, 74)], bask, 4)


def i204(c):
    col = (141, 182, 0)
    c.ellipse(75, 118, 44, 6, fill=(60, 40, 30, 70))
    c.rrect(56, 56, 94, 114, 16, fill=(160, 190, 90), outline=outline_of((160, 190, 90)), ow=1.4)
    for k in range(6):
        c.line(arc_pts(75, 64 + k * 8, 18, 3, 10, 170, 8), shade((160, 190, 90), -0.25), 1.1)
    for a in (-120, -90, -60):
        ra = math.radians(a)
        c.stroke([(75, 58), (75 + math.cos(ra) * 30, 58 + math.sin(ra) * 34)], (90, 150, 60), 3)
        c.blob(75 + math.cos(ra) * 36, 58 + math.sin(ra) * 40, 14, 11, (100, 170, 70),
               outline=outline_of((100, 170, 70)), ow=0.6, seed=a)
    c.blob(112, 104, 14, 8, col, outline=outline_of(col), ow=0.6, seed=3)


def i205(c):
    draw_item(c, 209, 75, 74, 58)


def i206(c):
    tin = (200, 204, 212)
    c.ellipse(75, 104, 56, 14, fill=(60, 40, 30, 70))
    c.ellipse(75, 96, 54, 16, fill=shade(tin, -0.2), outline=outline_of(tin), ow=1.4)
    c.rrect(21, 80, 129, 96, 0, fill=tin)
    c.ellipse(75, 80, 54, 16, fill=(38, 50, 56), outline=outline_of(tin), ow=1.4)
    for k in range(40):
        a = k * 2.39996
        dd = math.sqrt(k / 40)
        c.circle(75 + math.cos(a) * dd * 46, 80 + math.sin(a) * dd * 12, 2.4, fill=(50, 60, 66))
        c.circle(75 + math.cos(a) * dd * 46 - 0.8, 80 + math.sin(a) * dd * 12 - 0.8, 0.8, fill=(160, 170, 180))
    c.ellipse(112, 46, 30, 9, fill=tin, outline=outline_of(tin), ow=1.3)
    c.ellipse(112, 46, 20, 5, fill=GOLD)


def i207(c):
    _round_plate(c, 75, 100, 52, 18, (250, 248, 240), WOOD_DARK)
    draw_item(c, 231, 75, 72, 40)


def i208(c):
    book = (196, 60, 50)
    c.ellipse(75, 116, 56, 7, fill=(60, 40, 30, 70))
    c.poly([(20, 60), (75, 70), (75, 112), (20, 102)], CREAM, outline=outline_of(CREAM), ow=1.3)
    c.poly([(130, 60), (75, 70), (75, 112), (130, 102)], CREAM, outline=outline_of(CREAM), ow=1.3)
    c.poly([(30, 64), (72, 72), (72, 104), (30, 96)], GOLD, outline=outline_of(GOLD), ow=1)
    c.poly([(14, 62), (20, 60), (20, 102), (14, 104)], book)
    _twinkles(c, [(50, 54), (110, 50), (100, 86)], 6)


def i209(c):
    shell = (201, 194, 181)
    c.ellipse(75, 112, 60, 8, fill=(60, 40, 30, 70))
    c.blob(75, 84, 56, 26, shell, outline=outline_of(shell), ow=0.8, seed=6, wobble=0.1)
    c.blob(75, 80, 44, 18, (236, 230, 222), outline=outline_of(shell), ow=0.6, seed=7, wobble=0.08)
    c.blob(75, 48, 50, 20, shade(shell, -0.1), outline=outline_of(shell), ow=0.8, seed=8, wobble=0.1)
    c.circle(80, 78, 10, fill=WHITE, outline=(200, 200, 210), ow=1)
    c.ellipse(76, 74, 3, 2, fill=(255, 255, 255))
    _twinkles(c, [(100, 66)], 6)


# -- tools ----------------------------------------------------------------------
def t301(c):
    _glow(c)
    blade = (214, 222, 232)
    c.poly([(40, 96), (138, 24), (144, 28), (136, 40), (50, 108)], blade, outline=outline_of(blade), ow=1.4)
    c.line([(48, 102), (138, 32)], WHITE, 1.6)
    for k in range(5):
        x = 64 + k * 14
        c.curve((x, 86 - k * 10), (x + 5, 80 - k * 10), (x + 10, 82 - k * 10), shade(blade, -0.25), 1.1)
    c.stroke([(8, 126), (44, 98)], (54, 40, 42), 10)
    c.rrect(38, 94, 52, 108, 3, fill=GOLD, outline=outline_of(GOLD), ow=1)


def t302(c):
    pan = (204, 118, 66)
    c.ellipse(70, 110, 56, 8, fill=(60, 40, 30, 70))
    c.stroke([(112, 76), (148, 50)], (150, 100, 60), 8)
    c.rrect(16, 56, 116, 104, 8, fill=shade(pan, -0.2), outline=outline_of(pan), ow=1.5)
    c.rrect(16, 50, 116, 96, 8, fill=pan, outline=outline_of(pan), ow=1.5)
    c.rrect(24, 56, 108, 90, 5, fill=shade(pan, -0.3))
    egg = (247, 209, 84)
    c.rrect(34, 62, 98, 84, 5, fill=egg, outline=outline_of(egg), ow=1.2)
    for k in range(3):
        c.line([(38, 68 + k * 6), (94, 68 + k * 6)], shade(egg, -0.2), 1.1)
    c.line([(24, 54), (64, 54)], (255, 220, 180, 180), 2)


def t303(c):
    wood = (232, 200, 150)
    band = (204, 118, 66)
    c.ellipse(75, 112, 66, 10, fill=(60, 40, 30, 70))
    c.poly([(8, 58), (142, 58), (134, 104), (16, 104)], wood, outline=outline_of(wood), ow=1.6)
    c.ellipse(75, 104, 59, 8, fill=wood, outline=outline_of(wood))
    for y in (70, 92):
        c.poly([(10, y - 3), (140, y - 3), (139, y + 3), (11, y + 3)], band)
    for x in range(22, 132, 14):
        c.line([(x, 62), (x - 1, 102)], shade(wood, -0.15), 1)
    c.ellipse(75, 58, 68, 16, fill=shade(wood, -0.2), outline=outline_of(wood), ow=1.6)
    rice_bed(c, 75, 56, 60, 12, 5)
    c.stroke([(96, 52), (130, 18)], (236, 214, 170), 6)
    c.ellipse(90, 56, 13, 7, fill=(236, 214, 170), outline=outline_of((236, 214, 170)))


def t304(c):
    pot = (96, 70, 60)
    c.ellipse(75, 118, 56, 8, fill=(60, 40, 30, 70))
    c.ellipse(75, 88, 58, 32, fill=pot, outline=outline_of(pot), ow=1.6)
    c.ellipse(75, 70, 54, 12, fill=shade(pot, -0.3), outline=outline_of(pot), ow=1.2)
    c.ellipse(75, 62, 50, 18, fill=(150, 110, 90), outline=outline_of(pot), ow=1.4)
    c.circle(75, 46, 8, fill=(150, 110, 90), outline=outline_of(pot), ow=1.3)
    for sx in (-1, 1):
        c.ellipse(75 + sx * 58, 86, 8, 6, fill=pot, outline=outline_of(pot), ow=1.2)
    c.line(arc_pts(75, 92, 46, 18, 20, 160, 16), (240, 230, 200), 2)
    for x in (52, 98):
        c.line([(x, 40), (x - 5, 26), (x + 3, 12)], (255, 255, 255, 180), 2.4)


def t305(c):
    _glow(c, 75, 70, 62)
    rest = (196, 60, 50)
    c.ellipse(75, 112, 56, 8, fill=(60, 40, 30, 70))
    c.rrect(92, 92, 130, 104, 6, fill=rest, outline=outline_of(rest), ow=1.3)
    for off in (-5, 5):
        c.poly([(14, 80 + off), (128, 92 + off - 2), (128, 96 + off), (14, 86 + off)], GOLD, outline=outline_of(GOLD),
               ow=1.2)
        c.line([(20, 82 + off), (80, 89 + off)], (255, 246, 200), 1.2)
    _twinkles(c, [(30, 52), (116, 56), (70, 40)], 7)


def t306(c):
    skin = (200, 206, 214)
    c.ellipse(75, 112, 50, 7, fill=(60, 40, 30, 70))
    c.rrect(34, 30, 116, 108, 12, fill=WOOD, outline=outline_of(WOOD), ow=1.5)
    c.rrect(42, 38, 108, 100, 8, fill=skin)
    for k in range(60):
        c.circle(46 + (k % 10) * 6.4, 42 + (k // 10) * 9.4, 1.2, fill=shade(skin, -0.25))
    c.stroke([(120, 92), (104, 60)], (160, 190, 90), 9)


def t307(c):
    wood = (222, 184, 130)
    c.ellipse(75, 114, 62, 8, fill=(60, 40, 30, 70))
    c.rrect(16, 66, 134, 108, 4, fill=wood, outline=outline_of(wood), ow=1.5)
    c.rrect(24, 72, 126, 100, 2, fill=RICE)
    c.rrect(24, 66, 126, 76, 2, fill=(143, 163, 173), outline=outline_of((143, 163, 173)), ow=1)
    c.rrect(20, 38, 130, 56, 4, fill=shade(wood, 0.1), outline=outline_of(wood), ow=1.4)
    c.rrect(60, 22, 90, 40, 4, fill=shade(wood, -0.1), outline=outline_of(wood), ow=1.3)


def t308(c):
    bowl_c = (60, 96, 80)
    c.ellipse(70, 116, 50, 7, fill=(60, 40, 30, 70))
    c.poly(arc_pts(62, 78, 50, 36, 0, 180, 18), bowl_c, outline=outline_of(bowl_c), ow=1.5)
    c.ellipse(62, 78, 50, 12, fill=(120, 170, 80), outline=outline_of(bowl_c), ow=1.3)
    c.ellipse(62, 78, 30, 6, fill=(160, 200, 110))
    whisk = (222, 200, 150)
    c.rrect(116, 24, 126, 60, 3, fill=whisk, outline=outline_of(whisk), ow=1.2)
    for k in range(7):
        c.line([(118 + k * 1.2, 60), (106 + k * 4, 96)], whisk, 1.4)
    c.ellipse(121, 96, 16, 6, fill=None, outline=outline_of(whisk), ow=1.1)


def t309(c):
    red = LANTERN
    c.line([(75, 4), (75, 22)], INK, 2)
    c.rrect(58, 18, 92, 28, 3, fill=(40, 36, 40))
    c.ellipse(75, 70, 46, 44, fill=red, outline=outline_of(red), ow=1.6)
    c.push_clip(lambda m: m.ellipse(75, 70, 46, 44, fill=(0, 0, 0)))
    for k in range(5):
        c.line([(75 - 46, 48 + k * 11), (75 + 46, 48 + k * 11)], shade(red, -0.2), 1.1)
    c.pop_clip()
    c.ellipse(75, 70, 20, 40, fill=None, outline=shade(red, -0.2), ow=1.1)
    c.rrect(58, 110, 92, 120, 3, fill=(40, 36, 40))
    for k in range(5):
        c.line([(64 + k * 5.5, 120), (64 + k * 5.5, 134)], GOLD, 1.6)
    c.ellipse(62, 56, 8, 14, fill=(255, 255, 255, 70))


DRAWERS = {}
for _id in list(range(101, 124)) + list(range(201, 210)) + list(range(301, 310)):
    _prefix = "d" if _id < 200 else ("i" if _id < 300 else "t")
    DRAWERS[_id] = globals()[_prefix + str(_id)]


def draw_entry(entry_id):
    c = Canvas(W, H, SS)
    DRAWERS[entry_id](c)
    return c.image()


def frames():
    return {"baike_img_public": {"baike_%d.png" % i: (lambda i=i: draw_entry(i)) for i in DRAWERS}}
