"""The seven guests at the counter, 17 frames each.

Frames 1-3 content, 4-6 impatient, 7-9 angry, 10-17 eating. A guest is a bust
seen over the counter: the picture's bottom edge sits on the counter and the
order bubble covers the top of the frame, so the face lives in the lower two
thirds of the picture.
"""
import math

from .draw import Canvas, CREAM, GOLD, INK, LANTERN, WHITE, arc_pts, outline_of, shade, sparkle

W, H = 150, 220
SS = 2

SKIN = (252, 218, 186)
SKIN_TAN = (222, 168, 120)
SKIN_OLD = (246, 210, 180)

BLUSH = (246, 128, 128, 110)
ANGRY_RED = (236, 60, 40, 90)


class Kind:
    def __init__(self, **kw):
        self.skin = SKIN
        self.head_rx, self.head_ry = 38, 36
        self.body_w = 112
        self.__dict__.update(kw)


# -- the cast -------------------------------------------------------------
def _hair_salaryman(c, k, hx, hy, back):
    hair = (44, 40, 48)
    if back:
        return
    c.push_clip(lambda m: m.ellipse(hx, hy - 6, k.head_rx + 3, k.head_ry + 2, fill=(0, 0, 0)))
    c.poly([(hx - 44, hy - 50), (hx + 44, hy - 50), (hx + 44, hy - 8), (hx + 30, hy - 14),
            (hx + 8, hy - 22), (hx - 16, hy - 14), (hx - 34, hy - 4), (hx - 44, hy + 2)], hair)
    c.pop_clip()
    c.line([(hx - 36, hy - 4), (hx - 34, hy - 26), (hx - 18, hy - 38), (hx + 6, hy - 41),
            (hx + 28, hy - 34), (hx + 38, hy - 14), (hx + 38, hy - 8)], outline_of(hair), 1.4)
    c.line([(hx - 8, hy - 38), (hx + 4, hy - 24)], shade(hair, 0.25), 1.6)


def _face_glasses(c, k, hx, hy, ex):
    frame = (60, 52, 60)
    for sx in (-1, 1):
        c.ellipse(hx + sx * 14 + ex, hy + 4, 10, 9, fill=(220, 236, 255, 60), outline=frame, ow=1.6)
        c.line([(hx + sx * 14 + ex - 5, hy + 1), (hx + sx * 14 + ex - 2, hy - 2)], (255, 255, 255, 200), 1.2)
    c.line([(hx - 4 + ex, hy + 3), (hx + 4 + ex, hy + 3)], frame, 1.6)


def _body_suit(c, k, by):
    suit = (52, 62, 96)
    c.rrect(75 - k.body_w / 2, by, 75 + k.body_w / 2, H + 20, 30, fill=suit, outline=outline_of(suit))
    c.poly([(60, by + 1), (90, by + 1), (75, by + 30)], WHITE, outline=outline_of(WHITE), ow=1.2)
    c.poly([(71, by + 6), (79, by + 6), (82, by + 34), (75, by + 44), (68, by + 34)], LANTERN,
           outline=outline_of(LANTERN), ow=1.2)
    c.line([(60, by + 1), (72, by + 46)], outline_of(suit), 1.4)
    c.line([(90, by + 1), (78, by + 46)], outline_of(suit), 1.4)
    c.rrect(96, by + 30, 110, by + 36, 2, fill=WHITE)
    c.line([(75 - k.body_w / 2 + 18, by + 30), (75 - k.body_w / 2 + 22, H)], outline_of(suit), 1.2)
    c.line([(75 + k.body_w / 2 - 18, by + 30), (75 + k.body_w / 2 - 22, H)], outline_of(suit), 1.2)


