#!/usr/bin/env python3
"""Generates every armature file set of the game into DIR/gl/ and the review sheet
DIR/contact/armatures.png.

Each file set is defined below by its pictures (drawn with paint.py) and its
skeletons (bones with a setup pose, movements of keyed poses). After writing, every
set is read back, checked (armfmt.load_fileset) and posed for the review sheet.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import armfmt  # noqa: E402
from armfmt import Armature, FileSet, K  # noqa: E402
from paint import *  # noqa: E402,F401,F403
from paint import Pic, cloud, radial, ring, soft, sparkle, star5  # noqa: E402

# ============================================================ shared pictures


def flash(duration, start, steps):
    """Keys for a short event inside a longer loop: the bone rests in the first
    step's pose, runs the steps (offset, attrs) from `start`, then rests again."""
    rest = steps[0][1]
    keys = [K(0, **rest)] if start > 0 else []
    keys += [K(start + off, **attrs) for off, attrs in steps]
    if start + steps[-1][0] < duration:
        keys.append(K(duration, **rest))
    return keys


def sleeve(p, box):
    """The cook's indigo sleeve with a cream cuff."""
    x0, y0, x1, y1 = box
    p.rrect(box, 8, INDIGO)
    p.rrect((x0 + 2, y1 - 10, x1 - 2, y1), 4, CREAM, width=2)


def hand_down(pressing):
    """Right hand seen from above, two fingers pointing down to press the fish."""
    p = Pic(70, 112)
    sleeve(p, (12, 0, 58, 42))
    p.ellipse((10, 34, 60, 78), SKIN)
    reach = 26 if pressing else 34
    for fx in (19, 35):
        p.rrect((fx, 60, fx + 15, 60 + reach), 7, SKIN)
        p.ellipse((fx + 4, 60 + reach - 9, fx + 11, 60 + reach - 3), SKIN_D, outline=None)
    p.ellipse((44, 42, 64, 64), SKIN)  # thumb
    return p.done()


def hand_cup():
    """Left hand from the side, cupped under the rice."""
    p = Pic(112, 70)
    sleeve(p, (0, 10, 40, 56))
    p.ellipse((30, 14, 98, 62), SKIN)
    p.arc((40, 4, 110, 54), 300, 80, SKIN_D, width=3)
    p.ellipse((78, 8, 100, 30), SKIN)  # thumb tip
    return p.done()


def hand_flat(mirror=False):
    """A hand seen from above, pushing forward (for the rolling mat)."""
    p = Pic(64, 96)
    sleeve(p, (10, 56, 54, 96))
    p.ellipse((8, 20, 56, 66), SKIN)
    for i, fx in enumerate((8, 20, 32, 44)):
        p.rrect((fx, 4 + (i in (1, 2)) * -2 + 2, fx + 12, 40), 6, SKIN)
    img = p.done()
    return img.transpose(Image.FLIP_LEFT_RIGHT) if mirror else img


def rice_ball():
    p = Pic(92, 46)
    p.ellipse((2, 4, 90, 44), RICE)
    for i in range(14):
        x = 12 + (i * 23) % 68
        y = 14 + (i * 7) % 20
        p.ellipse((x, y, x + 6, y + 4), (232, 228, 214), outline=None)
    return p.done()


