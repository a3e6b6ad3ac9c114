"""Small effect pictures shared by the screens that celebrate: coins that burst and fly to a counter,
sparkles, a soft glow, a shock ring, hearts and an angry puff. Each screen that plays an effect
carries these frames in its own atlas set, so an effect never waits for another set to load.

The glow and the ring are drawn white so that a sprite's colour tints them, and they are meant to
be drawn with additive blending: their soft edges then brighten what lies under them.
"""
import math

from common import style as st
from common import vec

from kit import frame

# Every set whose screen plays one of the effects (shift, level result, free reward, sign-in,
# achievements, level intro).
EFFECT_SETS = ["game_ui", "closing", "level_free", "sign_in", "chengjiu", "ready"]


@frame(EFFECT_SETS, "fx_coin.png")
def fx_coin():
    """A single coin seen slightly from above, with a bright rim: it reads at 20 px on wood."""
    d = 34
    pen = vec.Pen(d, d)
    c = d / 2
    pen.ellipse(c, c, c - 1, c - 1).fill((110, 60, 10))
    pen.ellipse(c, c, c - 3, c - 3).fill(vec.radial(c * 0.8, c * 0.7, c, [(0, (255, 244, 170)), (0.55, (250, 198, 60)),
                                                                          (1, (214, 140, 20))]))
    pen.ellipse(c, c, c * 0.55, c * 0.55).stroke((196, 120, 14), 2)
    pen.rrect(c - 3, c - 3, c + 3, c + 3, 1.5).fill((190, 116, 12))
    pen.ellipse(c * 0.72, c * 0.62, c * 0.28, c * 0.16).fill((255, 255, 235), alpha=190)
    return pen.image()


@frame(EFFECT_SETS, "fx_spark.png")
def fx_spark():
    """A four-pointed sparkle with a white core and a warm halo."""
    d = 32
    pen = vec.Pen(d, d)
    c = d / 2
    pen.ellipse(c, c, c * 0.55, c * 0.55).fill(vec.radial(c, c, c * 0.55, [(0, (255, 240, 170, 170)),
                                                                           (1, (255, 220, 120, 0))]))
    pts = []
    for i in range(8):
        r = c - 1 if i % 2 == 0 else c * 0.26
        a = math.pi / 4 * i - math.pi / 2
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    pen.poly(pts).fill(vec.radial(c, c, c, [(0, (255, 255, 255)), (0.5, (255, 246, 190)),
                                                            (1, (255, 214, 90))]))
    return pen.image()


@frame(EFFECT_SETS, "fx_glow.png")
def fx_glow():
    """A soft white glow, bright in the middle and fading to nothing at the edge."""
    d = 96
    pen = vec.Pen(d, d)
    c = d / 2
    pen.ellipse(c, c, c, c).fill(vec.radial(c, c, c, [(0, (255, 255, 255, 235)), (0.3, (255, 255, 255, 150)),
                                                      (0.65, (255, 255, 255, 40)), (1, (255, 255, 255, 0))]))
    return pen.image()


@frame(EFFECT_SETS, "fx_ring.png")
def fx_ring():
    """A thin bright ring with soft sides: the shock wave of a pop."""
    d = 96
    pen = vec.Pen(d, d)
    c = d / 2
    pen.ellipse(c, c, c, c).fill(vec.radial(c, c, c, [(0, (255, 255, 255, 0)), (0.72, (255, 255, 255, 0)),
                                                      (0.86, (255, 255, 255, 230)), (1, (255, 255, 255, 0))]))
    return pen.image()


@frame(EFFECT_SETS, "fx_heart.png")
def fx_heart():
    """A small glossy heart (a happy guest, the heart bonus)."""
    return st.heart(30, fill=(240, 70, 110))


@frame(EFFECT_SETS, "fx_heart_big.png")
def fx_heart_big():
    """The heart of the full-heart bonus: large, glossy, with a white outline so it shows on any wood."""
    d = 92
    pen = vec.Pen(d, d)
    c = d / 2
    pts = st.heart_pts(c, c * 1.02, c * 0.96)
    pen.poly(pts).fill((255, 255, 255))
    pen.poly(st.heart_pts(c, c * 1.02, c * 0.86)).fill(
        vec.radial(c * 0.75, c * 0.7, c * 1.1, [(0, (255, 150, 180)), (0.5, (238, 60, 104)), (1, (170, 20, 64))]))
    pen.ellipse(c * 0.62, c * 0.68, c * 0.2, c * 0.13).fill((255, 255, 255), alpha=200)
    return pen.image()


@frame(EFFECT_SETS, "fx_puff.png")
def fx_puff():
    """A little dark cloud of steam over an angry guest's head."""
    w, h = 48, 34
    pen = vec.Pen(w, h)
    blobs = [(13, 20, 10), (24, 14, 12), (36, 19, 10), (24, 23, 10)]
    for x, y, r in blobs:
        pen.ellipse(x, y, r + 1.5, r + 1.5).fill((60, 50, 60))
    for x, y, r in blobs:
        pen.ellipse(x, y, r, r).fill(vec.radial(x - r * 0.3, y - r * 0.4, r * 1.4, [(0, (200, 196, 206)),
                                                                                   (1, (120, 112, 128))]))
    return pen.image()