def _hair_girl(c, k, hx, hy, back):
    hair = (122, 72, 44)
    if back:
        # twin tails with red ties
        for sx in (-1, 1):
            x = hx + sx * 44
            c.blob(x, hy + 22, 13, 28, hair, outline=outline_of(hair), seed=3 + sx, wobble=0.1,
                   rot=sx * 0.35)
            c.ellipse(hx + sx * 36, hy - 6, 7, 6, fill=LANTERN, outline=outline_of(LANTERN), ow=1.2)
        c.ellipse(hx, hy - 6, k.head_rx + 5, k.head_ry + 4, fill=hair, outline=outline_of(hair))
        return
    c.push_clip(lambda m: m.ellipse(hx, hy - 6, k.head_rx + 5, k.head_ry + 4, fill=(0, 0, 0)))
    pts = [(hx - 46, hy - 50), (hx + 46, hy - 50), (hx + 46, hy + 4), (hx + 36, hy - 6)]
    for i in range(7):
        x = hx + 32 - i * 10.5
        pts.append((x, hy - 12 + (4 if i % 2 else 0)))
        pts.append((x - 5, hy - 20))
    pts += [(hx - 40, hy - 6), (hx - 46, hy + 4)]
    c.poly(pts, hair)
    c.pop_clip()
    c.line([(hx - 14, hy - 36), (hx - 4, hy - 30)], shade(hair, 0.3), 1.8)


def _body_sailor(c, k, by):
    top = (250, 250, 246)
    navy = (48, 60, 110)
    c.rrect(75 - k.body_w / 2, by, 75 + k.body_w / 2, H + 20, 30, fill=top, outline=outline_of(top))
    c.poly([(75 - k.body_w / 2 + 10, by + 6), (58, by), (75, by + 30), (92, by), (75 + k.body_w / 2 - 10, by + 6),
            (75 + k.body_w / 2 - 2, by + 26), (75, by + 50), (75 - k.body_w / 2 + 2, by + 26)], navy,
           outline=outline_of(navy), ow=1.2)
    c.line([(30, by + 24), (75, by + 44), (120, by + 24)], WHITE, 1.4)
    c.poly([(75, by + 36), (60, by + 28), (58, by + 46)], LANTERN, outline=outline_of(LANTERN), ow=1.2)
    c.poly([(75, by + 36), (90, by + 28), (92, by + 46)], LANTERN, outline=outline_of(LANTERN), ow=1.2)
    c.circle(75, by + 37, 4, fill=LANTERN, outline=outline_of(LANTERN), ow=1.2)


def _hair_grandpa(c, k, hx, hy, back):
    white = (240, 238, 232)
    if back:
        return
    for sx in (-1, 1):
        c.blob(hx + sx * 35, hy - 4, 9, 14, white, outline=outline_of(white), seed=8 + sx, wobble=0.15)
    c.curve((hx - 8, hy - 30), (hx - 2, hy - 36), (hx + 8, hy - 30), shade(k.skin, -0.25), 1.2)
    c.ellipse(hx + 16, hy - 24, 7, 4, fill=(255, 255, 255, 110))


def _face_grandpa(c, k, hx, hy, ex):
    white = (244, 242, 236)
    # bushy brows drawn by the expression pass; a big moustache here
    for sx in (-1, 1):
        c.blob(hx + sx * 10 + ex, hy + 20, 11, 6, white, outline=outline_of(white), seed=20 + sx,
               wobble=0.12, rot=sx * 0.25)


def _body_haori(c, k, by):
    green = (78, 120, 84)
    inner = (230, 222, 200)
    c.rrect(75 - k.body_w / 2, by, 75 + k.body_w / 2, H + 20, 30, fill=green, outline=outline_of(green))
    c.poly([(62, by), (88, by), (75, by + 40)], inner, outline=outline_of(inner), ow=1.2)
    c.line([(62, by), (80, by + 52)], outline_of(green), 1.6)
    c.line([(88, by), (70, by + 52)], outline_of(green), 1.6)
    for x in (40, 110):
        c.circle(x, by + 26, 5, fill=CREAM, outline=outline_of(CREAM), ow=1)


