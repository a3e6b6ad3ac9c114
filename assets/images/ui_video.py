"""The desktop host's rewarded-video stand-in: a card with a screen in which
a little nigiri bobs, a bar that fills while the "video" runs, and sparkles.
Loose images, so the card shows over any screen whatever atlases it loaded.

Card layout (the overlay places its parts by these numbers, bottom-left
origin, y up): screen window centred at (260, 262), bar from x 64 at y 76,
countdown badge at (462, 412).
"""
import math

from common import style as st
from common import vec
from common.vec import linear, radial

from kit import loose

CARD_W, CARD_H = 520, 460
BAR_W, BAR_H = 392, 24


@loose("video_card.png")
def video_card():
    w, h = CARD_W, CARD_H
    p = vec.Pen(w, h)
    p.rrect(6, 6, w - 6, h - 6, 34).fill(linear(0, 0, 0, h, [(0, (255, 250, 236)), (1, (246, 230, 200))]),
                                          keep=True).stroke(st.OUTLINE, 5)
    p.rrect(16, 16, w - 16, h - 16, 26).stroke(st.CREAM_DARK, 3)
    # the screen: a sky-blue window with a warm floor for the nigiri to hop on
    x0, y0, x1, y1 = 44, 62, w - 44, 336
    p.rrect(x0 - 8, y0 - 8, x1 + 8, y1 + 8, 24).fill(linear(0, y0, 0, y1, [(0, (92, 70, 60)), (1, (60, 44, 38))]))
    p.save().rrect(x0, y0, x1, y1, 18).clip()
    p.cr.rectangle(x0, y0, x1 - x0, y1 - y0)
    p.fill(linear(0, y0, 0, y1, [(0, (150, 212, 246)), (0.72, (214, 240, 250)), (0.72, (236, 196, 136)),
                                 (1, (214, 164, 104))]))
    p.cr.rectangle(x0, y0, x1 - x0, y1 - y0)
    p.fill(radial(w / 2, y0 + 40, 260, [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))]))
    for cx, cy, r in ((120, 110, 26), (150, 104, 20), (380, 130, 22), (404, 124, 16)):
        p.ellipse(cx, cy, r * 1.4, r * 0.8).fill((255, 255, 255, 200))
    p.restore()
    p.rrect(x0, y0, x1, y1, 18).stroke(st.OUTLINE, 3)
    # the play sign in the corner of the screen
    p.ellipse(x0 + 34, y0 + 32, 20, 20).fill((214, 62, 46, 230), keep=True).stroke(st.OUTLINE, 2)
    p.poly([(x0 + 28, y0 + 21), (x0 + 45, y0 + 32), (x0 + 28, y0 + 43)]).fill(st.WHITE)
    # the bar's groove under the screen
    gy = h - 76 - BAR_H / 2
    p.rrect(58, gy - 6, 58 + BAR_W + 12, gy + BAR_H + 6, (BAR_H + 12) / 2).fill((110, 76, 52), keep=True).stroke(
        st.OUTLINE, 3)
    # the countdown badge's ring (the number is drawn by the game)
    bx, by = 462, h - 412
    p.ellipse(bx, by + 3, 40, 40).fill(st.shade(st.RED, 0.6))
    p.ellipse(bx, by, 40, 40).fill(radial(bx, by, 40, [(0, st.shade(st.RED, 1.3)), (1, st.RED)],
                                          fx=bx - 12, fy=by - 14), keep=True).stroke(st.OUTLINE, 3.5)
    return vec.soft_shadow(p.image(), blur=10, offset=(0, 10), alpha=140, pad=0)


@loose("video_bar.png")
def video_bar():
    p = vec.Pen(BAR_W, BAR_H)
    p.rrect(0, 0, BAR_W, BAR_H, BAR_H / 2).fill(linear(0, 0, 0, BAR_H, [(0, (170, 230, 110)), (1, st.GREEN_DARK)]))
    p.rrect(6, 3, BAR_W - 6, BAR_H * 0.45, BAR_H / 4).fill((255, 255, 255, 110))
    return p.image()


@loose("video_mascot.png")
def video_mascot():
    """A nigiri with a happy face: rice, a salmon slice and a nori belt."""
    w, h = 170, 140
    p = vec.Pen(w, h)
    p.ellipse(w / 2, h - 12, 64, 9).fill((60, 40, 20, 70))
    p.rrect(20, 56, w - 20, h - 16, 34).fill(linear(0, 56, 0, h, [(0, (255, 255, 250)), (1, (226, 220, 204))]),
                                             keep=True).stroke(st.OUTLINE, 3.5)
    for k in range(9):
        x = 34 + k * 12.5
        p.ellipse(x, 92 + (k % 3) * 9, 5, 3).fill((236, 230, 214))
    salmon = [(12, 64), (40, 30), (100, 18), (158, 34), (158, 62), (110, 72), (60, 74)]
    p.smooth(salmon, tension=0.45).fill(linear(0, 18, 0, 74, [(0, (255, 150, 110)), (1, (236, 100, 70))]),
                                        keep=True).stroke(st.OUTLINE, 3.5)
    for k in range(4):
        x = 40 + k * 30
        p.poly([(x, 32 - k * 2), (x + 16, 66)], closed=False).stroke((255, 214, 190, 220), 4)
    p.rrect(w / 2 - 16, 40, w / 2 + 16, h - 16, 6).fill((30, 44, 34), keep=True).stroke((10, 16, 12), 2)
    # the face on the rice, beside the belt
    for ex in (w / 2 - 40, w / 2 + 40):
        p.ellipse(ex, 96, 6, 7.5).fill(st.OUTLINE)
        p.ellipse(ex + 2, 93.5, 2, 2.4).fill(st.WHITE)
        p.ellipse(ex + (-1 if ex < w / 2 else 1) * 8, 110, 9, 5).fill((250, 150, 150, 150))
    return p.image()


@loose("video_sparkle.png")
def video_sparkle():
    d = 44
    p = vec.Pen(d, d)
    pts = []
    for i in range(8):
        r = d / 2 if i % 2 == 0 else d * 0.12
        a = math.radians(i * 45 - 90)
        pts.append((d / 2 + r * math.cos(a), d / 2 + r * math.sin(a)))
    p.poly(pts).fill(radial(d / 2, d / 2, d / 2, [(0, (255, 255, 240)), (1, (255, 214, 90))]))
    return p.image()
