"""The welcome screen: the bar's front at dusk, its noren and lanterns, the
title with the story ribbon, and the start button.

How the scene places them decides how they are drawn:
- "welcome_bg.png" is stretched sideways to the visible width (0.97 to 1.62
  times on the screens the game runs on), so it holds only what stretches
  well: the sky, far hills and roofs, the eave, the wall and the counter.
- "welcome_image.png" is placed 83 units right of the visible centre at scale
  1, so its picture is drawn 83 units left of the canvas centre and stands in
  the middle of every screen. A phone sees the noren and two lanterns, a
  tablet also the small lanterns, plant and menu board at the ends (IMAGE_W
  leaves the last units of the widest screens to the background, so that
  the atlas stays 2048 square).
- "cooking_story_%d.png" hangs from the visible top-left corner with a 50
  unit inset and is scaled to span the visible width less both insets, so
  it is drawn larger than any screen shows it (STORY_W) and always centred.
- "tap_to_star_%d.png" is anchored at its bottom-right corner 0.1937 of the
  visible height right of the centre, so its button sits that far left of
  the canvas's right edge, in the middle of the screen.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import style as st
from common import text as tx
from common import vec
from common.vec import linear, radial

import kit
from kit import frame, loose, per_language

DESIGN_W, DESIGN_H = 640, 1385
INSET = 50                     # the story picture's inset from the visible corner
IMAGE_SHIFT = 83               # welcome_image's position right of the visible centre
START_RIGHT = 268              # the start button's right edge right of the visible centre
WIDE = 1040                    # the widest visible width
IMAGE_W = 930                  # what welcome_image draws: the middle of the widest screen less its ends

STORY_W = 940                  # the story picture; shown at (visible width - 100) / STORY_W
CAPTION_SIZE = 42              # caption letters in picture pixels: 25 units on a 640-wide screen
CAPTION_MIN = 36               # never smaller than 21 units there
# Thai letters are small for their size (the tall marks take the room): set larger
CAPTION_SCALE = {22: 1.15}
CAPTION_LINES = 3
CAPTION_FILL = (255, 248, 230)
RIBBON_RED = (206, 52, 40)

IMAGE_H = 930                  # welcome_image: design y 970 (top row) down to 40, centred on y 505
IMAGE_TOP_Y = 970
LANTERN_X = 250                # the lanterns either side of the noren, from the middle
OUTER_X = 405                  # the small lanterns, plant and menu board that tablets see
STOOL_X = (130, 390)           # stools in front of the counter (the outer pair shows on tablets)


def _y(design_y):
    """Picture row of a design y on the background."""
    return DESIGN_H - design_y


# ---------------------------------------------------------------- background

def _sky(p, w, h_sky):
    p.cr.rectangle(0, 0, w, h_sky)
    p.fill(linear(0, 0, 0, h_sky, [(0, (34, 32, 82)), (0.38, (92, 64, 138)), (0.66, (214, 116, 140)),
                                   (0.86, (250, 168, 124)), (1, (255, 204, 136))]))
    # the last light low over the roofs
    p.save()
    p.cr.translate(w / 2, h_sky)
    p.cr.scale(1.6, 1.0)
    p.cr.arc(0, 0, 330, 0, 2 * math.pi)
    p.fill(radial(0, 0, 330, [(0, (255, 226, 160, 200)), (0.45, (255, 196, 140, 90)), (1, (255, 170, 130, 0))]))
    p.restore()
    rng = np.random.default_rng(21)
    for _ in range(46):
        x, y = rng.random() * w, rng.random() ** 1.6 * h_sky * 0.45
        r = 0.8 + rng.random() * 1.3
        p.ellipse(x, y, r, r).fill((255, 250, 236, int(110 + 120 * rng.random() * (1 - y / (h_sky * 0.45)))))


def _clouds(w):
    """Long evening clouds, lit pink from below, softened."""
    p = vec.Pen(w, 640)
    for cx, cy, rw, rh, seed in ((150, 330, 210, 22, 1), (470, 250, 240, 18, 2), (380, 430, 260, 16, 3),
                                 (90, 470, 150, 12, 4)):
        rng = np.random.default_rng(seed)
        for k in range(5):
            dx = (k - 2) * rw * 0.32 + rng.random() * 20
            ry = rh * (0.7 + 0.5 * rng.random())
            p.ellipse(cx + dx, cy - ry * 0.2, rw * 0.36, ry).fill(
                linear(0, cy - ry, 0, cy + ry, [(0, (196, 132, 178, 0)), (0.45, (222, 146, 172, 150)),
                                                (0.8, (248, 168, 168, 200)), (1, (255, 204, 172, 220))]))
    return p.image().filter(ImageFilter.GaussianBlur(2.5))


def _skyline(p, w, base):
    """Far hills, then the town's roofs, hazier with distance."""
    hills = [(0, base - 70), (70, base - 100), (170, base - 176), (214, base - 188), (262, base - 170),
             (380, base - 96), (470, base - 120), (560, base - 88), (w, base - 104), (w, base + 40), (0, base + 40)]
    p.smooth(hills, tension=0.35)
    p.fill(linear(0, base - 190, 0, base, [(0, (170, 110, 160)), (1, (204, 130, 150))]))
    # snow on the high peak: everything of the hill above a ragged line
    p.save()
    p.smooth(hills, tension=0.35)
    p.clip()
    p.poly([(150, base - 230), (280, base - 230), (280, base - 168), (256, base - 160), (244, base - 168),
            (230, base - 156), (216, base - 166), (202, base - 154), (190, base - 166), (176, base - 158),
            (150, base - 168)])
    p.fill(linear(0, base - 200, 0, base - 150, [(0, (255, 244, 246)), (1, (236, 204, 222))]))
    p.restore()
    rng = np.random.default_rng(5)
    x = -10
    while x < w:
        rw = 40 + rng.random() * 50
        top = base - 30 - rng.random() * 40
        p.poly([(x, base + 40), (x, top + 12), (x + rw * 0.15, top), (x + rw * 0.85, top), (x + rw, top + 12),
                (x + rw, base + 40)])
        p.fill(linear(0, top, 0, base + 40, [(0, (112, 74, 120)), (1, (84, 56, 100))]))
        for k in range(int(rng.integers(0, 3))):
            wx = x + rw * (0.2 + 0.5 * rng.random())
            wy = top + 20 + rng.random() * 18
            p.rrect(wx, wy, wx + 7, wy + 6, 1.5).fill((255, 210, 130, 220))
        x += rw + 2 + rng.random() * 8