def _hair_fisher(c, k, hx, hy, back):
    hair = (36, 32, 34)
    band = (250, 246, 236)
    if back:
        return
    c.push_clip(lambda m: m.ellipse(hx, hy - 6, k.head_rx + 3, k.head_ry + 2, fill=(0, 0, 0)))
    pts = [(hx - 44, hy - 50), (hx + 44, hy - 50), (hx + 44, hy - 10)]
    for i in range(8):
        x = hx + 40 - i * 11
        pts += [(x, hy - 22), (x - 5, hy - 16)]
    pts += [(hx - 44, hy - 10)]
    c.poly(pts, hair)
    c.pop_clip()
    for i, x in enumerate(range(-30, 34, 12)):
        c.poly([(hx + x - 5, hy - 34 + abs(x) * 0.3), (hx + x + 1, hy - 52 + abs(x) * 0.5),
                (hx + x + 6, hy - 34 + abs(x) * 0.3)], hair)
    # twisted headband tied at the side
    c.poly([(hx - 40, hy - 26), (hx + 40, hy - 26), (hx + 39, hy - 16), (hx - 39, hy - 16)], band,
           outline=outline_of(band), ow=1.2)
    for x in range(-34, 36, 9):
        c.line([(hx + x, hy - 25), (hx + x + 5, hy - 17)], (214, 70, 60), 1.4)
    c.blob(hx + 42, hy - 20, 6, 5, band, outline=outline_of(band), seed=5)
    c.poly([(hx + 44, hy - 18), (hx + 56, hy - 8), (hx + 50, hy - 4)], band, outline=outline_of(band), ow=1.1)


def _face_stubble(c, k, hx, hy, ex):
    dot = shade(k.skin, -0.35) + (150,)
    for i in range(9):
        a = math.radians(30 + i * 15)
        c.circle(hx + ex + math.cos(a) * 24, hy + 10 + math.sin(a) * 18, 0.9, fill=dot)


def _body_happi(c, k, by):
    blue = (52, 96, 160)
    c.rrect(75 - k.body_w / 2, by, 75 + k.body_w / 2, H + 20, 30, fill=blue, outline=outline_of(blue))
    c.poly([(60, by), (90, by), (75, by + 34)], k.skin, outline=outline_of(k.skin), ow=1.2)
    c.poly([(56, by - 2), (64, by - 2), (84, by + 60), (76, by + 60)], WHITE)
    c.poly([(94, by - 2), (86, by - 2), (66, by + 60), (74, by + 60)], WHITE)
    for x, y in ((36, by + 30), (112, by + 34), (44, by + 58), (106, by + 62)):
        c.line([(x - 6, y), (x, y - 4), (x + 6, y)], (130, 170, 220), 1.6)


def _hair_lady(c, k, hx, hy, back):
    hair = (30, 28, 40)
    if back:
        c.ellipse(hx, hy - 44, 26, 20, fill=hair, outline=outline_of(hair))
        c.ellipse(hx, hy - 8, k.head_rx + 5, k.head_ry + 3, fill=hair, outline=outline_of(hair))
        return
    c.push_clip(lambda m: m.ellipse(hx, hy - 8, k.head_rx + 5, k.head_ry + 3, fill=(0, 0, 0)))
    c.poly([(hx - 46, hy - 50), (hx + 46, hy - 50), (hx + 46, hy), (hx + 26, hy - 18),
            (hx + 2, hy - 26), (hx - 2, hy - 26), (hx - 26, hy - 18), (hx - 46, hy)], hair)
    c.pop_clip()
    c.line([(hx, hy - 36), (hx, hy - 26)], shade(hair, 0.25), 1.4)
    c.curve((hx - 18, hy - 34), (hx - 10, hy - 40), (hx - 2, hy - 36), shade(hair, 0.3), 1.6)
    # kanzashi: a stick and a red flower
    c.line([(hx + 10, hy - 52), (hx + 40, hy - 62)], GOLD, 2.0)
    for i in range(5):
        a = math.radians(i * 72 - 90)
        c.circle(hx + 30 + math.cos(a) * 5, hy - 50 + math.sin(a) * 5, 4.4, fill=LANTERN,
                 outline=outline_of(LANTERN), ow=1)
    c.circle(hx + 30, hy - 50, 2.6, fill=GOLD)
    for dx in (0, 5):
        c.line([(hx + 36 + dx, hy - 46), (hx + 37 + dx, hy - 36)], GOLD, 1)
        c.circle(hx + 37 + dx, hy - 35, 1.6, fill=LANTERN)


