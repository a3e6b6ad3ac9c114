"""Loose full-screen images: the loading logo and the shift backgrounds (the welcome screen's: ui_welcome)."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import style as st

import kit
import ui_map
from kit import loose

# the shift backgrounds are wider than the design so tablets see no edge
BG_W, BG_H = 1040, 840


@loose("LoadingLogo.png")
def loading_logo():
    return ui_map.loading_logo()


def _shift_wall(seed, base, deco):
    """A dining-room back wall behind the counter; `deco` picks the theme's details."""
    w, h = BG_W, BG_H
    img = st.wood(w, h, seed, base, vertical=True, plank=80)
    d = ImageDraw.Draw(img)
    # upper beam and lower wainscot
    d.rectangle([0, 0, w, 60], fill=st.rgba(st.shade(base, 0.6)))
    d.rectangle([0, 60, w, 68], fill=st.rgba(st.OUTLINE))
    d.rectangle([0, h - 170, w, h], fill=st.rgba(st.shade(base, 0.75)))
    d.rectangle([0, h - 176, w, h - 170], fill=st.rgba(st.OUTLINE))
    cx = w / 2
    if deco == "menu":          # wooden menu tags over the counter
        for i in range(9):
            x = cx - 300 + i * 75
            tag = st.panel(56, 150, "cream", radius=6, border=3, seed=seed + i)
            img.alpha_composite(tag, (int(x - 28), 120))
            ImageDraw.Draw(img).line([(x, 96), (x, 122)], fill=st.rgba(st.OUTLINE), width=2)
        d.rectangle([0, 94, w, 100], fill=st.rgba(st.OUTLINE))
    elif deco == "window":      # a round window onto the sea
        win = st.layered(320, 320, lambda ww, hh, i: st.ellipse_mask(ww, hh, i),
                         [(0, st.OUTLINE), (6, st.WOOD_DARK), (22, (130, 200, 240))])
        wd = ImageDraw.Draw(win)
        wd.rectangle([22, 200, 298, 300], fill=st.rgba((60, 140, 200)))
        win.putalpha(st.ellipse_mask(320, 320))
        img.alpha_composite(win, (int(cx - 160), 110))
        for x in (cx - 330, cx + 330):
            st.paste_center(img, st.lantern(80, 126), x, 250)
    elif deco == "bamboo":      # bamboo screens
        for x in range(0, w, 24):
            d.rectangle([x, 70, x + 20, h - 178], fill=st.rgba((150, 180, 90)))
            d.rectangle([x + 20, 70, x + 24, h - 178], fill=st.rgba((80, 110, 50)))
            for y in range(100 + (x % 48), h - 180, 96):
                d.line([(x, y), (x + 20, y)], fill=st.rgba((90, 120, 60)), width=3)
    elif deco == "blossom":     # a painted folding screen with cherry branches
        screen = st.panel(700, 420, "cream", radius=10, border=8, seed=seed)
        sd = ImageDraw.Draw(screen)
        for k in range(1, 4):
            sd.line([(k * 175, 12), (k * 175, 408)], fill=st.rgba(st.WOOD_DARK), width=4)
        rng = np.random.default_rng(seed)
        sd.line([(40, 380), (200, 250), (380, 200), (620, 90)], fill=st.rgba((90, 60, 50)), width=10)
        for _ in range(60):
            x, y = rng.uniform(60, 660), rng.uniform(60, 330)
            sd.ellipse([x - 9, y - 9, x + 9, y + 9], fill=st.rgba((246, 170, 196)))
        img.alpha_composite(screen, (int(cx - 350), 110))
    elif deco == "night":       # evening festival: dark indigo wall with a lantern garland
        img = st.gradient(w, h, (40, 44, 86), (70, 60, 110))
        d = ImageDraw.Draw(img)
        d.rectangle([0, h - 170, w, h], fill=st.rgba((60, 40, 40)))
        for i in range(12):
            x = 40 + i * 88
            y = 120 + 40 * math.sin(i / 11 * math.pi)
            st.paste_center(img, st.lantern(62, 98, [st.RED, st.GOLD, (240, 120, 150)][i % 3]), x, y + 60)
        rng = np.random.default_rng(seed)
        for _ in range(40):
            x, y = rng.uniform(0, w), rng.uniform(250, 600)
            st.paste_center(img, st.sparkle(int(rng.uniform(8, 18)), (255, 240, 200)), x, y)
    elif deco == "snow":        # winter: a shoji wall with falling snow beyond a window
        win = st.blank(760, 380)
        wd = ImageDraw.Draw(win)
        wd.rectangle([0, 0, 760, 380], fill=st.rgba(st.OUTLINE))
        wd.rectangle([8, 8, 752, 372], fill=st.rgba((190, 214, 240)))
        rng = np.random.default_rng(seed)
        for _ in range(140):
            x, y, r = rng.uniform(8, 752), rng.uniform(8, 372), rng.uniform(2, 5)
            wd.ellipse([x - r, y - r, x + r, y + r], fill=st.rgba(st.WHITE))
        for x in range(8, 760, 124):
            wd.rectangle([x - 3, 8, x + 3, 372], fill=st.rgba(st.WOOD_DARK))
        wd.rectangle([8, 186, 752, 192], fill=st.rgba(st.WOOD_DARK))
        img.alpha_composite(win, (int(cx - 380), 110))
    else:                       # "noren": an indigo hanging across the wall
        st.paste_center(img, st.noren(760, 300, panels=6), cx, 260)
    return img


_THEMES = {"levelBg_1.png": (11, st.WOOD, "menu"), "levelBg_2.png": (12, (150, 100, 70), "noren"),
           "levelBg_3.png": (13, st.WOOD_LIGHT, "bamboo"), "levelBg_4.png": (14, st.WOOD, "window"),
           "levelBg_5.png": (15, st.WOOD_DARK, "night"), "levelBg_6.png": (16, st.WOOD_LIGHT, "blossom"),
           "levelBg_5_.png": (17, (180, 150, 130), "snow")}
for _name, (_seed, _base, _deco) in _THEMES.items():
    loose(_name)((lambda a, b, c: (lambda: _shift_wall(a, b, c)))(_seed, _base, _deco))