def _eave(p, w, y0, y1):
    """The bar's roof edge: rows of slate tiles, round tile ends and a beam below."""
    p.cr.rectangle(0, y0, w, y1 - y0)
    p.fill(linear(0, y0, 0, y1, [(0, (58, 62, 86)), (1, (82, 88, 116))]))
    step = 22
    for x in range(-step, w + step, step):
        p.rrect(x + 2, y0 + 4, x + step - 2, y1 - 10, 7)
        p.fill(linear(x, 0, x + step, 0, [(0, (96, 104, 136)), (0.5, (124, 132, 164)), (1, (78, 84, 112))]))
    for x in range(-step, w + step, step):
        cx = x + step / 2
        p.ellipse(cx, y1 - 8, step * 0.42, 8).fill_stroke(
            radial(cx - 3, y1 - 11, 11, [(0, (150, 158, 186)), (1, (74, 80, 106))]), (40, 42, 60), 1.5)
    p.cr.rectangle(0, y0, w, 3)
    p.fill((30, 30, 48))
    beam_y = y1
    p.cr.rectangle(0, beam_y, w, 20)
    p.fill(linear(0, beam_y, 0, beam_y + 20, [(0, (92, 54, 30)), (1, (60, 34, 18))]))
    p.cr.rectangle(0, beam_y + 20, w, 24)
    p.fill(linear(0, beam_y + 20, 0, beam_y + 44, [(0, (0, 0, 0, 110)), (1, (0, 0, 0, 0))]))


def _wall(img, w, y0, y1):
    """Dark cedar planks between two posts, a glowing lattice window at each side."""
    wood = st.wood(w, y1 - y0, 31, (122, 76, 46), vertical=True, plank=58)
    img.alpha_composite(wood, (0, y0))
    p = vec.Pen(w, y1 - y0)
    h = y1 - y0
    for x0, x1 in ((14, 150), (w - 150, w - 14)):
        wy0, wy1 = h * 0.2, h * 0.72
        p.rrect(x0 - 6, wy0 - 6, x1 + 6, wy1 + 6, 4).fill((58, 34, 20))
        p.cr.rectangle(x0, wy0, x1 - x0, wy1 - wy0)
        p.fill(radial((x0 + x1) / 2, (wy0 + wy1) / 2, (x1 - x0) * 0.9,
                      [(0, (255, 232, 176)), (1, (238, 182, 110))]))
        for k in range(1, 4):
            xx = x0 + (x1 - x0) * k / 4
            p.poly([(xx, wy0), (xx, wy1)], closed=False).stroke((92, 56, 30), 3)
        for k in range(1, 6):
            yy = wy0 + (wy1 - wy0) * k / 6
            p.poly([(x0, yy), (x1, yy)], closed=False).stroke((92, 56, 30), 3)
    # shade under the eave and down the posts, a warm light in the middle
    p.cr.rectangle(0, 0, w, h)
    p.fill(linear(0, 0, 0, h, [(0, (20, 10, 30, 150)), (0.25, (20, 10, 30, 30)), (1, (20, 10, 10, 70))]))
    p.save()
    p.cr.translate(w / 2, h * 0.55)
    p.cr.scale(1.3, 1.0)
    p.cr.arc(0, 0, h * 0.6, 0, 2 * math.pi)
    p.fill(radial(0, 0, h * 0.6, [(0, (255, 190, 110, 70)), (1, (255, 190, 110, 0))]))
    p.restore()
    for x0 in (0, w - 22):
        p.cr.rectangle(x0, 0, 22, h)
        p.fill(linear(x0, 0, x0 + 22, 0, [(0, (52, 30, 18)), (0.5, (84, 50, 28)), (1, (46, 26, 16))]))
    img.alpha_composite(p.image(), (0, y0))