def _face_lady(c, k, hx, hy, ex):
    pass


def _body_kimono(c, k, by):
    pink = (240, 150, 170)
    c.rrect(75 - k.body_w / 2, by, 75 + k.body_w / 2, H + 20, 30, fill=pink, outline=outline_of(pink))
    c.poly([(62, by), (88, by), (75, by + 30)], k.skin)
    c.line([(60, by), (84, by + 54)], WHITE, 4)
    c.line([(90, by), (66, by + 54)], WHITE, 4)
    c.line([(60, by), (84, by + 54)], LANTERN, 1.3)
    c.rrect(22, by + 54, 128, by + 70, 3, fill=GOLD, outline=outline_of(GOLD), ow=1.2)
    for x, y in ((34, by + 24), (112, by + 30), (100, by + 46)):
        for i in range(5):
            a = math.radians(i * 72)
            c.circle(x + math.cos(a) * 3.6, y + math.sin(a) * 3.6, 2.8, fill=(255, 236, 240))
        c.circle(x, y, 1.6, fill=GOLD)


def _hair_sumo(c, k, hx, hy, back):
    hair = (28, 26, 32)
    if back:
        return
    c.push_clip(lambda m: m.ellipse(hx, hy - 4, k.head_rx + 2, k.head_ry + 1, fill=(0, 0, 0)))
    c.poly([(hx - 50, hy - 50), (hx + 50, hy - 50), (hx + 50, hy - 8), (hx + 28, hy - 20),
            (hx, hy - 24), (hx - 28, hy - 20), (hx - 50, hy - 8)], hair)
    c.pop_clip()
    # topknot folded forward
    c.ellipse(hx, hy - 40, 9, 6, fill=hair, outline=outline_of(hair))
    c.rrect(hx - 5, hy - 47, hx + 18, hy - 40, 3, fill=hair, outline=outline_of(hair), ow=1.2)
    c.line([(hx - 3, hy - 38), (hx + 3, hy - 38)], WHITE, 1.2)


def _face_sumo(c, k, hx, hy, ex):
    for sx in (-1, 1):
        c.ellipse(hx + sx * 28 + ex, hy + 14, 8, 6, fill=(246, 150, 140, 90))


def _body_yukata(c, k, by):
    blue = (150, 196, 226)
    c.rrect(75 - k.body_w / 2, by - 4, 75 + k.body_w / 2, H + 20, 38, fill=blue, outline=outline_of(blue))
    c.poly([(56, by - 2), (94, by - 2), (75, by + 40)], k.skin)
    c.line([(56, by - 2), (82, by + 56)], outline_of(blue), 1.6)
    c.line([(94, by - 2), (68, by + 56)], outline_of(blue), 1.6)
    for x, y in ((26, by + 20), (124, by + 20), (34, by + 50), (116, by + 50), (50, by + 68)):
        c.circle(x, y, 4, fill=None, outline=WHITE, ow=1.2)


def _hair_critic(c, k, hx, hy, back):
    hair = (150, 96, 60)
    beret = (130, 40, 60)
    if back:
        for sx in (-1, 1):
            c.blob(hx + sx * 34, hy - 2, 10, 14, hair, outline=outline_of(hair), seed=30 + sx)
        return
    c.blob(hx - 2, hy - 30, 44, 15, beret, outline=outline_of(beret), seed=33, wobble=0.05, rot=-0.12)
    c.line([(hx - 2, hy - 44), (hx + 1, hy - 52)], beret, 2.4)
    c.ellipse(hx + 8, hy - 36, 14, 4, fill=(255, 255, 255, 60))


