"""The shift's kitchen: the guests' counter, the chef's worktop with its
cabinet front and floor, the bamboo mat and the cutting board.

The worktop picture is drawn 1040 units wide, the widest screen the game
shows (3:4 tablets), so a wide screen sees the ends of the kitchen (a crock,
a plant, stacked bowls) instead of stretched wood; a phone sees its middle.
The things a player taps stand on it; nothing drawn here sits where they go.
"""
import math

import numpy as np
from PIL import Image

from common import style as st
from common import vec
from common.vec import linear, radial

WIDE = 1040           # the widest visible width, in design units
BENCH_H = 700         # the worktop picture: design y 697 (top) down to -3
COUNTER_H = 90


def _wood_tex(w, h, seed, base, vertical=False, plank=0):
    return st.wood(w, h, seed, base, vertical=vertical, plank=plank)


def _py(design_y):
    """Picture row of a design y on the worktop picture (its centre is at design y 347)."""
    return 697 - design_y


# ---------------------------------------------------------------- the guests' counter

def counter(base, seed):
    """The counter the guests sit at: a thick hinoki top, its rounded front edge and a shadow below."""
    w, h = WIDE, COUNTER_H
    img = _wood_tex(w, h, seed, st.shade(base, 1.08))
    p = vec.Pen(w, h)
    p.picture(img, 0, 0)
    # light from above: the top face bright, the front edge turning away
    p.cr.rectangle(0, 0, w, 58)
    p.fill(linear(0, 0, 0, 58, [(0, (255, 250, 230, 90)), (0.8, (255, 240, 210, 0))]))
    p.cr.rectangle(0, 58, w, h - 58)
    p.fill(linear(0, 58, 0, h, [(0, (120, 70, 30, 40)), (0.25, (90, 50, 20, 120)), (1, (60, 32, 12, 200))]))
    p.cr.rectangle(0, 55, w, 4)
    p.fill((255, 244, 214, 170))
    p.cr.rectangle(0, 0, w, 4)
    p.fill(st.OUTLINE)
    p.cr.rectangle(0, h - 5, w, 5)
    p.fill(st.OUTLINE)
    return p.image()


# ---------------------------------------------------------------- the worktop