def _counter(img, w, y0, y1, ground):
    """The hinoki counter top, its slatted front and the paving below."""
    p = vec.Pen(w, y1 - y0)
    h = y1 - y0
    top = 30
    p.cr.rectangle(0, 0, w, top)
    p.fill(linear(0, 0, 0, top, [(0, (250, 216, 160)), (0.6, (232, 188, 128)), (1, (196, 146, 88))]))
    p.cr.rectangle(0, 0, w, 3)
    p.fill((255, 240, 210))
    p.cr.rectangle(0, top, w, 8)
    p.fill((120, 72, 36))
    front_h = ground - top - 8
    slats = st.wood(w, front_h, 41, (150, 96, 56), vertical=True, plank=32)
    p.picture(slats, 0, top + 8)
    p.cr.rectangle(0, top + 8, w, front_h)
    p.fill(linear(0, top + 8, 0, ground, [(0, (0, 0, 0, 120)), (0.12, (0, 0, 0, 20)), (0.8, (0, 0, 0, 40)),
                                          (1, (0, 0, 0, 120))]))
    for ry in (top + 8 + front_h * 0.18, top + 8 + front_h * 0.86):
        p.cr.rectangle(0, ry, w, 10)
        p.fill(linear(0, ry, 0, ry + 10, [(0, (140, 88, 48)), (1, (92, 56, 30))]))
    p.cr.rectangle(0, ground, w, h - ground)
    p.fill(linear(0, ground, 0, h, [(0, (92, 84, 88)), (1, (132, 122, 120))]))
    for x in range(0, w + 60, 60):
        p.poly([(x, ground), (x - 14, h)], closed=False).stroke((60, 54, 58, 180), 1.5)
    p.cr.rectangle(0, ground, w, 8)
    p.fill(linear(0, ground, 0, ground + 8, [(0, (0, 0, 0, 140)), (1, (0, 0, 0, 0))]))
    img.alpha_composite(p.image(), (0, y0))


@loose("welcome_bg.png")
def welcome_bg():
    """The bar's front at dusk, in bands that stand being stretched sideways."""
    w, h = DESIGN_W, DESIGN_H
    sky_h = _y(800)
    p = vec.Pen(w, h)
    _sky(p, w, sky_h + 40)
    p.picture(_clouds(w), 0, 0)
    _skyline(p, w, sky_h + 10)
    img = p.image()
    _wall(img, w, _y(750), _y(345))
    eave = vec.Pen(w, 130)
    _eave(eave, w, 0, 84)
    img.alpha_composite(eave.image(), (0, _y(826)))
    _counter(img, w, _y(345), h, _y(48) - _y(345))
    return img


# ---------------------------------------------------------------- the storefront

def _lantern(w, h, mark):
    """A red paper lantern with black caps, paper ribs and a brushed character."""
    p = vec.Pen(w, h)
    cx, cy, rx, ry = w / 2, h * 0.52, w * 0.46, h * 0.38
    p.ellipse(cx, cy, rx, ry)
    p.fill(radial(cx - rx * 0.25, cy - ry * 0.2, rx * 1.25, [(0, (255, 160, 110)), (0.45, (232, 64, 44)),
                                                             (1, (140, 26, 22))]), keep=True)
    p.stroke((70, 20, 16), 2.5)
    for k in range(1, 9):
        y = cy - ry + 2 * ry * k / 9
        half = rx * math.sqrt(max(0.0, 1 - ((y - cy) / ry) ** 2))
        p.cr.move_to(cx - half, y)
        p.cr.curve_to(cx - half * 0.5, y + 3, cx + half * 0.5, y + 3, cx + half, y)
        p.stroke((120, 20, 18, 120), 1.4)
    p.picture(mark, int(cx - mark.width / 2), int(cy - mark.height / 2))
    p.ellipse(cx - rx * 0.45, cy - ry * 0.35, rx * 0.16, ry * 0.3).fill((255, 230, 200, 90))
    for y0 in (cy - ry - h * 0.05, cy + ry - h * 0.05):
        p.rrect(cx - w * 0.24, y0, cx + w * 0.24, y0 + h * 0.1, 4)
        p.fill(linear(0, y0, 0, y0 + h * 0.1, [(0, (70, 60, 60)), (1, (24, 20, 22))]), keep=True)
        p.stroke((10, 8, 8), 1.5)
    p.poly([(cx, 0), (cx, cy - ry - h * 0.05)], closed=False).stroke((40, 30, 26), 2.5)
    p.poly([(cx, cy + ry + h * 0.05), (cx, h - 2)], closed=False).stroke(st.GOLD_DARK, 4)
    return p.image()