def _face_critic(c, k, hx, hy, ex):
    ms = (120, 74, 44)
    for sx in (-1, 1):
        pts = [(hx + ex, hy + 17), (hx + ex + sx * 10, hy + 15), (hx + ex + sx * 18, hy + 17),
               (hx + ex + sx * 22, hy + 12), (hx + ex + sx * 20, hy + 20), (hx + ex + sx * 10, hy + 21)]
        c.poly(pts, ms, outline=outline_of(ms), ow=1)
    # monocle on the right eye
    c.ellipse(hx + 14 + ex, hy + 4, 10, 10, fill=(255, 255, 255, 60), outline=GOLD, ow=1.8)
    c.line([(hx + 22 + ex, hy + 10), (hx + 30, hy + 40), (hx + 26, hy + 64)], GOLD, 1)


def _body_critic(c, k, by):
    coat = (120, 86, 62)
    scarf = (236, 142, 52)
    c.rrect(75 - k.body_w / 2, by, 75 + k.body_w / 2, H + 20, 30, fill=coat, outline=outline_of(coat))
    c.poly([(58, by), (92, by), (75, by + 36)], WHITE, outline=outline_of(WHITE), ow=1.1)
    c.rrect(52, by - 6, 98, by + 8, 6, fill=scarf, outline=outline_of(scarf), ow=1.2)
    c.poly([(84, by + 4), (98, by + 6), (96, by + 44), (84, by + 40)], scarf, outline=outline_of(scarf), ow=1.2)
    for y in range(int(by + 14), int(by + 44), 8):
        c.line([(85, y), (96, y + 1)], shade(scarf, -0.25), 1)
    c.circle(75, by + 52, 2.4, fill=GOLD)
    c.circle(75, by + 66, 2.4, fill=GOLD)


KINDS = {
    1: Kind(name="salaryman", sleeve=(52, 62, 96), hair=_hair_salaryman, body=_body_suit, face=_face_glasses,
            brow=(44, 40, 48)),
    2: Kind(name="schoolgirl", sleeve=(250, 250, 246), hair=_hair_girl, body=_body_sailor, face=None, brow=(110, 62, 36),
            head_rx=37, head_ry=35, body_w=100, lashes=True, blush=True),
    3: Kind(name="grandpa", sleeve=(78, 120, 84), hair=_hair_grandpa, body=_body_haori, face=_face_grandpa, skin=SKIN_OLD,
            brow=(236, 234, 228), bushy=True, wrinkles=True, no_mouth_line=True),
    4: Kind(name="fisherman", sleeve=(52, 96, 160), hair=_hair_fisher, body=_body_happi, face=_face_stubble, skin=SKIN_TAN,
            brow=(36, 32, 34), body_w=120),
    5: Kind(name="kimono lady", sleeve=(240, 150, 170), hair=_hair_lady, body=_body_kimono, face=_face_lady, brow=(40, 36, 48),
            lashes=True, lips=True, blush=True, head_rx=36, head_ry=35, body_w=104),
    6: Kind(name="sumo", sleeve=(150, 196, 226), hair=_hair_sumo, body=_body_yukata, face=_face_sumo, brow=(28, 26, 32),
            head_rx=46, head_ry=40, body_w=144),
    7: Kind(name="food critic", sleeve=(120, 86, 62), hair=_hair_critic, body=_body_critic, face=_face_critic,
            brow=(120, 74, 44)),
}


# -- expressions ------------------------------------------------------------
def _pose(frame):
    """(mood, phase) for a frame number 1..17."""
    if frame <= 3:
        return "content", frame - 1
    if frame <= 6:
        return "impatient", frame - 4
    if frame <= 9:
        return "angry", frame - 7
    return "eating", frame - 10