def _tiles(p, y0, y1, w):
    """A band of small glazed tiles (the splash under the guests' counter)."""
    p.cr.rectangle(0, y0, w, y1 - y0)
    p.fill((230, 236, 236))
    size = 26
    for x in range(-size // 2, w + size, size):
        p.rrect(x + 1.5, y0 + 1.5, x + size - 1.5, y1 - 1.5, 3)
        p.fill(linear(0, y0, 0, y1, [(0, (206, 226, 232)), (1, (150, 184, 196))]))
        p.rrect(x + 4, y0 + 3, x + size * 0.55, y0 + 7, 2)
        p.fill((255, 255, 255, 110))
    p.cr.rectangle(0, y1 - 2, w, 2)
    p.fill(st.shade(st.OUTLINE, 1.2))


def _cabinet(p, y0, y1, w, tone):
    """The worktop's front: lacquered doors with bar handles, a kickboard and the floor."""
    dark = st.shade(tone, 0.62)
    p.cr.rectangle(0, y0, w, y1 - y0)
    p.fill(linear(0, y0, 0, y1, [(0, st.shade(dark, 1.1)), (1, st.shade(dark, 0.8))]))
    floor_y = y1 - 34
    kick = floor_y - 14
    door_w = 130
    first = (w / 2) % door_w - door_w      # doors centred on the picture's middle
    x = first
    while x < w:
        x0, x1 = x + 6, x + door_w - 6
        p.rrect(x0, y0 + 14, x1, kick - 8, 8)
        p.fill(linear(0, y0, 0, kick, [(0, st.shade(tone, 0.86)), (1, st.shade(tone, 0.7))]), keep=True)
        p.stroke(st.shade(dark, 0.7), 2.5)
        p.rrect(x0 + 10, y0 + 24, x1 - 10, kick - 18, 5)
        p.stroke((255, 236, 200, 60), 2)
        hx = (x0 + x1) / 2
        p.rrect(hx - 22, y0 + 26, hx + 22, y0 + 33, 3.5)
        p.fill(linear(0, y0 + 26, 0, y0 + 33, [(0, (236, 226, 206)), (1, (150, 136, 116))]), keep=True)
        p.stroke(st.OUTLINE, 1.2)
        x += door_w
    p.cr.rectangle(0, kick, w, floor_y - kick)
    p.fill(st.shade(dark, 0.6))
    # the floor: a strip of slate tiles in the shade of the cabinet
    p.cr.rectangle(0, floor_y, w, y1 - floor_y)
    p.fill(linear(0, floor_y, 0, y1, [(0, (70, 68, 72)), (1, (104, 100, 100))]))
    for k, xx in enumerate(range(0, w + 80, 80)):
        p.poly([(xx, floor_y), (xx - 12, y1)], closed=False)
        p.stroke((40, 38, 42, 160), 1.5)
    p.cr.rectangle(0, floor_y, w, 6)
    p.fill(linear(0, floor_y, 0, floor_y + 6, [(0, (0, 0, 0, 130)), (1, (0, 0, 0, 0))]))


def _crock(w, h, glaze):
    """A glazed soy crock with a wooden lid."""
    p = vec.Pen(w, h)
    body = [(w * 0.2, h * 0.22), (w * 0.8, h * 0.22), (w * 0.96, h * 0.55), (w * 0.84, h * 0.97),
            (w * 0.16, h * 0.97), (w * 0.04, h * 0.55)]
    p.smooth(body, tension=0.35)
    p.fill(radial(w * 0.36, h * 0.45, w * 0.8, [(0, st.shade(glaze, 1.35)), (0.55, glaze), (1, st.shade(glaze, 0.55))]),
           keep=True)
    p.stroke(st.OUTLINE, 2.5)
    p.ellipse(w * 0.5, h * 0.2, w * 0.36, h * 0.07).fill_stroke(linear(0, 0, 0, h * 0.3, [(0, (214, 160, 100)),
                                                                                       (1, (150, 96, 52))]),
                                                             st.OUTLINE, 2)
    p.ellipse(w * 0.5, h * 0.12, w * 0.08, h * 0.05).fill_stroke((170, 110, 60), st.OUTLINE, 1.5)
    p.rrect(w * 0.3, h * 0.45, w * 0.7, h * 0.72, 6).fill_stroke((250, 240, 214), st.OUTLINE, 1.5)
    p.ellipse(w * 0.5, h * 0.585, w * 0.1, h * 0.06).fill(st.RED)
    p.ellipse(w * 0.28, h * 0.36, w * 0.07, h * 0.12).fill((255, 255, 255, 90))
    return p.image()


def _plant(w, h):
    """A small bamboo plant in a round ceramic pot."""
    p = vec.Pen(w, h)
    green, dark = (116, 176, 74), (62, 118, 44)
    for k, (x, top, lean) in enumerate(((0.42, 0.05, -0.06), (0.55, 0.12, 0.05), (0.35, 0.22, -0.1))):
        X, T = w * x, h * top
        p.poly([(X, h * 0.62), (X + w * lean, T)], closed=False).stroke(dark, 7)
        p.poly([(X, h * 0.62), (X + w * lean, T)], closed=False).stroke(green, 4.5)
        for j in range(1, 4):
            yy = h * 0.62 - (h * 0.62 - T) * j / 4
            xx = X + w * lean * j / 4
            p.poly([(xx - 3, yy), (xx + 3, yy)], closed=False).stroke(dark, 2)
            side = 1 if (j + k) % 2 else -1
            leaf = [(xx, yy), (xx + side * w * 0.2, yy - h * 0.07), (xx + side * w * 0.34, yy - h * 0.03),
                    (xx + side * w * 0.18, yy + h * 0.01)]
            p.smooth(leaf, tension=0.4).fill_stroke(linear(xx, yy, xx + side * w * 0.3, yy,
                                                           [(0, green), (1, (160, 210, 100))]), dark, 1.4)
    p.smooth([(w * 0.14, h * 0.6), (w * 0.86, h * 0.6), (w * 0.78, h * 0.96), (w * 0.22, h * 0.96)], tension=0.2)
    p.fill(linear(0, h * 0.6, 0, h, [(0, (88, 112, 160)), (1, (46, 60, 100))]), keep=True).stroke(st.OUTLINE, 2.5)
    p.ellipse(w * 0.5, h * 0.6, w * 0.37, h * 0.04).fill_stroke((80, 56, 36), st.OUTLINE, 2)
    p.rrect(w * 0.2, h * 0.7, w * 0.8, h * 0.74, 2).fill((236, 236, 240, 150))
    return p.image()


def _bowls(w, h):
    """Three stacked rice bowls, the top one upside down, and a pair of chopsticks."""
    p = vec.Pen(w, h)
    for k in range(3):
        y = h * (0.92 - k * 0.2)
        p.smooth([(w * 0.12, y - h * 0.2), (w * 0.88, y - h * 0.2), (w * 0.66, y), (w * 0.34, y)], tension=0.25)
        p.fill(linear(0, y - h * 0.2, 0, y, [(0, (250, 246, 236)), (1, (200, 190, 172))]), keep=True)
        p.stroke(st.OUTLINE, 2)
        p.poly([(w * 0.16, y - h * 0.14), (w * 0.84, y - h * 0.14)], closed=False).stroke((52, 78, 140), 2.5)
    p.poly([(w * 0.02, h * 0.98), (w * 0.98, h * 0.8)], closed=False).stroke(st.OUTLINE, 6)
    p.poly([(w * 0.02, h * 0.98), (w * 0.98, h * 0.8)], closed=False).stroke(st.RED, 3.5)
    return p.image()


def _place(img, piece, cx, bottom, shadow=True):
    """Stands `piece` on the worktop with its foot at (cx, bottom) and a soft contact shadow."""
    x, y = int(cx - piece.width / 2), int(bottom - piece.height)
    if shadow:
        pen = vec.Pen(piece.width, 30)
        pen.ellipse(piece.width / 2, 15, piece.width * 0.46, 9).fill((0, 0, 0))
        foot = pen.image().getchannel("A")
        vec.shadow_under(img, foot, x, bottom - 17, blur=5, offset=(5, 2), alpha=170)
    img.alpha_composite(piece, (x, y))


def worktop(tone, seed):
    """The chef's side, 1040 x 700: tile splash, worktop, front edge, cabinet doors and floor."""
    w, h = WIDE, BENCH_H
    # a calm, planed surface: the grain at half strength over the wood's colour
    top_face = Image.blend(_wood_tex(w, h, seed, st.shade(tone, 1.18), plank=0),
                           Image.new("RGBA", (w, h), st.rgba(st.shade(tone, 1.12))), 0.45)
    p = vec.Pen(w, h)
    p.picture(top_face, 0, 0)
    _tiles(p, 0, 44, w)
    # the counter's shadow over the tiles and the top
    p.cr.rectangle(0, 0, w, 70)
    p.fill(linear(0, 0, 0, 70, [(0, (40, 20, 8, 150)), (1, (40, 20, 8, 0))]))
    # worktop planks: wide boards seen from above, lit from the guests' side
    edge_y = _py(150)
    for x in range(0, w + 1, 208):
        p.poly([(x + 104 - w % 208 / 2, 44), (x + 104 - w % 208 / 2, edge_y)], closed=False)
        p.stroke((110, 66, 30, 70), 2)
    p.cr.rectangle(0, 44, w, edge_y - 44)
    p.fill(linear(0, 44, 0, edge_y, [(0, (0, 0, 0, 0)), (0.7, (255, 246, 220, 20)), (1, (255, 246, 220, 60))]))
    # a soft light on the middle of the top, darker ends: the kitchen's lamp
    p.cr.rectangle(0, 44, w, edge_y - 44)
    p.fill(radial(w / 2, edge_y * 0.55, w * 0.62, [(0, (255, 240, 200, 40)), (0.6, (0, 0, 0, 0)),
                                                   (1, (40, 20, 0, 70))]))
    # the rounded front edge of the worktop
    p.cr.rectangle(0, edge_y, w, 22)
    p.fill(linear(0, edge_y, 0, edge_y + 22, [(0, st.shade(tone, 1.35)), (0.35, st.shade(tone, 1.05)),
                                              (1, st.shade(tone, 0.6))]))
    p.cr.rectangle(0, edge_y, w, 2)
    p.fill((255, 250, 230, 200))
    _cabinet(p, edge_y + 22, h, w, tone)
    p.cr.rectangle(0, edge_y + 22, w, 12)
    p.fill(linear(0, edge_y + 22, 0, edge_y + 34, [(0, (0, 0, 0, 120)), (1, (0, 0, 0, 0))]))
    img = p.image()
    # the ends, seen only on wide screens: keep clear of the bin and the phone
    # (which move outwards with the screen's width) and of the stations
    _place(img, _crock(96, 120, (60, 84, 140)), 62, _py(232))
    _place(img, _bowls(90, 80), 70, _py(470))
    _place(img, _plant(120, 170), w - 70, _py(210))
    _place(img, _crock(70, 88, (150, 60, 40)), w - 60, _py(455))
    # in front of the board, where phones see them: the chef's knife and a folded towel
    _place(img, _knife(190, 34), w / 2 - 120, _py(196), shadow=False)
    _place(img, _towel(96, 52), w / 2 + 140, _py(184), shadow=False)
    return img


def _knife(w, h):
    """A sushi knife (yanagiba) lying flat: a long bright blade and a wooden handle."""
    p = vec.Pen(w, h)
    hw = w * 0.36
    blade = [(hw, h * 0.3), (w * 0.97, h * 0.42), (w * 0.99, h * 0.5), (w * 0.9, h * 0.62), (hw, h * 0.68)]
    p.poly(blade).fill(linear(0, h * 0.3, 0, h * 0.7, [(0, (250, 252, 255)), (0.45, (200, 208, 216)),
                                                     (1, (130, 138, 150))]), keep=True).stroke((60, 60, 70), 1.6)
    p.poly([(hw, h * 0.36), (w * 0.95, h * 0.46)], closed=False).stroke((255, 255, 255, 200), 1.2)
    p.rrect(hw - 12, h * 0.26, hw + 2, h * 0.72, 3).fill_stroke((40, 36, 40), (20, 18, 20), 1.2)
    p.rrect(w * 0.02, h * 0.3, hw - 10, h * 0.68, 6).fill_stroke(
        linear(0, h * 0.3, 0, h * 0.68, [(0, (214, 170, 110)), (1, (150, 100, 56))]), st.OUTLINE, 1.6)
    img = p.image()
    return vec.soft_shadow(img, blur=3, offset=(3, 4), alpha=130, pad=0)


def _towel(w, h):
    """A folded indigo hand towel (tenugui) with a white wave pattern."""
    p = vec.Pen(w, h)
    p.rrect(3, 6, w - 3, h - 3, 6).fill((36, 50, 96), keep=True).stroke(st.OUTLINE, 2)
    p.rrect(3, 6, w - 3, h * 0.42, 6).fill((58, 76, 134), keep=True).stroke((24, 32, 66), 1.5)
    p.save().rrect(3, 6, w - 3, h - 3, 6).clip()
    for k in range(6):
        x = 8 + k * (w - 10) / 5
        p.cr.arc(x, h * 0.78, 8, math.pi, 2 * math.pi)
        p.stroke((230, 236, 250, 200), 1.6)
    p.restore()
    return vec.soft_shadow(p.image(), blur=3, offset=(3, 4), alpha=120, pad=0)


# ---------------------------------------------------------------- the mat and the board


def bamboo_mat(w=300, h=240):
    """A bamboo rolling mat (makisu): slats bound with cotton strings, lying a little askew."""
    pad = 14
    iw, ih = w - 2 * pad, h - 2 * pad
    p = vec.Pen(iw, ih)
    p.rrect(0, 0, iw, ih, 8).clip()
    n = 22
    for k in range(n):
        x0, x1 = iw * k / n, iw * (k + 1) / n
        tone = (214, 196, 128) if k % 2 else (204, 186, 116)
        p.rrect(x0 + 0.6, -4, x1 - 0.6, ih + 4, 3)
        p.fill(linear(x0, 0, x1, 0, [(0, st.shade(tone, 1.2)), (0.5, tone), (1, st.shade(tone, 0.75))]))
        for yy in (ih * 0.3, ih * 0.72):
            p.poly([(x0 + 1, yy + k % 3 * 3), (x1 - 1, yy + k % 3 * 3)], closed=False).stroke((150, 130, 70, 80), 1)
    for yy in (ih * 0.14, ih * 0.5, ih * 0.86):
        p.cr.rectangle(0, yy - 2.5, iw, 5)
        p.fill((246, 240, 226))
        p.cr.rectangle(0, yy + 1.5, iw, 1.5)
        p.fill((170, 150, 120, 160))
    p.cr.reset_clip()
    p.rrect(1, 1, iw - 1, ih - 1, 8).stroke(st.shade(st.OUTLINE, 1.15), 2)
    mat = p.image().rotate(-2.5, resample=Image.BICUBIC, expand=True)
    return vec.soft_shadow(st.canvas_fit(mat, w - 8, h - 8), blur=4, offset=(2, 4), alpha=90, pad=4)


def cutting_board(w=280, h=210, tone=(236, 206, 150)):
    """A thick hinoki cutting board: end-grain edge, rounded corners, a soft shadow under it."""
    pad = 10
    iw, ih = w - 2 * pad, h - 2 * pad
    face = _wood_tex(iw, ih, 64, tone)
    p = vec.Pen(iw, ih)
    thick = 12
    # the board's side, seen below its top
    p.rrect(0, thick, iw, ih, 20).fill_stroke(linear(0, ih - thick, 0, ih, [(0, st.shade(tone, 0.78)),
                                                                             (1, st.shade(tone, 0.6))]),
                                              st.OUTLINE, 2.5)
    p.save().rrect(1.5, 1.5, iw - 1.5, ih - thick, 18).clip()
    p.picture(face, 0, 0)
    p.cr.rectangle(0, 0, iw, ih)
    p.fill(radial(iw * 0.4, ih * 0.3, iw * 0.8, [(0, (255, 252, 236, 70)), (0.7, (255, 252, 236, 0)),
                                                 (1, (120, 80, 30, 50))]))
    # knife marks, light and few
    for x0, y0, x1, y1 in ((0.22, 0.3, 0.4, 0.26), (0.6, 0.62, 0.8, 0.56), (0.3, 0.7, 0.44, 0.74)):
        p.poly([(iw * x0, ih * y0), (iw * x1, ih * y1)], closed=False).stroke((150, 110, 60, 60), 1.2)
    p.restore()
    p.rrect(1.5, 1.5, iw - 1.5, ih - thick, 18).stroke(st.OUTLINE, 2.5)
    p.rrect(5, 4, iw - 5, ih - thick - 4, 15).stroke((255, 255, 240, 110), 2)
    return vec.soft_shadow(p.image(), blur=5, offset=(3, 5), alpha=120, pad=pad)