def _glow(r, alpha=120):
    p = vec.Pen(2 * r, 2 * r)
    p.ellipse(r, r, r, r).fill(radial(r, r, r, [(0, (255, 214, 140, alpha)), (0.5, (255, 190, 110, alpha // 3)),
                                                (1, (255, 170, 90, 0))]))
    return p.image()


def _noren(w, h):
    """Four indigo panels on a bamboo rod, a white fish crest across the middle two."""
    p = vec.Pen(w, h + 30)
    rod = 14
    panels = 4
    gap = 6
    pw = (w - gap * (panels - 1)) / panels
    for i in range(panels):
        x0 = i * (pw + gap)
        bottom = h - (8 if i % 2 else 0)
        p.cr.move_to(x0, rod)
        p.cr.line_to(x0 + pw, rod)
        p.cr.line_to(x0 + pw, bottom - 12)
        p.cr.curve_to(x0 + pw, bottom, x0 + pw * 0.75, bottom + 4, x0 + pw / 2, bottom + 2)
        p.cr.curve_to(x0 + pw * 0.25, bottom + 4, x0, bottom, x0, bottom - 12)
        p.cr.close_path()
        p.fill(linear(x0, 0, x0 + pw, 0, [(0, (36, 52, 104)), (0.45, (54, 76, 138)), (1, (30, 44, 90))]),
               keep=True)
        p.stroke((16, 22, 48), 2.5)
        # a woven stripe near the hem
        p.cr.rectangle(x0 + 2, bottom - 40, pw - 4, 6)
        p.fill((230, 234, 244, 200))
    # the crest: a circle and a leaping fish, cut by the gap
    cx, cy, r = w / 2, rod + (h - rod) * 0.46, (h - rod) * 0.26
    p.save()
    p.cr.rectangle(0, 0, w, h)
    for i in range(panels - 1):
        gx = (i + 1) * (pw + gap) - gap
        p.cr.rectangle(gx + gap, 0, -gap, h)
    p.cr.set_fill_rule(1)
    p.clip()
    p.ellipse(cx, cy, r, r).stroke((244, 246, 252), r * 0.16)
    fish = [(cx - r * 0.62, cy + r * 0.1), (cx - r * 0.2, cy - r * 0.32), (cx + r * 0.3, cy - r * 0.3),
            (cx + r * 0.55, cy - r * 0.05), (cx + r * 0.3, cy + r * 0.2), (cx - r * 0.2, cy + r * 0.24)]
    p.smooth(fish, tension=0.5).fill((244, 246, 252))
    p.poly([(cx - r * 0.5, cy + r * 0.12), (cx - r * 0.8, cy - r * 0.2), (cx - r * 0.74, cy + r * 0.45)])
    p.fill((244, 246, 252))
    p.ellipse(cx + r * 0.28, cy - r * 0.1, r * 0.06, r * 0.06).fill((36, 52, 104))
    p.restore()
    # the bamboo rod with its nodes
    p.rrect(-6, 0, w + 6, rod, rod / 2)
    p.fill(linear(0, 0, 0, rod, [(0, (226, 206, 130)), (0.5, (196, 170, 90)), (1, (140, 116, 56))]), keep=True)
    p.stroke((80, 60, 24), 1.5)
    for k in range(1, 6):
        x = w * k / 6
        p.poly([(x, 1), (x, rod - 1)], closed=False).stroke((120, 96, 44), 2)
    return p.image()


def _geta(w, h):
    """A geta board with four nigiri and three maki."""
    p = vec.Pen(w, h)
    board_y = h - 30
    for lx in (w * 0.12, w * 0.88):
        p.rrect(lx - 10, board_y + 8, lx + 10, h - 2, 3).fill((120, 74, 36))
    p.rrect(4, board_y - 12, w - 4, board_y + 12, 6)
    p.fill(linear(0, board_y - 12, 0, board_y + 12, [(0, (242, 204, 144)), (1, (188, 136, 80))]), keep=True)
    p.stroke(st.OUTLINE, 2)
    fish = [(250, 130, 90), (236, 84, 70), (252, 204, 120), (250, 150, 100)]
    n = len(fish)
    for i, col in enumerate(fish):
        x = w * 0.16 + i * (w * 0.68) / (n - 1)
        p.rrect(x - 30, board_y - 40, x + 30, board_y - 12, 12)
        p.fill(linear(0, board_y - 40, 0, board_y - 12, [(0, (255, 255, 250)), (1, (226, 222, 210))]), keep=True)
        p.stroke(st.OUTLINE, 1.8)
        p.cr.move_to(x - 36, board_y - 34)
        p.cr.curve_to(x - 30, board_y - 58, x + 30, board_y - 58, x + 36, board_y - 34)
        p.cr.curve_to(x + 20, board_y - 40, x - 20, board_y - 40, x - 36, board_y - 34)
        p.cr.close_path()
        p.fill(linear(0, board_y - 56, 0, board_y - 34, [(0, st.shade(col, 1.25)), (1, col)]), keep=True)
        p.stroke(st.OUTLINE, 1.8)
        for k in (-1, 0, 1):
            p.poly([(x + k * 14 - 4, board_y - 50), (x + k * 14 + 4, board_y - 40)], closed=False)
            p.stroke((255, 255, 255, 120), 2)
    return p.image()


def _teacup(w, h):
    p = vec.Pen(w, h)
    p.cr.move_to(w * 0.14, h * 0.2)
    p.cr.line_to(w * 0.86, h * 0.2)
    p.cr.curve_to(w * 0.84, h * 0.7, w * 0.76, h * 0.96, w * 0.5, h * 0.96)
    p.cr.curve_to(w * 0.24, h * 0.96, w * 0.16, h * 0.7, w * 0.14, h * 0.2)
    p.cr.close_path()
    p.fill(linear(0, 0, w, 0, [(0, (120, 150, 120)), (0.4, (170, 200, 160)), (1, (90, 120, 96))]), keep=True)
    p.stroke(st.OUTLINE, 2)
    p.ellipse(w / 2, h * 0.2, w * 0.36, h * 0.07).fill_stroke((120, 150, 70), st.OUTLINE, 1.5)
    for k in range(2):
        x = w * (0.4 + 0.2 * k)
        p.cr.move_to(x, h * 0.12)
        p.cr.curve_to(x - 8, 0, x + 8, -h * 0.1, x, -h * 0.2)
        p.stroke((255, 255, 255, 110), 2.5)
    return p.image()


def _soy(w, h):
    p = vec.Pen(w, h)
    p.rrect(w * 0.22, h * 0.3, w * 0.78, h * 0.98, 10)
    p.fill(linear(0, 0, w, 0, [(0, (60, 30, 24)), (0.4, (110, 60, 44)), (1, (40, 20, 16))]), keep=True)
    p.stroke((20, 10, 8), 2)
    p.rrect(w * 0.3, h * 0.08, w * 0.7, h * 0.34, 6).fill_stroke((214, 60, 46), (90, 20, 16), 2)
    p.rrect(w * 0.3, h * 0.5, w * 0.7, h * 0.82, 4).fill((250, 240, 214))
    p.ellipse(w * 0.5, h * 0.66, w * 0.12, w * 0.12).fill(st.RED)
    p.rrect(w * 0.3, h * 0.34, w * 0.38, h * 0.9, 3).fill((255, 255, 255, 60))
    return p.image()


def _plant(w, h):
    """Bamboo in a glazed pot."""
    p = vec.Pen(w, h)
    for k, (x, top, lean) in enumerate(((0.42, 0.02, -0.08), (0.56, 0.1, 0.06), (0.34, 0.2, -0.14))):
        X, T = w * x, h * top
        p.poly([(X, h * 0.66), (X + w * lean, T)], closed=False).stroke((50, 96, 40), 7)
        p.poly([(X, h * 0.66), (X + w * lean, T)], closed=False).stroke((120, 176, 80), 4)
        for j in range(1, 4):
            yy = h * 0.66 - (h * 0.66 - T) * j / 4
            xx = X + w * lean * j / 4
            side = 1 if (j + k) % 2 else -1
            p.smooth([(xx, yy), (xx + side * w * 0.22, yy - h * 0.06), (xx + side * w * 0.36, yy - h * 0.02),
                      (xx + side * w * 0.2, yy + h * 0.015)], tension=0.4)
            p.fill_stroke(linear(xx, yy, xx + side * w * 0.3, yy, [(0, (96, 160, 66)), (1, (170, 214, 110))]),
                          (46, 90, 36), 1.3)
    p.cr.move_to(w * 0.2, h * 0.64)
    p.cr.line_to(w * 0.8, h * 0.64)
    p.cr.curve_to(w * 0.8, h * 0.9, w * 0.7, h * 0.99, w * 0.5, h * 0.99)
    p.cr.curve_to(w * 0.3, h * 0.99, w * 0.2, h * 0.9, w * 0.2, h * 0.64)
    p.fill(linear(0, 0, w, 0, [(0, (40, 60, 110)), (0.4, (90, 120, 180)), (1, (30, 44, 90))]), keep=True)
    p.stroke((16, 22, 48), 2)
    p.rrect(w * 0.16, h * 0.6, w * 0.84, h * 0.67, 4).fill_stroke((70, 96, 150), (16, 22, 48), 1.5)
    return p.image()


def _menu_board(w, h):
    """A standing menu board: cream paper with brushed lines in a wooden frame."""
    p = vec.Pen(w, h)
    for lx in (w * 0.2, w * 0.8):
        p.poly([(lx, h * 0.5), (lx + (lx - w / 2) * 0.2, h - 2)], closed=False).stroke((92, 56, 30), 7)
    p.rrect(4, 4, w - 4, h * 0.8, 6)
    p.fill(linear(0, 0, 0, h, [(0, (150, 96, 54)), (1, (104, 64, 34))]), keep=True)
    p.stroke(st.OUTLINE, 2)
    p.rrect(14, 14, w - 14, h * 0.8 - 10, 3)
    p.fill(linear(0, 0, 0, h, [(0, (255, 248, 226)), (1, (238, 222, 190))]))
    rng = np.random.default_rng(9)
    cols = 4
    for k in range(cols):
        x = w - 26 - k * (w - 44) / (cols - 1) * 0.9
        y = 26.0
        while y < h * 0.8 - 30:
            seg = 8 + rng.random() * 14
            p.poly([(x, y), (x + 1, y + seg)], closed=False).stroke((40, 30, 26), 3.2)
            y += seg + 5
        p.ellipse(x, h * 0.8 - 24, 4, 4).fill(st.RED)
    return p.image()


def _stool(w, h):
    """A round bar stool: red cushion on a lacquered seat, four legs and a foot ring, a shadow below."""
    p = vec.Pen(w, h)
    cx = w / 2
    p.ellipse(cx, h - 8, w * 0.46, 7).fill(radial(cx, h - 8, w * 0.46, [(0, (0, 0, 0, 120)), (1, (0, 0, 0, 0))]))
    for dx in (-0.34, -0.12, 0.12, 0.34):
        top_x, foot_x = cx + dx * w * 0.8, cx + dx * w
        p.poly([(top_x, 34), (foot_x, h - 10)], closed=False).stroke((40, 22, 14), 7)
        p.poly([(top_x, 34), (foot_x, h - 10)], closed=False).stroke((110, 62, 34), 4)
    p.ellipse(cx, h * 0.66, w * 0.4, 8).stroke((40, 22, 14), 5)
    p.ellipse(cx, h * 0.66, w * 0.4, 8).stroke((150, 96, 52), 2.5)
    p.ellipse(cx, 34, w * 0.46, 14).fill_stroke(linear(0, 20, 0, 48, [(0, (120, 70, 38)), (1, (70, 38, 20))]),
                                                (36, 18, 10), 2)
    p.ellipse(cx, 24, w * 0.42, 16)
    p.fill(radial(cx - w * 0.12, 16, w * 0.5, [(0, (250, 110, 90)), (0.6, (212, 56, 42)), (1, (140, 28, 22))]),
           keep=True)
    p.stroke((80, 18, 12), 2)
    p.ellipse(cx - w * 0.12, 18, w * 0.14, 4).fill((255, 220, 200, 120))
    return p.image()


def _mark(ch, size, fill):
    return tx.render(ch, 9, size, fill=fill, stroke=0)


SHADOW_BLUR, SHADOW_OFFSET = 10, 10


def _front_shadow(img):
    """`img` over its soft shadow on the wall behind, grown by SHADOW_PAD on each side."""
    return vec.soft_shadow(img, blur=SHADOW_BLUR, offset=(0, SHADOW_OFFSET), alpha=120, color=(30, 12, 6),
                           pad=SHADOW_PAD)


SHADOW_PAD = 2 * SHADOW_BLUR + SHADOW_OFFSET


@frame("welcome", "welcome_image.png")
def welcome_image():
    """The storefront: noren, lanterns and the counter's sushi, wide enough for a tablet."""
    cw = IMAGE_W + 2 * IMAGE_SHIFT
    img = st.blank(cw, IMAGE_H)
    cx = IMAGE_W / 2                   # the picture's middle, 83 units left of the canvas centre

    def row(design_y):
        return IMAGE_TOP_Y - design_y

    def put(pic, x, design_top):
        pic = _front_shadow(pic)
        img.alpha_composite(pic, (int(round(x - pic.width / 2)), int(round(row(design_top))) - SHADOW_PAD))

    # lantern glows first, over the wall
    for x, y, r in ((cx - LANTERN_X, 640, 170), (cx + LANTERN_X, 640, 170), (cx - OUTER_X, 690, 50),
                    (cx + OUTER_X, 690, 50)):
        st.paste_center(img, _glow(r), x, row(y))
    noren = _noren(400, 246)
    put(noren, cx, 762)
    big = _lantern(100, 170, _mark("寿", 40, (30, 14, 12)))
    small = _lantern(74, 126, _mark("司", 30, (30, 14, 12)))
    for x in (cx - LANTERN_X, cx + LANTERN_X):
        put(big, x, 762)
    for x in (cx - OUTER_X, cx + OUTER_X):
        put(small, x, 762)
    # on the counter top (design y 345)
    counter = 348
    geta = _geta(300, 86)
    put(geta, cx, counter + 86 - 6)
    cup = _teacup(50, 56)
    put(cup, cx + 200, counter + 56 - 4)
    soy = _soy(40, 70)
    put(soy, cx - 196, counter + 70 - 4)
    plant = _plant(120, 230)
    put(plant, cx - OUTER_X, counter + 230 - 6)
    board = _menu_board(110, 170)
    put(board, cx + OUTER_X, counter + 170 - 6)
    # stools on the paving (design y 48)
    stool = _stool(118, 140)
    for x in STOOL_X:
        for side in (-1, 1):
            img.alpha_composite(stool, (int(round(cx + side * x - stool.width / 2)), int(row(48 + 140 - 8))))
    return img


# ---------------------------------------------------------------- the title and its story ribbon

def _gradient_text(text, lang, size, stops, outline, stroke):
    """Big title letters: a vertical gradient fill, a dark outline, a gloss on the upper half and
    a deep extruded edge, on a transparent canvas cropped to the ink."""
    f = tx.font(lang, size)
    pad = stroke + 24
    box = tx.measure(text, lang, size)
    w, h = box[2] - box[0] + 2 * pad, box[3] - box[1] + 2 * pad + 16
    origin = (pad - box[0], pad - box[1])

    def mask(k):
        m = Image.new("L", (w, h), 0)
        ImageDraw.Draw(m).text(origin, text, font=f, fill=255, stroke_width=k, stroke_fill=255)
        return m

    inner, outer = mask(0), mask(stroke)
    depth = 12
    out = st.blank(w, h)
    ext = Image.new("L", (w, h), 0)
    for d in range(depth, 0, -1):
        ext.paste(255, (0, d), outer.crop((0, 0, w, h - d)))
    shadow = ext.filter(ImageFilter.GaussianBlur(6)).point(lambda v: v * 120 // 255)
    sh = Image.new("RGBA", (w, h), (30, 10, 30, 0))
    sh.putalpha(shadow)
    out.alpha_composite(sh, (0, 6))
    out.alpha_composite(st.fill_mask(ext, st.shade(outline, 0.7)))
    out.alpha_composite(st.fill_mask(outer, outline))
    top, bot = origin[1] + box[1], origin[1] + box[3]
    fill = np.zeros((h, w, 4), np.float32)
    t = np.clip((np.arange(h) - top) / max(1, bot - top), 0, 1)
    for ch in range(3):
        fill[..., ch] = np.interp(t, [s[0] for s in stops], [s[1][ch] for s in stops])[:, None]
    fill[..., 3] = 255
    out.alpha_composite(st.fill_mask(inner, Image.fromarray(fill.astype(np.uint8), "RGBA")))
    gd = Image.new("L", (w, h), 0)
    ImageDraw.Draw(gd).rectangle([0, 0, w, top + (bot - top) * 0.42], fill=255)
    gloss = Image.fromarray((np.asarray(inner, np.float32) * np.asarray(gd, np.float32) / 255 * 0.45)
                            .astype(np.uint8), "L")
    out.alpha_composite(st.fill_mask(gloss, (255, 255, 240)))
    return out.crop(out.getbbox())


def caption_layout(lang, max_w):
    """The story caption's lines and letter size: the largest size from CAPTION_SIZE down to
    CAPTION_MIN at which the wrapped text takes at most CAPTION_LINES lines of max_w."""
    text = kit.words("cooking_story_%d.png", lang)
    k = CAPTION_SCALE.get(lang, 1.0)
    for size in range(round(CAPTION_SIZE * k), round(CAPTION_MIN * k) - 1, -1):
        lines = tx.wrap(text, lang, size, max_w)
        if len(lines) <= CAPTION_LINES and all(tx.line_width(li, lang, size) <= max_w for li in lines):
            return lines, size
    raise ValueError(f"cooking_story_{lang}: the caption does not fit its ribbon at {round(CAPTION_MIN * k)} px: "
                     f"{text!r}")


def _ribbon(w, h, tail, body_y0, body_y1):
    """A vermilion banner with gold trim and folded, notched tails behind both ends."""
    p = vec.Pen(w, h)
    fold = 26
    for flip in (False, True):
        X = (lambda x: w - x) if flip else (lambda x: x)
        y0, y1 = body_y0 + 34, body_y1 + 34
        p.poly([(X(0), y0), (X(tail + fold), y0), (X(tail + fold), y1), (X(0), y1), (X(tail * 0.42), (y0 + y1) / 2)])
        p.fill(linear(0, y0, 0, y1, [(0, st.shade(RIBBON_RED, 0.72)), (1, st.shade(RIBBON_RED, 0.5))]), keep=True)
        p.stroke((70, 14, 10), 3)
        p.poly([(X(tail), body_y1), (X(tail + fold), body_y1 + 34), (X(tail + fold), body_y1)])
        p.fill((60, 12, 8))
    x0, x1 = tail, w - tail
    p.rrect(x0, body_y0, x1, body_y1, 8)
    p.fill(linear(0, body_y0, 0, body_y1, [(0, st.shade(RIBBON_RED, 1.22)), (0.18, RIBBON_RED),
                                           (0.85, st.shade(RIBBON_RED, 0.82)), (1, st.shade(RIBBON_RED, 0.66))]),
           keep=True)
    p.stroke((70, 14, 10), 3)
    for y in (body_y0 + 12, body_y1 - 12):
        p.poly([(x0 + 14, y), (x1 - 14, y)], closed=False).stroke((255, 206, 96), 3)
    p.rrect(x0 + 20, body_y0 + 4, x1 - 20, body_y0 + 9, 2.5).fill((255, 255, 255, 60))
    return p.image()


def story_parts(lang):
    """The story picture and where its caption lines went: (image, ribbon body box,
    [line ink boxes], letter size), boxes as (x0, y0, x1, y1) picture pixels."""
    w = STORY_W
    tail = 70
    body_w = w - 2 * tail
    margin = 44
    lines, size = caption_layout(lang, body_w - 2 * margin)
    pics = [tx.render(line, lang, size, fill=CAPTION_FILL, stroke=3, stroke_fill=(110, 20, 14),
                      shadow=(0, 3, (60, 8, 6, 170))) for line in lines]
    # one slot a line, tall enough for Thai marks above and below with a gap between lines
    pitch = max(int(size * 1.28), max(p.height for p in pics) + int(size * 0.12))
    pad = 26
    logo = _gradient_text("Kelbo", 0, 186, [(0, (255, 242, 150)), (0.5, (255, 190, 60)), (1, (246, 120, 36))],
                          (84, 26, 20), 15)
    logo_h = logo.height
    body_y0 = logo_h - 26
    body_h = 2 * pad + pitch * CAPTION_LINES
    body_y1 = body_y0 + body_h
    h = body_y1 + 34 + 20
    img = st.blank(w, h)
    rib = _ribbon(w, h, tail, body_y0, body_y1)
    img.alpha_composite(vec.soft_shadow(rib, blur=8, offset=(0, 8), alpha=110, color=(30, 10, 40), pad=0))
    st.paste_center(img, logo, w / 2, logo_h / 2)
    # the lines, centred as a block on the ribbon body
    first = body_y0 + pad + (CAPTION_LINES - len(lines)) * pitch / 2
    boxes = []
    for k, pic in enumerate(pics):
        cy = first + pitch * (k + 0.5)
        x, y = int(round(w / 2 - pic.width / 2)), int(round(cy - pic.height / 2))
        img.alpha_composite(pic, (x, y))
        bx = pic.getbbox()
        boxes.append((x + bx[0], y + bx[1], x + bx[2], y + bx[3]))
    return img, (tail, body_y0, w - tail, body_y1), boxes, size


@per_language("welcome", "cooking_story_%d.png")
def cooking_story(lang):
    return story_parts(lang)[0]


# ---------------------------------------------------------------- the start button

@per_language("welcome", "tap_to_star_%d.png")
def tap_to_start(lang):
    """A glossy orange pill, centred START_RIGHT left of the canvas's right edge."""
    bw, bh = 380, 104
    w, h = 2 * START_RIGHT, bh + 26
    p = vec.Pen(bw + 20, bh + 20)
    x0, y0, x1, y1 = 10, 6, bw + 10, bh + 6
    r = (y1 - y0) / 2
    p.rrect(x0, y0 + 8, x1, y1, r).fill((150, 58, 16))
    p.rrect(x0, y0, x1, y1 - 8, r)
    p.fill(linear(0, y0, 0, y1 - 8, [(0, (255, 200, 96)), (0.5, (250, 148, 44)), (1, (228, 98, 26))]), keep=True)
    p.stroke((96, 36, 12), 3)
    p.rrect(x0 + 18, y0 + 7, x1 - 18, y0 + (y1 - y0) * 0.36, r * 0.5).fill(
        linear(0, y0, 0, y0 + (y1 - y0) * 0.36, [(0, (255, 255, 240, 170)), (1, (255, 255, 240, 30))]))
    pill = vec.soft_shadow(p.image(), blur=6, offset=(0, 6), alpha=120, color=(30, 10, 6), pad=0)
    words = tx.render(kit.words("tap_to_star_%d.png", lang), lang, 46, fill=(255, 255, 255), stroke=4,
                      stroke_fill=(120, 46, 12), max_w=bw - 60, max_h=bh - 34, shadow=(0, 3, (80, 30, 6, 150)))
    st.paste_center(pill, words, pill.width / 2, y0 + (y1 - y0 - 8) / 2)
    img = st.blank(w, h)
    st.paste_center(img, pill, w / 2, h - pill.height / 2)
    return img