def _eyes(c, k, hx, hy, mood, ph, ex):
    ink = (52, 36, 36)
    ey = hy + 4
    for sx in (-1, 1):
        x = hx + sx * 14 + ex
        if mood == "content" and ph == 1 or mood == "eating" and ph in (5, 6, 7):
            c.line(arc_pts(x, ey + 3, 6, 5, 200, 340, 10), ink, 2.2)         # ^ ^ happy
        elif mood == "eating" and ph in (4,):
            c.line([(x - 6, ey), (x + 6, ey)], ink, 2.2)                     # savouring, shut
        elif mood == "impatient":
            c.ellipse(x, ey, 5, 6, fill=WHITE, outline=ink, ow=1.2)
            c.circle(x + (3 if ph != 1 else -3), ey + 1, 3, fill=ink)
            c.poly([(x - 7, ey - 7), (x + 7, ey - 7), (x + 7, ey - 1), (x - 7, ey - 1)], k.skin)
            c.line([(x - 6, ey - 1), (x + 6, ey - 1)], ink, 1.4)             # half-lidded
        elif mood == "angry":
            c.ellipse(x, ey + 1, 5, 4, fill=WHITE, outline=ink, ow=1.2)
            c.circle(x, ey + 2, 2.6, fill=ink)
        else:
            c.ellipse(x, ey, 4.2, 5.4, fill=ink)
            c.circle(x + 1.4, ey - 2, 1.6, fill=WHITE)
        if getattr(k, "lashes", False) and mood in ("content", "eating"):
            c.line([(x + sx * 4, ey - 4), (x + sx * 7, ey - 7)], ink, 1.2)


def _brows(c, k, hx, hy, mood, ph, ex):
    col = k.brow
    bw = 3.4 if getattr(k, "bushy", False) else 2.0
    by = hy - 8
    for sx in (-1, 1):
        x = hx + sx * 14 + ex
        if mood == "angry":
            c.line([(x + sx * 8, by - 5), (x - sx * 6, by + 3)], col, bw + 0.4)
        elif mood == "impatient":
            c.line([(x - sx * 7, by - 2), (x + sx * 7, by + 1 - ph * 0.5)], col, bw)
        else:
            c.line(arc_pts(x, by + 3, 7, 4, 200, 340, 8), col, bw)


def _mouth(c, k, hx, hy, mood, ph, ex):
    ink = (96, 40, 36)
    mx, my = hx + ex, hy + 22
    if getattr(k, "no_mouth_line", False):
        my += 6
    red = (214, 84, 80)
    if mood == "content":
        if ph == 2:
            c.poly(arc_pts(mx, my - 2, 8, 8, 0, 180, 12), red, outline=ink, ow=1.3)
        else:
            c.line(arc_pts(mx, my - 4, 8, 6, 20, 160, 12), ink, 2.0)
    elif mood == "impatient":
        pts = [(mx - 8 + i * 2, my + (1.4 if i % 2 else -0.6)) for i in range(9)]
        c.line(pts, ink, 1.8)
    elif mood == "angry":
        w = 9 + (ph % 2) * 2
        c.poly([(mx - w, my + 5), (mx - w + 3, my - 3), (mx + w - 3, my - 3), (mx + w, my + 5)], red,
               outline=ink, ow=1.4)
        c.rrect(mx - w + 4, my - 3, mx + w - 4, my, 1, fill=WHITE)
    else:  # eating
        if ph == 4:
            c.ellipse(mx, my, 7, 6, fill=red, outline=ink, ow=1.3)
        elif ph in (5, 6, 7):
            c.line([(mx - 5, my + (ph % 2)), (mx + 5, my + 1 - (ph % 2))], ink, 1.8)
            for sx in (-1, 1):  # puffed, chewing cheeks
                c.ellipse(mx + sx * 18, my - 4, 9, 8, fill=shade(k.skin, -0.04))
        else:
            c.line(arc_pts(mx, my - 4, 7, 5, 20, 160, 12), ink, 2.0)
    if getattr(k, "lips", False) and mood in ("content",) and ph != 2:
        c.ellipse(mx, my + 1, 3, 1.6, fill=(220, 70, 80))


def _sweat(c, x, y, s):
    col = (140, 200, 246)
    c.poly([(x, y - 8 * s), (x + 4.6 * s, y), (x, y + 4 * s), (x - 4.6 * s, y)], col)
    c.circle(x, y + 0.6 * s, 4.6 * s, fill=col, outline=outline_of(col), ow=1)
    c.circle(x - 1.4 * s, y - 0.6 * s, 1.3 * s, fill=WHITE)