def salmon_slice(w=100, h=36):
    p = Pic(w, h)
    p.rrect((2, 2, w - 2, h - 2), h // 2 - 2, SALMON)
    for i in range(4):
        x = 18 + i * (w - 36) / 3
        p.line([(x, 7), (x + 10, h - 7)], SALMON_L + (255,), 3)
    return p.done()


# ============================================================ stations

def nigiri():
    """Station 1: a cook's hands pressing nigiri on a wooden geta board."""
    pics = {}
    p = Pic(230, 52)
    p.rrect((2, 2, 228, 30), 6, WOOD)
    p.line([(12, 12), (216, 12)], WOOD_L + (255,), 2)
    p.rrect((22, 28, 52, 50), 3, WOOD_D)
    p.rrect((178, 28, 208, 50), 3, WOOD_D)
    pics["geta"] = p.done()
    pics["rice"] = rice_ball()
    pics["fish"] = salmon_slice()
    pics["hand_open"] = hand_down(False)
    pics["hand_press"] = hand_down(True)
    pics["hand_cup"] = hand_cup()
    pics["grain"] = radial(10, 8, RICE, power=0.5)

    a = Armature("Wo_sou_shi")
    a.bone("geta", "geta", y=-52, z=0)
    a.bone("rice", "rice", y=-14, z=1)
    a.bone("fish", "fish", y=6, z=2)
    a.bone("handL", "hand_cup", x=-96, y=-12, z=3)
    a.bone("handR", "hand_open", x=18, y=66, z=4)
    a.bone("grain1", "grain", x=-40, y=-6, z=5, a=0)
    a.bone("grain2", "grain", x=44, y=-4, z=5, a=0)
    m = a.movement("press", 16, loop=True)
    m.track("handR", K(0, y=66, frame="hand_open"), K(4, y=34, frame="hand_press"), K(7, y=32),
            K(10, y=66, frame="hand_open"), K(16, y=66))
    m.track("rice", K(0, sx=1, sy=1), K(4, sx=1.08, sy=0.86), K(7, sx=1.08, sy=0.86), K(10, sx=1, sy=1))
    m.track("fish", K(0, y=6, sx=1, sy=1), K(4, y=-1, sx=1.07, sy=0.88), K(7, y=-1, sx=1.07, sy=0.88),
            K(10, y=6, sx=1, sy=1))
    m.track("handL", K(0, x=-96, r=0), K(4, x=-82, r=10), K(8, x=-84, r=8), K(12, x=-96, r=-3), K(16, x=-96, r=0))
    m.track("grain1", K(0, a=0), K(4, x=-40, y=-6, a=0), K(5, a=255), K(10, x=-62, y=6, a=0))
    m.track("grain2", K(0, a=0), K(4, x=44, y=-4, a=0), K(5, a=255), K(10, x=66, y=8, a=0))
    return FileSet("Wo_shou_si_0910", pics, {"Wo_shou_si_0910": [a]})


MAT_STYLES = {
    # level: (slat colour, slat shade, tie colour)
    1: ((206, 196, 120), (164, 150, 84), (120, 88, 50)),
    2: ((186, 146, 84), (140, 100, 52), RED),
    3: ((240, 200, 96), (200, 150, 50), INDIGO),
}


def mat_picture(level, stage):
    """The bamboo mat with nori and rice on it; stage 0 flat, 1 half rolled, 2 rolled."""
    slat, shade, tie = MAT_STYLES[level]
    p = Pic(236, 130)
    if stage == 0:
        p.rrect((4, 8, 232, 126), 6, slat)
        for y in range(16, 122, 9):
            p.line([(10, y), (226, y)], shade + (255,), 1.6)
        p.rrect((24, 22, 212, 112), 4, NORI)
        p.rrect((32, 34, 204, 104), 6, RICE, width=1.5)
        p.rrect((36, 60, 200, 76), 5, SALMON, width=1.5)
        for x in (40, 196):
            p.line([(x, 8), (x, 126)], tie + (255,), 3)
    else:
        top = 70 if stage == 1 else 22
        if stage == 1:  # the part still flat, nearest to us
            p.rrect((4, 70, 232, 126), 6, slat)
            for y in range(78, 122, 9):
                p.line([(10, y), (226, y)], shade + (255,), 1.6)
            p.rrect((24, 82, 212, 112), 4, NORI)
            p.rrect((32, 86, 204, 104), 6, RICE, width=1.5)
        # the roll, wrapped in the mat
        p.rrect((10, top - 22, 226, top + 24), 22, slat)
        for x in range(24, 220, 9):
            p.line([(x, top - 19), (x, top + 21)], shade + (255,), 1.4)
        for x in (40, 196):
            p.line([(x, top - 22), (x, top + 24)], tie + (255,), 3)
        if stage == 2:
            p.rrect((4, 48, 232, 126), 6, slat)
            for y in range(56, 122, 9):
                p.line([(10, y), (226, y)], shade + (255,), 1.6)
            # the finished roll's end, showing rice and salmon
            p.ellipse((94, 64, 142, 112), NORI)
            p.ellipse((99, 69, 137, 107), RICE, width=1.5)
            p.ellipse((110, 80, 126, 96), SALMON, width=1.5)
    return p.done()


def rolling_mat():
    """Station 2: a bamboo mat rolling maki, one skeleton file per kitchenware level."""
    pics = {}
    for lv in MAT_STYLES:
        for stage in range(3):
            pics[f"mat{lv}_{stage}"] = mat_picture(lv, stage)
    pics["handL"] = hand_flat(False)
    pics["handR"] = hand_flat(True)
    pics["shine"] = sparkle(26)
    skeletons = {}
    for lv in MAT_STYLES:
        d = {1: 24, 2: 20, 3: 16}[lv]  # better mats roll faster
        a = Armature(f"Part/juanshousidhlv_{lv}")
        a.bone("mat", f"mat{lv}_0", y=-10, z=0)
        a.bone("handL", "handL", x=-70, y=-60, z=2)
        a.bone("handR", "handR", x=70, y=-60, z=2)
        a.bone("shine", "shine", x=60, y=30, z=3, a=0)
        m = a.movement("roll", d, loop=True)
        q = d // 4
        m.track("mat", K(0, frame=f"mat{lv}_0", sy=1), K(q, frame=f"mat{lv}_1"), K(2 * q, frame=f"mat{lv}_2", sy=0.97),
                K(2 * q + 2, sy=1.0), K(3 * q, frame=f"mat{lv}_1"), K(d, frame=f"mat{lv}_0"))
        for side, sx in (("handL", -70), ("handR", 70)):
            lean = -6 if side == "handL" else 6
            m.track(side, K(0, x=sx, y=-62, r=0), K(q, y=-22, r=lean), K(2 * q, x=sx * 0.95, y=6, r=0),
                    K(3 * q, y=-22, r=-lean), K(d, x=sx, y=-62, r=0))
        m.track("shine", K(0, a=0, sx=0.3, sy=0.3), K(2 * q, a=0, sx=0.3, sy=0.3), K(2 * q + 2, a=255, sx=1, sy=1, r=45),
                K(3 * q, a=0, sx=0.4, sy=0.4, r=90))
        skeletons[f"juanshousi_dh_lv{lv}"] = [a]
    return FileSet("juanshousi_dh", pics, skeletons)


def frying_pan():
    """Station 3: a pan frying over a gas flame, the food tossed now and then."""
    pics = {}
    p = Pic(220, 46)
    p.rrect((10, 4, 210, 26), 8, INDIGO)
    p.rrect((30, 24, 60, 44), 3, INDIGO_L)
    p.rrect((160, 24, 190, 44), 3, INDIGO_L)
    pics["stove"] = p.done()
    for i in range(3):
        p = Pic(170, 56)
        for j in range(6):
            x = 14 + j * 26
            hgt = 30 + ((i + j) % 3) * 9
            p.poly([(x, 54), (x + 11, 54 - hgt), (x + 22, 54)], FLAME_O + (255,), outline=None)
            p.poly([(x + 5, 54), (x + 11, 54 - hgt * 0.55), (x + 17, 54)], FLAME_Y + (255,), outline=None)
        pics[f"flame{i + 1}"] = soft(p.done(), 0.6)
    p = Pic(290, 62)
    p.ellipse((6, 6, 196, 34), (70, 70, 78))               # rim seen from above
    p.ellipse((16, 10, 186, 30), (40, 40, 46), outline=None)
    p.rrect((14, 20, 188, 56), 14, (58, 58, 66))            # body
    p.rrect((190, 20, 288, 36), 7, WOOD)                    # handle
    p.rrect((184, 22, 200, 34), 3, STEEL_D)
    pics["pan"] = p.done()
    p = Pic(76, 36)
    p.rrect((3, 3, 73, 33), 14, GOLD)
    p.line([(14, 14), (60, 14)], (255, 236, 150, 255), 3)
    p.line([(20, 24), (54, 24)], (214, 150, 40, 255), 2)
    pics["food"] = p.done()
    pics["drop"] = radial(12, 12, (255, 240, 180), power=0.8)
    pics["steam"] = cloud(60, 50, 7)

    a = Armature("jianguodonghua1SA")
    a.bone("stove", "stove", y=-66, z=0)
    a.bone("flame", "flame1", y=-42, z=1)
    a.bone("pan", "pan", x=40, y=-12, z=3)
    a.bone("food", "food", x=-14, y=0, z=4)
    a.bone("drop1", "drop", x=-60, y=10, z=5, a=0)
    a.bone("drop2", "drop", x=30, y=10, z=5, a=0)
    a.bone("steam", "steam", x=-30, y=40, z=6, a=0)
    m = a.movement("fry", 24, loop=True)
    m.track("flame", K(0, frame="flame1", sy=1), K(4, frame="flame2", sy=1.1), K(8, frame="flame3", sy=0.95),
            K(12, frame="flame1", sy=1.08), K(16, frame="flame2", sy=0.96), K(20, frame="flame3", sy=1.05),
            K(24, frame="flame1", sy=1))
    m.track("pan", K(0, y=-12, r=0), K(5, y=-6, r=-5), K(8, y=-18, r=4), K(12, y=-12, r=0), K(24, y=-12, r=0))
    m.track("food", K(0, y=0, r=0), K(6, y=6, r=10), K(10, y=70, r=180), K(14, y=0, r=360), K(16, y=4, sy=0.85),
            K(18, y=0, sy=1), K(24, r=360))
    m.track("drop1", K(0, a=0, x=-40, y=8), K(14, a=0, x=-40, y=8), K(15, a=255), K(20, x=-92, y=46), K(23, x=-104, y=28, a=0))
    m.track("drop2", K(0, a=0, x=20, y=8), K(14, a=0, x=20, y=8), K(15, a=255), K(20, x=60, y=52), K(23, x=74, y=30, a=0))
    m.track("steam", K(0, a=0, x=-30, y=24, sx=0.6, sy=0.6), K(10, a=200, x=-38, y=64, sx=1, sy=1),
            K(24, a=0, x=-50, y=104, sx=1.4, sy=1.4))
    return FileSet("Jjianguodonghua1s", pics, {"Jjianguodonghua1s": [a]})


def skewer(done):
    p = Pic(196, 34)
    p.line([(4, 17), (192, 17)], WOOD_L + (255,), 4)
    col, dark = (CHICKEN_D, (150, 84, 40)) if done else (CHICKEN, CHICKEN_D)
    for i in range(4):
        x = 30 + i * 36
        p.rrect((x, 3, x + 30, 31), 10, col)
        p.line([(x + 6, 12), (x + 24, 12)], dark + (255,), 2.5)
        if done:
            p.line([(x + 6, 22), (x + 24, 22)], dark + (255,), 2.5)
    return p.done()


def grill():
    """Station 4: yakitori turning on a clay charcoal grill, smoke and sparks rising."""
    pics = {}
    p = Pic(250, 100)
    p.rrect((4, 4, 246, 96), 12, CLAY)
    p.rrect((4, 4, 246, 22), 8, (196, 150, 104))
    for x in (40, 100, 160):
        p.rrect((x, 50, x + 46, 78), 6, (120, 80, 56))
        p.rrect((x + 6, 56, x + 40, 72), 4, EMBER)
    p.line([(14, 34), (236, 34)], RED + (255,), 4)
    pics["konro"] = p.done()
    for i in range(2):
        p = Pic(212, 30)
        for j in range(9):
            x = 6 + j * 22
            glow = EMBER if (i + j) % 2 else FLAME_O
            p.ellipse((x, 4 + (j % 2) * 4, x + 24, 28), COAL)
            p.ellipse((x + 6, 10 + (j % 2) * 4, x + 16, 20 + (j % 2) * 2), glow, outline=None)
        pics[f"coals{i + 1}"] = p.done()
    p = Pic(232, 16)
    p.rrect((2, 4, 230, 12), 4, STEEL_D, width=1.5)
    for x in range(14, 222, 16):
        p.line([(x, 2), (x, 14)], STEEL + (255,), 2)
    pics["grid"] = p.done()
    pics["skewer_raw"] = skewer(False)
    pics["skewer_done"] = skewer(True)
    pics["smoke"] = cloud(62, 52, 11)
    pics["spark"] = radial(10, 10, (255, 200, 90), power=0.7)

    a = Armature("kaoludonghuaA")
    a.bone("konro", "konro", y=-58, z=0)
    a.bone("coals", "coals1", y=-4, z=1)
    a.bone("grid", "grid", y=14, z=2)
    a.bone("skewer1", "skewer_raw", x=-4, y=26, z=3)
    a.bone("skewer2", "skewer_raw", x=6, y=44, z=3)
    a.bone("smoke1", "smoke", x=-50, y=60, z=5, a=0)
    a.bone("smoke2", "smoke", x=40, y=60, z=5, a=0)
    a.bone("spark1", "spark", x=-20, y=20, z=6, a=0)
    a.bone("spark2", "spark", x=50, y=20, z=6, a=0)
    m = a.movement("grill", 24, loop=True)
    m.track("coals", K(0, frame="coals1"), K(6, frame="coals2"), K(12, frame="coals1"), K(18, frame="coals2"))
    m.track("skewer1", K(0, sy=1, frame="skewer_raw"), K(4, sy=0.1), K(5, frame="skewer_done"), K(9, sy=1),
            K(16, sy=1), K(20, sy=0.1), K(21, frame="skewer_raw"), K(24, sy=1))
    m.track("skewer2", K(0, sy=1, frame="skewer_done"), K(8, sy=1), K(12, sy=0.1), K(13, frame="skewer_raw"),
            K(17, sy=1), K(20, sy=1), K(22, sy=0.4), K(23, frame="skewer_done"), K(24, sy=1))
    m.track("smoke1", K(0, a=0, y=40, sx=0.5, sy=0.5), K(8, a=220, y=70, sx=0.9, sy=0.9),
            K(24, a=0, x=-66, y=120, sx=1.4, sy=1.4))
    m.track("smoke2", K(0, a=120, x=46, y=90, sx=1.1, sy=1.1), K(10, a=0, x=52, y=118, sx=1.4, sy=1.4),
            K(12, a=0, x=40, y=40, sx=0.5, sy=0.5), K(24, a=120, x=46, y=90, sx=1.1, sy=1.1))
    m.track("spark1", K(0, a=0, y=20), K(3, a=255), K(12, x=-30, y=84, a=0), K(24, a=0))
    m.track("spark2", K(0, a=0, y=20), K(12, a=0, y=20), K(14, a=255), K(22, x=60, y=90, a=0))
    return FileSet("Kaojiadonghua", pics, {"Kaojiadonghua": [a]})


def knife():
    """Station 5: a yanagiba knife slicing a block of salmon on a cutting board."""
    pics = {}
    p = Pic(250, 60)
    p.rrect((4, 4, 246, 44), 10, WOOD_L)
    p.rrect((4, 30, 246, 56), 8, WOOD)
    p.line([(20, 16), (230, 16)], (240, 200, 150, 255), 2)
    pics["board"] = p.done()
    p = Pic(116, 50)
    p.rrect((2, 2, 114, 48), 10, SALMON)
    for i in range(5):
        x = 14 + i * 20
        p.line([(x, 8), (x + 12, 42)], SALMON_L + (255,), 3)
    pics["block"] = p.done()
    pics["slice"] = salmon_slice(30, 46).rotate(0)
    p = Pic(214, 40)
    p.poly([(4, 24), (30, 8), (146, 8), (146, 30), (20, 30)], STEEL, width=2)
    p.line([(30, 12), (140, 12)], WHITE + (255,), 2)
    p.rrect((144, 6, 160, 34), 3, INDIGO)
    p.rrect((158, 10, 212, 30), 7, WOOD)
    pics["knife"] = p.done()
    p = Pic(86, 80)
    sleeve(p, (0, 0, 40, 40))
    p.ellipse((20, 24, 76, 74), SKIN)
    for fy in (30, 44, 58):
        p.rrect((56, fy, 84, fy + 12), 6, SKIN)
    pics["hand"] = p.done()
    pics["glint"] = sparkle(24)

    a = Armature("SoushidaodonghuaA")
    a.bone("board", "board", y=-44, z=0)
    a.bone("block", "block", x=-40, y=-6, z=1)
    a.bone("slice1", "slice", x=30, y=-6, z=2, a=0)
    a.bone("slice2", "slice", x=30, y=-6, z=2, a=0)
    a.bone("hand", "hand", x=-96, y=22, z=3)
    a.bone("knifeJoint", "", x=120, y=40, z=4)
    a.bone("knife", "knife", parent="knifeJoint", x=-80, y=0, z=4)
    a.bone("glint", "glint", x=20, y=50, z=5, a=0)
    m = a.movement("cut", 12, loop=True)  # two cuts every half second, in step with its sound
    m.track("knifeJoint", K(0, y=54, r=18), K(3, y=26, r=0), K(6, y=54, r=18), K(9, y=26, r=0), K(12, y=54, r=18))
    m.track("slice1", K(0, a=0, x=24, y=-6, r=0), K(3, a=0), K(4, a=255, x=28), K(8, x=56, y=-8, r=14),
            K(11, x=66, y=-10, r=18, a=0), K(12, a=0))
    m.track("slice2", K(0, a=255, x=48, y=-7, r=8), K(2, x=66, y=-10, r=18, a=0), K(9, a=0, x=24, y=-6, r=0),
            K(10, a=255, x=28), K(12, x=48, y=-7, r=8))
    m.track("hand", K(0, y=22), K(3, y=16), K(6, y=22), K(9, y=16), K(12, y=22))
    m.track("block", K(0, sy=1), K(3, sy=0.96), K(6, sy=1), K(9, sy=0.96), K(12, sy=1))
    m.track("glint", K(0, a=0, sx=0.4, sy=0.4), K(1, a=255, sx=1, sy=1), K(3, a=0, sx=0.4, sy=0.4, r=45))
    return FileSet("Soushidaodonghua", pics, {"Soushidaodonghua": [a]})


def oven():
    """Station 6: an oven baking, its window glowing, the timer dial turning."""
    pics = {}
    p = Pic(250, 214)
    p.rrect((4, 20, 246, 210), 14, RED)
    p.rrect((4, 4, 246, 40), 10, CREAM)
    p.rrect((40, 60, 210, 170), 12, None, outline=RED_D, width=10)  # window frame
    p.rrect((52, 178, 198, 190), 5, CREAM, width=2)             # door handle
    for x in (24, 226):
        p.ellipse((x - 10, 196, x + 10, 214), INDIGO)
    img = p.done()
    # cut the window out so the glow and the food behind show through
    hole = Image.new("L", img.size, 0)
    ImageDraw.Draw(hole).rounded_rectangle((46, 66, 204, 164), 8, fill=255)
    alpha = img.getchannel("A")
    alpha.paste(0, mask=hole)
    img.putalpha(alpha)
    pics["oven"] = img
    for i, (c, pk) in enumerate((((255, 150, 50), 220), ((255, 190, 80), 255))):
        g = Image.new("RGBA", (164, 104), (70, 30, 20, 255))
        g.alpha_composite(radial(164, 104, c, power=1.0 + 0.4 * i, peak=pk), (0, 0))
        pics[f"glow{i + 1}"] = g
    p = Pic(120, 44)
    p.rrect((2, 30, 118, 42), 4, STEEL_D)
    for x in (10, 62):
        p.rrect((x, 6, x + 48, 34), 12, GOLD)
        p.line([(x + 10, 16), (x + 38, 16)], (255, 236, 160, 255), 3)
    pics["food"] = p.done()
    p = Pic(34, 34)
    p.ellipse((2, 2, 32, 32), CREAM)
    p.line([(17, 17), (17, 6)], INDIGO + (255,), 3)
    pics["dial"] = p.done()
    p = Pic(22, 54)
    p.line([(11, 52), (5, 40), (15, 28), (6, 16), (12, 3)], (255, 255, 255, 200), 3)
    pics["heat"] = soft(p.done(), 0.6)
    for i, c in enumerate(((90, 200, 90), (255, 90, 60))):
        p = Pic(16, 16)
        p.ellipse((2, 2, 14, 14), c)
        pics[f"lamp{i + 1}"] = p.done()

    a = Armature("Part/kaoxiang")
    a.bone("glow", "glow1", y=-8, z=0)
    a.bone("food", "food", y=-26, z=1)
    a.bone("oven", "oven", z=2)
    a.bone("dial", "dial", x=-90, y=86, z=3)
    a.bone("lamp", "lamp1", x=90, y=86, z=3)
    for i, x in enumerate((-50, 0, 50)):
        a.bone(f"heat{i + 1}", "heat", x=x, y=60, z=4, a=0)
    m = a.movement("bake", 24, loop=True)
    m.track("glow", K(0, frame="glow1", a=255), K(6, frame="glow2", a=230), K(12, frame="glow1", a=255),
            K(18, frame="glow2", a=230), K(24, frame="glow1", a=255))
    m.track("food", K(0, sy=1, y=-26), K(12, sy=1.12, y=-24), K(24, sy=1, y=-26))
    m.track("dial", K(0, r=0), K(24, r=360))
    m.track("lamp", K(0, frame="lamp1"), K(12, frame="lamp2"))
    for i in range(3):
        s = i * 5
        keys = [K(0, a=0, y=116)] if s else []
        keys += [K(s, a=0, y=116), K(s + 6, a=230, y=130), K(s + 13, a=0, y=150)]
        if s + 13 < 24:
            keys.append(K(24, a=0, y=116))
        m.track(f"heat{i + 1}", *keys)
    return FileSet("KXdonghua2", pics, {"KXdonghua2": [a]})


# ============================================================ effects and badges

def smoke_puff():
    """A puff of white smoke that bursts out and fades (plays once)."""
    pics = {"puff_a": cloud(96, 74, 21), "puff_b": cloud(110, 84, 22, (250, 248, 244), (226, 220, 212)),
            "spark": sparkle(28)}
    a = Armature("yanwudonghua")
    spots = [(-110, 14), (-56, 40), (0, 52), (56, 40), (110, 14), (-60, -6), (60, -6)]
    for i, (x, y) in enumerate(spots):
        a.bone(f"puff{i + 1}", "puff_a", x=x, y=y, z=i % 3)
    a.bone("spark1", "spark", x=-70, y=70, z=4, a=0)
    a.bone("spark2", "spark", x=80, y=64, z=4, a=0)
    m = a.movement("puff", 18, loop=False)
    for i, (x, y) in enumerate(spots):
        d = i % 3
        m.track(f"puff{i + 1}", K(0, x=x * 0.2, y=y * 0.2, sx=0.3, sy=0.3, a=0, frame="puff_a"),
                K(4 + d, x=x, y=y, sx=1, sy=1, a=255), K(9 + d, frame="puff_b", sx=1.15, sy=1.1),
                K(18, x=x * 1.3, y=y * 1.3 + 24, sx=1.4, sy=1.35, a=0))
    m.track("spark1", K(0, a=0, sx=0.2, sy=0.2), K(5, a=255, sx=1, sy=1, r=45), K(11, a=0, sx=0.3, sy=0.3, r=90))
    m.track("spark2", K(0, a=0, sx=0.2, sy=0.2), K(7, a=255, sx=1, sy=1, r=-45), K(13, a=0, sx=0.3, sy=0.3, r=-90))
    return FileSet("Yyanwudonghua_1007new", pics, {"Yyanwudonghua_1007new": [a]})


def new_badge():
    """A red "new!" badge that bounces and squashes."""
    pics = {}
    p = Pic(108, 64)
    pts = []
    for i in range(24):
        ang = i * math.pi / 12
        rad = 1.0 if i % 2 == 0 else 0.86
        pts.append((54 + 50 * rad * math.cos(ang), 32 + 29 * rad * math.sin(ang)))
    p.poly(pts, RED, outline=(255, 214, 90), width=3)
    pics["badge"] = p.done()
    p = Pic(92, 42)
    p.text((46, 20), "new!", 26, WHITE, stroke=2.5, stroke_fill=RED_D)
    pics["word"] = p.done()
    pics["shine"] = sparkle(22)
    a = Armature("new!")
    a.bone("badge", "badge", z=0)
    a.bone("word", "word", parent="badge", y=1, z=1)
    a.bone("shine", "shine", x=38, y=20, z=2, a=0)
    m = a.movement("bounce", 20, loop=True)
    m.track("badge", K(0, y=0, sx=1, sy=1, r=0), K(5, y=14, sx=0.96, sy=1.05, r=-6), K(10, y=0, sx=1.14, sy=0.86, r=0),
            K(12, sx=0.95, sy=1.06), K(14, sx=1, sy=1, r=3), K(20, y=0, r=0))
    m.track("shine", K(0, a=0, sx=0.3, sy=0.3), K(10, a=0, sx=0.3, sy=0.3), K(13, a=255, sx=1, sy=1, r=45),
            K(17, a=0, sx=0.3, sy=0.3, r=90))
    return FileSet("New donghua_1007", pics, {"New donghua_1007": [a]})


def pointing_hand(pressed):
    """A hand pointing up-left; the fingertip is at pixel (12, 10)."""
    p = Pic(96, 118)
    reach = 10 if pressed else 0
    p.rrect((48, 74, 94, 116), 10, INDIGO)
    p.rrect((50, 74, 92, 84), 4, CREAM, width=2)
    p.ellipse((34, 40, 88, 88), SKIN)
    for fx, fy in ((66, 36), (74, 46)):
        p.ellipse((fx, fy, fx + 20, fy + 22), SKIN)
    # index finger, drawn as a rounded bar from the palm to the tip
    tip = (12 + reach, 10 + reach)
    p.line([(50, 58), tip], OUTLINE + (255,), 21)
    p.line([(50, 58), tip], SKIN + (255,), 16)
    p.ellipse((tip[0] - 3, tip[1] - 3, tip[0] + 7, tip[1] + 7), (255, 232, 214), outline=None)
    return p.done()


def guide_finger():
    """The tutorial's finger, tapping the point the armature stands on."""
    pics = {"hand": pointing_hand(False), "hand_press": pointing_hand(True)}
    img, _ = ring(70, 28, 4, WHITE, glow=4)
    pics["ripple"] = img
    # picture centre (48, 59) lies (36, -49) from the fingertip at (12, 10)
    tip_dx, tip_dy = 48 - 12, -(59 - 10)
    a = Armature("yindaodonghua")
    a.bone("ripple", "ripple", z=0, a=0)
    a.bone("hand", "hand", x=tip_dx + 16, y=tip_dy - 16, z=1)
    m = a.movement("tap", 24, loop=True)
    m.track("hand", K(0, x=tip_dx + 16, y=tip_dy - 16, frame="hand"), K(8, x=tip_dx, y=tip_dy, frame="hand_press"),
            K(12, x=tip_dx, y=tip_dy), K(14, frame="hand"), K(20, x=tip_dx + 16, y=tip_dy - 16), K(24))
    m.track("ripple", K(0, a=0, sx=0.3, sy=0.3), K(8, a=0, sx=0.3, sy=0.3), K(9, a=240, sx=0.45, sy=0.45),
            K(20, a=0, sx=1.5, sy=1.5), K(24, a=0))
    return FileSet("yindaodonghua", pics, {"yindaodonghua": [a]})


def rays(size, count, color, peak=170):
    p = Image.new("RGBA", (size * 2, size * 2), (0, 0, 0, 0))
    d = ImageDraw.Draw(p)
    c = size
    for i in range(count):
        ang = i * 2 * math.pi / count
        w = math.pi / count * 0.45
        pts = [(c, c)] + [(c + c * math.cos(ang + s), c + c * math.sin(ang + s)) for s in (-w, w)]
        d.polygon(pts, fill=color + (peak,))
    img = p.resize((size, size), Image.LANCZOS)
    fade = radial(size, size, (0, 0, 0), power=1.0, peak=255).getchannel("A")
    alpha = Image.composite(img.getchannel("A"), Image.new("L", img.size, 0), fade)
    img.putalpha(alpha)
    return soft(img, 1.5)


def glow():
    """A soft golden glow with slowly turning rays and twinkles."""
    pics = {"glow": radial(190, 190, (255, 236, 150), power=1.8, peak=230),
            "rays": rays(230, 12, (255, 246, 190)), "twinkle": sparkle(40)}
    a = Armature("shanguang")
    a.bone("rays", "rays", z=0)
    a.bone("glow", "glow", z=1)
    for i, (x, y) in enumerate(((-62, 48), (66, 30), (10, -70))):
        a.bone(f"twinkle{i + 1}", "twinkle", x=x, y=y, z=2, a=0)
    m = a.movement("glow", 36, loop=True)
    m.track("rays", K(0, r=0), K(36, r=30))  # 12 rays: a 30 degree turn lands on the start
    m.track("glow", K(0, sx=0.92, sy=0.92, a=200), K(18, sx=1.05, sy=1.05, a=255), K(36, sx=0.92, sy=0.92, a=200))
    for i in range(3):
        m.track(f"twinkle{i + 1}", *flash(36, i * 11, [(0, dict(a=0, sx=0.2, sy=0.2, r=0)),
                                                    (6, dict(a=255, sx=1, sy=1, r=45)),
                                                    (12, dict(a=0, sx=0.2, sy=0.2, r=90))]))
    return FileSet("Shanguangdonghua_1007", pics, {"Shanguangdonghua_1007": [a]})


def light_ring():
    """A glowing ring of light turning, with a bright flare running round it."""
    img, d = ring(220, 92, 5, (255, 240, 170), glow=8)
    # a brighter arc makes the turning visible
    arc = Image.new("L", img.size, 0)
    ImageDraw.Draw(arc).pieslice((0, 0, 219, 219), -30, 60, fill=255)
    bright, _ = ring(220, 92, 8, (255, 255, 230), glow=10)
    img.paste(bright, (0, 0), Image.composite(bright.getchannel("A"), Image.new("L", img.size, 0), arc))
    dashed, _ = ring(240, 108, 3, (255, 220, 120), glow=3, peak=200)
    mask = Image.new("L", dashed.size, 0)
    dm = ImageDraw.Draw(mask)
    for i in range(16):
        dm.pieslice((0, 0, 239, 239), i * 22.5, i * 22.5 + 12, fill=255)
    dashed.putalpha(Image.composite(dashed.getchannel("A"), Image.new("L", dashed.size, 0), mask))
    pics = {"ring": img, "dashes": dashed, "flare": sparkle(34)}
    a = Armature("guangxiaodonghua")
    a.bone("dashes", "dashes", z=0)
    a.bone("ring", "ring", z=1)
    a.bone("orbit", "", z=2)
    a.bone("flare", "flare", parent="orbit", x=92, y=0, z=2)
    m = a.movement("spin", 48, loop=True)
    m.track("ring", K(0, r=0, a=230), K(24, r=180, a=255), K(48, r=360, a=230))
    m.track("dashes", K(0, r=0, sx=1, sy=1), K(24, r=-90, sx=1.04, sy=1.04), K(48, r=-180, sx=1, sy=1))
    m.track("orbit", K(0, r=0), K(48, r=360))
    m.track("flare", K(0, sx=1, sy=1), K(12, sx=0.6, sy=0.6), K(24, sx=1, sy=1), K(36, sx=0.6, sy=0.6), K(48, sx=1, sy=1))
    return FileSet("Guangquan_1008", pics, {"Guangquan_1008": [a]})


def shine():
    """Twinkles flashing in turn around a centre, two or three lit at any time."""
    pics = {"big": sparkle(60, (255, 224, 110)), "small": sparkle(30, (255, 246, 200))}
    spots = [(-80, 50, "big"), (70, 70, "small"), (90, -30, "big"), (-20, -86, "small"), (-96, -40, "small"),
             (10, 94, "big"), (40, 10, "small"), (-40, -10, "small")]
    a = Armature("shanliang")
    for i, (x, y, pic) in enumerate(spots):
        a.bone(f"s{i + 1}", pic, x=x, y=y, z=i, a=0)
    m = a.movement("shine", 36, loop=True)
    for i in range(len(spots)):
        m.track(f"s{i + 1}", *flash(36, (i * 5) % 22, [(0, dict(a=0, sx=0.1, sy=0.1, r=0)),
                                                       (7, dict(a=255, sx=1.1, sy=1.1, r=45)),
                                                       (14, dict(a=0, sx=0.1, sy=0.1, r=90))]))
    return FileSet("Shanliang_1008", pics, {"Shanliang_1008": [a]})


def gift_pictures(scale):
    def S(v):
        return v * scale

    pics = {}
    w = int(S(104))
    p = Pic(int(S(124)), int(S(26)))
    p.ellipse((2, 2, S(122), S(24)), (0, 0, 0, 70), outline=None)
    pics["shadow"] = soft(p.done(), 2 * scale)
    for state in ("closed", "open"):
        p = Pic(w, int(S(76)))
        p.rrect((2, 2, w - 2, S(74)), S(8), RED)
        p.rrect((w / 2 - S(10), 2, w / 2 + S(10), S(74)), 2, INDIGO, width=2)
        if state == "open":
            p.rrect((S(6), 2, w - S(6), S(16)), S(4), (255, 236, 150), outline=None)
        pics[f"box_{state}"] = p.done()
    p = Pic(int(S(116)), int(S(58)))
    p.rrect((2, S(26), S(114), S(56)), S(7), RED_D)
    p.rrect((S(48), S(26), S(68), S(56)), 2, INDIGO, width=2)
    p.ellipse((S(24), S(2), S(58), S(32)), INDIGO_L)
    p.ellipse((S(58), S(2), S(92), S(32)), INDIGO_L)
    p.ellipse((S(48), S(12), S(68), S(32)), INDIGO)
    pics["lid"] = p.done()
    pics["light"] = radial(int(S(130)), int(S(130)), (255, 240, 160), power=1.5, peak=230)
    pics["star"] = star5(int(S(28)))
    return pics


def gift_box():
    """A gift box that shakes, pops its lid, lets out light and stars, then closes."""
    pics = gift_pictures(1.0)
    a = Armature("hezidonghua_1015")
    a.bone("shadow", "shadow", y=-46, z=0)
    a.bone("box", "box_closed", y=-10, z=1)
    a.bone("light", "light", y=40, z=2, a=0)
    a.bone("lid", "lid", y=36, z=3)
    for i in range(3):
        a.bone(f"star{i + 1}", "star", y=30, z=4, a=0)
    m = a.movement("open", 40, loop=True)
    shake = [0, -6, 6, -5, 5, -3, 0]
    m.track("box", *[K(2 * i, r=v) for i, v in enumerate(shake)],
            K(18, frame="box_open"), K(32, frame="box_closed", sx=1, sy=1), K(34, sx=1.07, sy=0.93), K(36, sx=1, sy=1))
    m.track("lid", *[K(2 * i, r=v, y=36 + (3 if i == 4 else 0)) for i, v in enumerate(shake)],
            K(14, y=36, r=0), K(18, y=84, r=-18), K(28, y=80, r=-14), K(32, y=36, r=0))
    m.track("light", K(0, a=0), K(16, a=0, sx=0.6, sy=0.6), K(20, a=255, sx=1.1, sy=1.1), K(30, a=160), K(33, a=0))
    for i, (x, y) in enumerate(((-54, 104), (6, 124), (58, 98))):
        m.track(f"star{i + 1}", K(0, a=0, x=0, y=30, sx=0.3, sy=0.3), K(18, a=0, x=0, y=30, sx=0.3, sy=0.3, r=0),
                K(20, a=255), K(28, x=x, y=y, sx=1, sy=1, r=144), K(32, a=0))
    return FileSet("hezidonghua_1015", pics, {"hezidonghua_1015": [a]})


def small_gift_box():
    """The recipe menu's small gift box on a new dish: it hops, shakes and twinkles."""
    pics = gift_pictures(0.62)
    pics["twinkle"] = sparkle(26)
    a = Armature("hezidonghua5x_1015_xiao")
    a.bone("shadow", "shadow", y=8, z=0)
    a.bone("box", "box_closed", y=30, z=1)
    a.bone("lid", "lid", y=58, z=2)
    a.bone("twinkle", "twinkle", x=30, y=74, z=3, a=0)
    m = a.movement("hop", 30, loop=True)
    m.track("box", K(0, y=30, sx=1, sy=1), K(4, y=30, sx=1.08, sy=0.9), K(9, y=42, sx=0.95, sy=1.06),
            K(14, y=30, sx=1.08, sy=0.92), K(17, sx=1, sy=1, r=0), K(20, r=-5), K(23, r=5), K(26, r=0), K(30, y=30))
    m.track("lid", K(0, y=58, r=0), K(4, y=55), K(9, y=74, r=-8), K(14, y=58, r=0), K(20, r=-5), K(23, r=5),
            K(26, r=0), K(30, y=58))
    m.track("shadow", K(0, sx=1, sy=1, a=255), K(9, sx=0.8, sy=0.8, a=160), K(14, sx=1, sy=1, a=255))
    m.track("twinkle", K(0, a=0, sx=0.2, sy=0.2), K(9, a=0, sx=0.2, sy=0.2), K(12, a=255, sx=1, sy=1, r=45),
            K(17, a=0, sx=0.2, sy=0.2, r=90))
    return FileSet("Shoushihezixiao_1109", pics, {"Shoushihezixiao_1109": [a]})


FILESETS = [nigiri, rolling_mat, frying_pan, grill, knife, oven, smoke_puff, new_badge, guide_finger, glow,
            light_ring, shine, gift_box, small_gift_box]

# Where the shift shows each station animation (design points) and the bench around it.
STATION_PLACES = {"Wo_sou_shi": (335, 347), "Part/juanshousidhlv_1": (343, 375), "jianguodonghua1SA": (335, 347),
                  "kaoludonghuaA": (344, 421), "SoushidaodonghuaA": (358, 324), "Part/kaoxiang": (344, 352)}
# Light effects are shown over a dark backdrop in the game; the sheet does the same.
DARK_CELLS = {"shanguang", "guangxiaodonghua", "shanliang", "yanwudonghua"}
BENCH_PLACES = [(259, 414), (339, 414), (419, 414), (259, 336), (339, 336), (419, 336)]


# ============================================================ review sheet

def contact_sheet(out, loaded):
    label_font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13)
    cell_w, cell_h, poses = 230, 210, 4
    entries = [(name, frames, arm) for frames, arms in loaded for name, arm in arms.items()]
    cols = 2
    rows = (len(entries) + cols - 1) // cols
    block_w = 10 + poses * cell_w
    stations_h = 2 * 315 + 10
    sheet = Image.new("RGBA", (cols * block_w + 10, rows * (cell_h + 22) + stations_h + 30), (244, 232, 206, 255))
    draw = ImageDraw.Draw(sheet)
    for idx, (name, frames, arm) in enumerate(entries):
        bx = 10 + (idx % cols) * block_w
        by = 10 + (idx // cols) * (cell_h + 22)
        mov = arm["movements"][0]
        x0, y0, x1, y1 = armfmt.setup_bounds(arm, frames)
        span = max(x1 - x0 + 40, (y1 - y0 + 40) * cell_w / cell_h, 1)
        scale = min(1.0, cell_w / span)
        draw.text((bx, by), f'{name}  ({mov["name"]}, {mov["duration"]} f @ {mov["fps"]}, '
                            f'{"loop" if mov["loop"] else "once"}, setup {x1 - x0:.0f}x{y1 - y0:.0f})',
                  font=label_font, fill=(60, 40, 30))
        for k in range(poses):
            f = round(mov["duration"] * k / poses) if mov["loop"] else round(mov["duration"] * (k + 1) / (poses + 1))
            cx, cy = bx + k * cell_w, by + 18
            bg = (120, 84, 60, 255) if name in DARK_CELLS else (222, 200, 164, 255)
            draw.rectangle((cx + 2, cy, cx + cell_w - 4, cy + cell_h - 4), fill=bg)
            cell = Image.new("RGBA", (cell_w - 6, cell_h - 4), (0, 0, 0, 0))
            origin = ((cell_w - 6) / 2 - (x0 + x1) / 2 * scale, (cell_h - 4) / 2 + (y0 + y1) / 2 * scale)
            armfmt.draw_pose(cell, frames, arm, mov, f, origin, scale)
            sheet.alpha_composite(cell, (cx + 2, cy))
            draw.text((cx + 6, cy + cell_h - 20), f"f {f}", font=label_font, fill=(90, 70, 50))
    # the six stations at their places over the bench, design space 150..650 high scaled by 0.5
    sy0 = 10 + rows * (cell_h + 22) + 6
    draw.text((10, sy0), "stations at their shift places (design x 0..640, y 150..760, scale 0.5); squares: bench places",
              font=label_font, fill=(60, 40, 30))
    by_name = {name: (frames, arm) for name, frames, arm in entries}
    for i, name in enumerate(STATION_PLACES):
        frames, arm = by_name[name]
        panel = Image.new("RGBA", (320, 305), (214, 170, 120, 255))
        pd = ImageDraw.Draw(panel)

        def to_panel(x, y):
            return x * 0.5, (760 - y) * 0.5

        pd.rectangle((*to_panel(150, 460), *to_panel(540, 250)), fill=(180, 128, 80, 255))  # workbench area
        for bx, by in BENCH_PLACES:
            px, py = to_panel(bx, by)
            pd.rectangle((px - 12, py - 12, px + 12, py + 12), outline=(255, 255, 255, 255))
        pd.rectangle((*to_panel(0, 760), *to_panel(640, 722)), fill=(150, 100, 60, 255))  # counter edge
        pos = STATION_PLACES[name]
        armfmt.draw_pose(panel, frames, arm, arm["movements"][0], arm["movements"][0]["duration"] // 2,
                         to_panel(*pos), 0.5)
        pd.text((4, 4), name, font=label_font, fill=(40, 30, 20))
        sheet.alpha_composite(panel, (10 + (i % 3) * 330, sy0 + 18 + (i // 3) * 315))
    os.makedirs(os.path.join(out, "contact"), exist_ok=True)
    sheet.convert("RGB").save(os.path.join(out, "contact", "armatures.png"), optimize=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    gl_dir = os.path.join(args.out, "gl")
    os.makedirs(gl_dir, exist_ok=True)
    loaded = []
    for make in FILESETS:
        fs = make()
        armfmt.write_fileset(fs, gl_dir)
        loaded.append(armfmt.load_fileset(gl_dir, fs.base, list(fs.skeletons)))
    contact_sheet(args.out, loaded)
    return 0


if __name__ == "__main__":
    sys.exit(main())