def _anger_mark(c, x, y, s):
    red = (226, 52, 44)
    for ang in (45, 135, 225, 315):
        a = math.radians(ang)
        px, py = x + math.cos(a) * 5 * s, y + math.sin(a) * 5 * s
        c.curve((px + math.cos(a + 1.2) * 4 * s, py + math.sin(a + 1.2) * 4 * s), (px, py),
                (px + math.cos(a - 1.2) * 4 * s, py + math.sin(a - 1.2) * 4 * s), red, 2.2 * s)


def _steam(c, x, y, s):
    col = (250, 250, 250, 220)
    for i, (dx, dy, r) in enumerate(((0, 0, 6), (-6, -8, 5), (3, -16, 4))):
        c.circle(x + dx * s, y + dy * s, r * s, fill=col, outline=(180, 170, 170), ow=1)


def _heart(c, x, y, s, col=(244, 86, 110)):
    c.circle(x - 3 * s, y, 3.4 * s, fill=col)
    c.circle(x + 3 * s, y, 3.4 * s, fill=col)
    c.poly([(x - 6.3 * s, y + 1 * s), (x + 6.3 * s, y + 1 * s), (x, y + 8 * s)], col)


def _hand(c, k, x, y, r=9):
    c.ellipse(x, y, r, r * 0.9, fill=k.skin, outline=outline_of(k.skin), ow=1.3)


def _bowl(c, x, y):
    bowl = (196, 60, 50)
    c.ellipse(x, y - 6, 22, 6, fill=(252, 250, 244), outline=outline_of(CREAM), ow=1)
    c.poly(arc_pts(x, y - 6, 22, 18, 0, 180, 16), bowl, outline=outline_of(bowl), ow=1.3)
    c.line(arc_pts(x, y - 6, 18, 12, 30, 150, 12), GOLD, 1.4)
    c.circle(x - 6, y - 9, 3.2, fill=(250, 120, 90))
    c.circle(x + 4, y - 9, 3.4, fill=(250, 250, 250))


def draw_guest(kind, frame):
    k = KINDS[kind]
    mood, ph = _pose(frame)
    c = Canvas(W, H, SS)
    # head motion: a little bob while content, a shake while angry, a nod while eating
    dx, dy = 0.0, 0.0
    if mood == "content":
        dy = (0, -2, 1)[ph]
        dx = (0, 0, 2)[ph]
    elif mood == "impatient":
        dx = (-2, 2, -1)[ph]
    elif mood == "angry":
        dx = (-3, 3, 0)[ph]
        dy = (0, 0, -2)[ph]
    else:
        dy = (0, 0, -1, -2, -2, 1, 0, 1)[ph]
    hx, hy = 75 + dx, 112 + dy
    ex = dx * 0.3       # features lead the head a little
    by = 160            # shoulder line

    k.hair(c, k, hx, hy, True)
    k.body(c, k, by)
    # neck and head
    c.rrect(hx - 12, hy + 20, hx + 12, by + 6, 6, fill=shade(k.skin, -0.12))
    c.ellipse(hx - k.head_rx + 1, hy + 6, 6, 8, fill=k.skin, outline=outline_of(k.skin))
    c.ellipse(hx + k.head_rx - 1, hy + 6, 6, 8, fill=k.skin, outline=outline_of(k.skin))
    c.ellipse(hx, hy, k.head_rx, k.head_ry, fill=k.skin, outline=outline_of(k.skin), ow=1.5)
    if getattr(k, "wrinkles", False):
        for sx in (-1, 1):
            c.line(arc_pts(hx + sx * 26 + ex, hy + 10, 4, 4, 60 if sx > 0 else -60, 120 if sx > 0 else 60),
                   shade(k.skin, -0.25), 1)
    if getattr(k, "blush", False) or mood == "eating" or (mood == "content" and ph == 1):
        for sx in (-1, 1):
            c.ellipse(hx + sx * 24 + ex, hy + 14, 7, 4, fill=BLUSH)
    if mood == "angry":
        c.push_clip(lambda m: m.ellipse(hx, hy, k.head_rx, k.head_ry, fill=(0, 0, 0)))
        c.rrect(hx - 50, hy - 50, hx + 50, hy + 6 + ph * 4, 0, fill=ANGRY_RED)
        c.ellipse(hx, hy + 4 + ph * 4, 50, 8, fill=ANGRY_RED)
        c.pop_clip()
    _eyes(c, k, hx, hy, mood, ph, ex)
    _brows(c, k, hx, hy, mood, ph, ex)
    _mouth(c, k, hx, hy, mood, ph, ex)
    if k.face:
        k.face(c, k, hx, hy, ex)
    k.hair(c, k, hx, hy, False)

    # hands and props
    if mood == "impatient":
        # chin in hand, fingers drumming on the counter on the other side
        c.stroke([(30, 226), (36, 196), (hx - 24 + ex, hy + 40)], k.sleeve, 17)
        _hand(c, k, hx - 22 + ex, hy + 32, 10)
        c.stroke([(150, 232), (124, 212)], k.sleeve, 16)
        for i in range(3):
            up = (ph + i) % 3 == 0
            c.ellipse(100 + i * 7, 212 - (4 if up else 0), 4, 5, fill=k.skin, outline=outline_of(k.skin), ow=1)
        _hand(c, k, 118, 212, 9)
        _sweat(c, hx + k.head_rx - 4, hy - 16 + ph * 3, 0.9 + ph * 0.18)
        if ph >= 1:
            for i in range(ph + 1):
                c.circle(hx + 30 + i * 8, hy - 40, 2.2, fill=(90, 80, 96))
    elif mood == "angry":
        for sx in (-1, 1):
            up = (ph + (sx > 0)) % 2 == 0
            fx = 75 + sx * 46
            fy = 190 - (14 if up else 0)
            c.ellipse(fx, fy, 12, 11, fill=k.skin, outline=outline_of(k.skin), ow=1.4)
            c.line([(fx - 6 * sx, fy - 3), (fx + 4 * sx, fy - 3)], outline_of(k.skin), 1.1)
        _anger_mark(c, hx + 20, hy - 20, 1.0 + 0.15 * (ph % 2))
        s = (0.8, 1.1, 0.95)[ph]
        _steam(c, hx - k.head_rx - 6, hy - 22, s)
        _steam(c, hx + k.head_rx + 6, hy - 24, 1.9 - s)
    elif mood == "eating":
        _bowl(c, 58, 214)
        _hand(c, k, 58, 214, 9)
        # chopsticks travel from the bowl to the mouth and back
        lift = (0.0, 0.15, 0.5, 0.85, 1.0, 0.7, 0.35, 0.1)[ph]
        tx = 62 + (hx + ex - 62) * lift
        ty = 204 + (hy + 22 - 204) * lift
        hxr, hyr = 104 - lift * 8, 208 - lift * 46
        for o in (-2.5, 2.5):
            c.line([(hxr + 10 + o, hyr - 2), (tx + o * 0.4, ty)], (196, 150, 92), 2.0)
        if lift < 0.6:
            c.circle(tx, ty, 3.2, fill=(252, 250, 244), outline=(200, 190, 170), ow=0.8)
        _hand(c, k, hxr, hyr, 9)
        if ph in (5, 6, 7):
            _heart(c, hx + 38 - (ph - 5) * 2, hy - 30 - (ph - 5) * 6, 0.9)
        if ph in (6, 7):
            sparkle(c, hx - 40, hy - 34 + (ph - 6) * 4, 5, GOLD)
    else:
        if ph == 1:
            sparkle(c, hx + 40, hy - 34, 5, GOLD)
        if ph == 2:
            c.line(arc_pts(hx + 44, hy - 30, 6, 6, -60, 60, 8), (250, 140, 90), 1.6)
    return c.image(outline=INK, ow=1.0)


def frames():
    """{set name: {frame name: draw function}}; two kinds per atlas set."""
    out = {}
    for kind in range(1, 8):
        set_name = "public_guest_%d" % ((kind + 1) // 2)
        d = out.setdefault(set_name, {})
        for f in range(1, 18):
            d["guest_%d_%d.png" % (kind, f)] = (lambda kind=kind, f=f: draw_guest(kind, f))
    return out
