"""Welcome, loading, level map, locks, sign-in, settings, top bar and shared pictures."""
import numpy as np
from PIL import Image, ImageDraw

from common import style as st
from common import vec
from common import text as tx

import kit
import ui_parts as up
from kit import frame, frames, per_language

# ---------------------------------------------------------------- 1 more_game, 70 selfeAd (0 welcome: ui_welcome)


def _sushi_board():
    """A wooden geta board of nigiri and maki under a lantern glow (the loading logo's picture)."""
    w, h = 440, 300
    img = st.blank(w, h)
    glow = st.burst(420, (255, 236, 170), rays=16, alpha=110)
    st.paste_center(img, glow, w / 2, h * 0.5)
    board = st.panel(380, 110, "wood", radius=20, border=5)
    st.paste_center(img, board, w / 2, h * 0.72)
    for i, fish in enumerate([(250, 130, 90), (240, 90, 80), (250, 200, 120), (250, 130, 90)]):
        x = 90 + i * 86
        rice = st.layered(74, 40, lambda ww, hh, k: st.rounded_mask(ww, hh, 18, k), [(0, st.OUTLINE), (3, (252, 250, 240))])
        top = st.layered(84, 34, lambda ww, hh, k: st.rounded_mask(ww, hh, 15, k), [(0, st.OUTLINE), (3, fish)])
        for sx in range(3):
            ImageDraw.Draw(top).line([(22 + sx * 18, 8), (30 + sx * 18, 26)], fill=st.rgba(st.shade(fish, 1.3)), width=3)
        st.paste_center(img, rice, x, h * 0.62)
        st.paste_center(img, top, x, h * 0.55)
    for i in range(3):
        maki = st.layered(60, 60, lambda ww, hh, k: st.ellipse_mask(ww, hh, k),
                          [(0, st.OUTLINE), (3, (30, 50, 40)), (9, (252, 250, 240)), (20, (240, 100, 90))])
        st.paste_center(img, maki, 130 + i * 90, h * 0.3)
    return img


@frame(["more_game", "selfeAd"], "more_game_btn.png")
def more_game_btn():
    # Like the other round map buttons: the English word on its plate, which the
    # other languages' captions cover; a play sign, so it does not read as the
    # free-reward gift beside it.
    return captioned_button(96, st.INDIGO_LIGHT, up.play_icon(70), "more_game_img_%d.png")


@per_language(["more_game", "selfeAd"], "more_game_img_%d.png")
def more_game_img(lang):
    return captioned_caption("more_game_img_%d.png", lang, 96)


@frame("loading", "LoadingLogo.png")
def loading_logo_frame():
    return loading_logo()


def loading_logo():
    d = 380
    img = st.blank(d, d)
    disc = st.layered(340, 340, lambda w, h, i: st.ellipse_mask(w, h, i),
                      [(0, st.OUTLINE), (6, st.RED), (22, st.CREAM)])
    st.paste_center(img, disc, d / 2, d / 2 - 10)
    st.paste_center(img, _sushi_board().resize((300, 205), Image.LANCZOS), d / 2, d / 2 - 40)
    name = tx.render("Kelbo", 0, 86, fill=(255, 90, 60), stroke=7, stroke_fill=(110, 40, 20))
    st.paste_center(img, name, d / 2, d * 0.74)
    return img


# ---------------------------------------------------------------- 3 level_bg_ui_1: map landmarks

def _stall(w, h):
    """A festival food stall: a red and white striped awning over a wooden counter."""
    def paint(d, s):
        W, H = w * s, h * s
        d.rounded_rectangle([W * 0.04, H * 0.42, W * 0.96, H * 0.98], radius=6 * s, fill=st.rgba(st.WOOD),
                            outline=st.rgba(st.OUTLINE), width=3 * s)
        d.line([(W * 0.08, H * 0.62), (W * 0.92, H * 0.62)], fill=st.rgba(st.WOOD_DARK), width=3 * s)
        n = 8
        for i in range(n):
            x0, x1 = W * i / n, W * (i + 1) / n
            col = (200, 50, 40) if i % 2 == 0 else (250, 244, 230)
            d.polygon([(x0, H * 0.04), (x1, H * 0.04), (x1, H * 0.34), (x0, H * 0.34)], fill=st.rgba(col))
            d.pieslice([x0, H * 0.22, x1, H * 0.46], 0, 180, fill=st.rgba(col))
        d.rectangle([0, H * 0.02, W - 1, H * 0.06], fill=st.rgba(st.OUTLINE))
    return st.vector(w, h, paint)


def _landmark(kind):
    if kind == "pagoda":
        w, h = 200, 300
        def paint(d, s):
            for i in range(4):
                y = h * s * (0.2 + i * 0.19)
                ww = w * s * (0.5 + i * 0.12)
                d.rectangle([w * s / 2 - ww * 0.35, y, w * s / 2 + ww * 0.35, y + h * s * 0.12],
                            fill=st.rgba((250, 236, 210)), outline=st.rgba(st.OUTLINE), width=3 * s)
                d.polygon([(w * s / 2 - ww / 2, y + 2 * s), (w * s / 2, y - h * s * 0.1), (w * s / 2 + ww / 2, y + 2 * s)],
                          fill=st.rgba((170, 50, 40)), outline=st.rgba(st.OUTLINE), width=3 * s)
            d.rectangle([w * s * 0.48, 0, w * s * 0.52, h * s * 0.12], fill=st.rgba(st.GOLD_DARK))
            d.rectangle([w * s * 0.2, h * s * 0.95, w * s * 0.8, h * s], fill=st.rgba((150, 140, 130)))
        return st.vector(w, h, paint)
    if kind == "mountain":
        w, h = 360, 240
        def paint(d, s):
            d.polygon([(0, h * s), (w * s * 0.5, 0), (w * s, h * s)], fill=st.rgba(st.OUTLINE))
            d.polygon([(8 * s, h * s), (w * s * 0.5, 8 * s), (w * s - 8 * s, h * s)], fill=st.rgba((120, 140, 180)))
            d.polygon([(w * s * 0.36, h * s * 0.28), (w * s * 0.5, 8 * s), (w * s * 0.64, h * s * 0.28),
                       (w * s * 0.56, h * s * 0.34), (w * s * 0.5, h * s * 0.28), (w * s * 0.44, h * s * 0.34)],
                      fill=st.rgba(st.WHITE))
        return st.vector(w, h, paint)
    if kind == "bridge":
        w, h = 240, 120
        def paint(d, s):
            d.arc([0, h * s * 0.2, w * s, h * s * 1.8], 180, 360, fill=st.rgba(st.OUTLINE), width=20 * s)
            d.arc([4 * s, h * s * 0.2 + 4 * s, w * s - 4 * s, h * s * 1.8], 180, 360, fill=st.rgba((210, 60, 40)), width=12 * s)
            for i in range(7):
                x = w * s * (0.12 + i * 0.126)
                d.rectangle([x - 3 * s, h * s * 0.2, x + 3 * s, h * s * 0.6], fill=st.rgba((210, 60, 40)),
                            outline=st.rgba(st.OUTLINE))
        return st.vector(w, h, paint)
    if kind == "castle":
        w, h = 240, 260
        def paint(d, s):
            d.polygon([(w * s * 0.1, h * s), (w * s * 0.2, h * s * 0.7), (w * s * 0.8, h * s * 0.7), (w * s * 0.9, h * s)],
                      fill=st.rgba((150, 140, 130)), outline=st.rgba(st.OUTLINE), width=3 * s)
            for i, (y, ww) in enumerate(((0.5, 0.6), (0.32, 0.46), (0.16, 0.3))):
                d.rectangle([w * s * (0.5 - ww / 2 + 0.06), h * s * y, w * s * (0.5 + ww / 2 - 0.06), h * s * (y + 0.2)],
                            fill=st.rgba(st.WHITE), outline=st.rgba(st.OUTLINE), width=3 * s)
                d.polygon([(w * s * (0.5 - ww / 2), h * s * (y + 0.02)), (w * s * 0.5, h * s * (y - 0.08)),
                           (w * s * (0.5 + ww / 2), h * s * (y + 0.02))], fill=st.rgba((60, 80, 110)),
                          outline=st.rgba(st.OUTLINE), width=3 * s)
        return st.vector(w, h, paint)
    if kind == "windmill":  # a water wheel mill
        w, h = 220, 200
        def paint(d, s):
            d.rectangle([w * s * 0.35, h * s * 0.4, w * s * 0.95, h * s * 0.95], fill=st.rgba((236, 214, 170)),
                        outline=st.rgba(st.OUTLINE), width=3 * s)
            d.polygon([(w * s * 0.3, h * s * 0.42), (w * s * 0.65, h * s * 0.12), (w * s, h * s * 0.42)],
                      fill=st.rgba((110, 90, 70)), outline=st.rgba(st.OUTLINE), width=3 * s)
            d.ellipse([0, h * s * 0.4, w * s * 0.5, h * s * 0.95], fill=st.rgba(st.WOOD), outline=st.rgba(st.OUTLINE), width=4 * s)
            for k in range(8):
                import math
                a = k * math.pi / 4
                c = (w * s * 0.25, h * s * 0.675)
                d.line([c, (c[0] + w * s * 0.23 * math.cos(a), c[1] + w * s * 0.23 * math.sin(a))],
                       fill=st.rgba(st.WOOD_DARK), width=4 * s)
        return st.vector(w, h, paint)
    if kind == "festival":
        w, h = 300, 160
        img = st.blank(w, h)
        ImageDraw.Draw(img).line([(0, 20), (w / 2, 50), (w, 20)], fill=st.rgba(st.OUTLINE), width=3)
        for i in range(5):
            x = 30 + i * 60
            y = 20 + 30 * (1 - abs(x - w / 2) / (w / 2))
            img.alpha_composite(st.lantern(40, 64), (int(x - 20), int(y)))
        st.paste_center(img, _stall(200, 70), w / 2, h - 38)
        return img
    if kind == "garland":
        # A lantern garland between two posts, low enough (70) that at the map's foot, where it hangs
        # just above the top of the first screen, none of it shows cut under the balances.
        w, h = 300, 70
        img = st.blank(w, h)
        d = ImageDraw.Draw(img)
        for x in (6, w - 10):
            d.rectangle([x, 8, x + 4, h - 2], fill=st.rgba(st.WOOD_DARK), outline=st.rgba(st.OUTLINE))
        d.line([(8, 12), (w / 2, 30), (w - 8, 12)], fill=st.rgba(st.OUTLINE), width=3)
        for i in range(5):
            x = 40 + i * 55
            y = 12 + 18 * (1 - abs(x - w / 2) / (w / 2))
            img.alpha_composite(st.lantern(26, 36), (int(x - 13), int(y)))
        return img
    if kind == "boat":
        w, h = 240, 140
        def paint(d, s):
            d.polygon([(0, h * s * 0.6), (w * s, h * s * 0.6), (w * s * 0.85, h * s * 0.95), (w * s * 0.15, h * s * 0.95)],
                      fill=st.rgba((170, 100, 50)), outline=st.rgba(st.OUTLINE), width=4 * s)
            d.rectangle([w * s * 0.48, h * s * 0.02, w * s * 0.52, h * s * 0.62], fill=st.rgba(st.OUTLINE))
            d.polygon([(w * s * 0.53, h * s * 0.04), (w * s * 0.92, h * s * 0.5), (w * s * 0.53, h * s * 0.5)],
                      fill=st.rgba((250, 244, 226)), outline=st.rgba(st.OUTLINE), width=3 * s)
            d.polygon([(w * s * 0.47, h * s * 0.1), (w * s * 0.14, h * s * 0.5), (w * s * 0.47, h * s * 0.5)],
                      fill=st.rgba((240, 120, 100)), outline=st.rgba(st.OUTLINE), width=3 * s)
        return st.vector(w, h, paint)
    if kind == "shrine":
        w, h = 220, 200
        def paint(d, s):
            d.rectangle([w * s * 0.15, h * s * 0.45, w * s * 0.85, h * s * 0.95], fill=st.rgba((250, 236, 206)),
                        outline=st.rgba(st.OUTLINE), width=3 * s)
            d.rectangle([w * s * 0.4, h * s * 0.6, w * s * 0.6, h * s * 0.95], fill=st.rgba((170, 60, 40)))
            d.polygon([(0, h * s * 0.5), (w * s * 0.2, h * s * 0.12), (w * s * 0.8, h * s * 0.12), (w * s, h * s * 0.5)],
                      fill=st.rgba((60, 90, 80)), outline=st.rgba(st.OUTLINE), width=3 * s)
        return st.vector(w, h, paint)
    # fuji-like volcano with sun
    w, h = 320, 220
    img = _landmark("mountain").resize((w, h - 20), Image.LANCZOS)
    out = st.blank(w, h)
    sun = st.layered(90, 90, lambda ww, hh, i: st.ellipse_mask(ww, hh, i), [(0, st.OUTLINE), (3, (240, 90, 70))])
    out.alpha_composite(sun, (200, 0))
    out.alpha_composite(img, (0, 20))
    return out


for _i, _kind in enumerate(["pagoda", "castle", "bridge", "mountain", "windmill", "festival", "boat", "shrine",
                            "fuji", "garland"], start=1):
    frame("level_bg_ui_1", "level_bg_ui_%02d.png" % _i)((lambda k: (lambda: _landmark(k)))(_kind))


@frame("level_bg_ui_1", "level_trail_path.png")
def trail_path():
    """A short length of the worn sandy path between level buttons, running left to right.

    Every column is the same, so the map stretches it to the length between
    two buttons; its ends lie under the buttons' discs.
    """
    w, h = 8, 52
    y = np.arange(h) + 0.5
    half = h / 2 - 1
    r = np.abs(y - h / 2)
    alpha = np.clip(half - r + 0.5, 0, 1)                           # soft outer edge
    edge = np.clip((r - (half - 4)) / 1.2, 0, 1)                     # darker verge
    centre = np.clip(1 - r / (half - 4), 0, 1) ** 1.5                # lighter middle
    sand, verge, light = np.array([222, 188, 128]), np.array([150, 108, 66]), np.array([242, 222, 176])
    col = sand * (1 - edge[:, None]) + verge * edge[:, None]
    col = col * (1 - 0.5 * centre[:, None]) + light * 0.5 * centre[:, None]
    px = np.concatenate([col, 255 * alpha[:, None]], axis=1)
    return Image.fromarray(np.repeat(px[:, None, :], w, axis=1).astype(np.uint8), "RGBA")


@frame("level_bg_ui_1", "level_trail_stone.png")
def trail_stone():
    """One flat stepping stone of the trail between level buttons, wider than deep, with its shadow.

    Sandy with a dark-brown rim, so it reads on meadow, sand and snow alike.
    """
    w, h = 26, 19
    def paint(d, s):
        d.ellipse([2 * s, 5 * s, 25 * s, 19 * s], fill=(60, 40, 20, 90))                 # shadow
        d.ellipse([0, 1 * s, 24 * s, 16 * s], fill=st.rgba(st.OUTLINE))
        d.ellipse([2 * s, 3 * s, 22 * s, 14 * s], fill=st.rgba((214, 178, 120)))
        d.ellipse([2 * s, 2.5 * s, 21 * s, 11.5 * s], fill=st.rgba((240, 214, 160)))
        d.ellipse([6 * s, 4 * s, 13 * s, 7.5 * s], fill=st.rgba((252, 238, 204)))         # highlight
    return st.vector(w, h, paint)

# ---------------------------------------------------------------- 18 top_information


@frames("top_information", "top_box_%d.png", [0, 1, 2])
def top_box(k):
    # The energy box sits 98 from the right edge: the picture is at most 190 wide.
    w, h = 170, 60
    img = st.blank(w + 20, h + 10)
    body = st.layered(w, h - 8, lambda ww, hh, i: st.rounded_mask(ww, hh, (h - 8) // 2, i),
                      [(0, st.OUTLINE), (3, st.CREAM_DARK), (6, st.CREAM)])
    img.alpha_composite(body, (20, 9))
    icon = [st.gem(58), st.coin(58), st.bolt(58)][k]
    img.alpha_composite(icon, (0, 1))
    if k:
        plus = up.icon_button(36, st.GREEN, kit.plain("+", 0, 30, stroke=2), 0.8)
        img.alpha_composite(plus, (w + 20 - 40, 14))
    return img

# ---------------------------------------------------------------- 19 level_btn


def _disc(pen, cx, cy, r, col):
    """A raised enamel disc: a dark side below, a lit face, a glossy top and an inner ring."""
    side = st.shade(col, 0.55)
    pen.ellipse(cx, cy + 5, r, r).fill_stroke(side, st.OUTLINE, 3)
    pen.ellipse(cx, cy, r, r).fill(vec.radial(cx, cy, r, [(0, st.shade(col, 1.35)), (0.7, col),
                                                          (1, st.shade(col, 0.8))], fx=cx - r * 0.3, fy=cy - r * 0.4),
                                   keep=True).stroke(st.OUTLINE, 3)
    pen.ellipse(cx, cy + 1, r * 0.66, r * 0.66).stroke(st.shade(col, 0.72), 3)
    pen.ellipse(cx, cy, r * 0.66, r * 0.66).stroke(st.shade(col, 1.4), 1.5)
    pen.save()
    pen.ellipse(cx, cy - r * 0.42, r * 0.62, r * 0.36).clip()
    pen.cr.rectangle(cx - r, cy - r, 2 * r, 2 * r)
    pen.fill(vec.linear(0, cy - r * 0.8, 0, cy - r * 0.1, [(0, (255, 255, 255, 120)), (1, (255, 255, 255, 0))]))
    pen.restore()


def _level_button(style_k, stars, locked=False):
    """A level's disc on the map (64 x 68): the disc at the bottom, its stars on its upper rim.

    Neighbouring levels lie as close as 65 points apart on the map's path, so
    the whole picture, stars and shadow included, is at most that tall and
    wide: two neighbours never draw over each other.
    A locked level is a dim stone disc with a small padlock instead of a number."""
    d, band = 64, 4
    col = [(240, 120, 60), (90, 130, 200)][style_k]
    if locked:
        col = (150, 150, 146)
    pen = vec.Pen(d, d + band)
    cx, cy, r = d / 2, band + d / 2 - 4, d / 2 - 5
    _disc(pen, cx, cy, r, col)
    img = vec.soft_shadow(pen.image(), blur=2, offset=(1, 2), alpha=90, pad=0)
    if locked:
        st.paste_center(img, st.lock(28, (214, 200, 170)), cx, cy - 1)
        return img
    if stars:
        for i in range(3):
            s = st.star(20, empty=i >= stars)
            img.alpha_composite(s, (int(d / 2 - 30 + i * 20), 0 if i == 1 else 4))
    return img


frame("level_btn", "levelBtn_0_0.png")(lambda: _level_button(0, 0))
frame("level_btn", "levelBtn_1_0.png")(lambda: _level_button(1, 0))
frames("level_btn", "levelBtn_0_%d.png", [1, 2, 3])(lambda n: _level_button(0, n))
frames("level_btn", "levelBtn_1_%d.png", [1, 2, 3])(lambda n: _level_button(1, n))
frames("level_btn", "levelBtn_lock_%d.png", [0, 1])(lambda k: _level_button(k, 0, locked=True))


@frame("level_btn", "levelBtn_0.png")
def level_halo():
    d = 104
    g = st.burst(d, (255, 240, 150), rays=14, alpha=170)
    ring = st.ellipse_mask(d, d, 14)
    from PIL import ImageChops, ImageFilter
    r = ImageChops.subtract(ring, st.ellipse_mask(d, d, 26)).filter(ImageFilter.GaussianBlur(3))
    return Image.alpha_composite(g, st.fill_mask(r, (255, 250, 190)))

# ---------------------------------------------------------------- 20 level_ui


@frame("level_ui", "xingxingkuang.png")
def star_counter():
    w, h = 150, 56
    img = st.blank(w, h)
    body = st.layered(w - 20, h - 10, lambda ww, hh, i: st.rounded_mask(ww, hh, 22, i),
                      [(0, st.OUTLINE), (3, st.shade(st.INDIGO, 0.8)), (6, st.INDIGO)])
    img.alpha_composite(body, (20, 5))
    img.alpha_composite(st.star(56), (0, 0))
    return img


@frame("level_ui", "countDown.png")
def countdown_box():
    """The clock in front of the energy countdown: only the clock, so that the corner it takes under the
    energy box stays small and the map's level buttons pass beside it (the outlined time reads on the map).
    28 wide: level 10, which the map's opening view puts just left of it on tall screens, ends where it starts."""
    return up.clock_icon(28)


def _plate(w, h):
    """The caption plate at the foot of a side-menu button: dark lacquer with a gold rim."""
    p = vec.Pen(w, h)
    p.rrect(1.5, 1.5, w - 1.5, h - 1.5, h / 2).fill(vec.linear(0, 0, 0, h, [(0, (96, 52, 30)), (1, (60, 30, 16))]),
                                                     keep=True).stroke((236, 186, 80), 2.5)
    return p.image()


def captioned_caption(fmt, lang, d, size=22):
    """A caption picture as large as its button d x d: the word on a plate at the button's foot, so that a
    language's caption covers the English word drawn into the button."""
    img = st.blank(d, d)
    ph = 30
    plate = _plate(d - 2, ph)
    img.alpha_composite(plate, (1, d - ph - 1))
    word = st.fit(kit.button_text(fmt, lang, size, d - 14, ph - 4), d - 12, ph - 4)
    st.paste_center(img, word, d / 2, d - ph / 2 - 1)
    return img


def captioned_button(d, color, icon, fmt):
    """A round side-menu button with its icon raised and the English word on its plate."""
    b = st.round_button(d, color)
    st.paste_center(b, st.fit(icon, int(d * 0.52), int(d * 0.52)), d / 2, d * 0.38)
    b.alpha_composite(captioned_caption(fmt, 0, d))
    return b


frame("level_ui", "level_sign_btn.png")(lambda: captioned_button(96, st.RED, up.calendar_icon(80), "level_sign_img_%d.png"))
frame("level_ui", "level_mf.png")(lambda: captioned_button(96, st.GREEN, up.gift_icon(80), "level_mf_img_%d.png"))
frame("level_ui", "level_setting_btn.png")(
    lambda: captioned_button(96, st.WOOD, up.gear_icon(70), "level_setting_img_%d.png"))
frame("level_ui", "level_red_point.png")(lambda: up.red_dot(30))
for _f in ("level_sign_img_%d.png", "level_mf_img_%d.png", "level_setting_img_%d.png"):
    per_language("level_ui", _f)((lambda f: (lambda l: captioned_caption(f, l, 96)))(_f))


@frame("level_ui", "more_toggle.png")
def more_toggle():
    return st.round_button(100, st.INDIGO_LIGHT)


def _plus_minus(minus):
    d = 60
    def paint(dr, s):
        D = d * s
        dr.rounded_rectangle([D * 0.1, D * 0.4, D * 0.9, D * 0.6], radius=D * 0.08, fill=st.rgba(st.WHITE))
        if not minus:
            dr.rounded_rectangle([D * 0.4, D * 0.1, D * 0.6, D * 0.9], radius=D * 0.08, fill=st.rgba(st.WHITE))
    return st.outline(st.vector(d, d, paint), 3, st.OUTLINE)


frame("level_ui", "open_image.png")(lambda: _plus_minus(False))
frame("level_ui", "close_image.png")(lambda: _plus_minus(True))

# ---------------------------------------------------------------- 21 lock, 22 lock_poup

frames("lock", "Y%d.png", range(1, 11))(lambda n: st.cloud(160 + 30 * (n % 4), 90 + 14 * (n % 3), seed=n))


@frame("lock", "lock.png")
def lock_button():
    d = 130
    img = st.round_button(d, st.RED)
    return st.paste_center(img, st.lock(84), d / 2, d * 0.45)


@frame("lock", "lock_banner.png")
def lock_banner():
    return st.ribbon(420, 80, st.INDIGO)


per_language("lock", "level_locked_%d.png")(lambda l: kit.title_text("level_locked_%d.png", l, 30, 150, 44))


@frame("lock_poup", "lock_popup.png")
def lock_popup():
    img = up.popup(540, 500)
    # the white body text (centred 194 rows down, up to three lines) sits on a dark plaque
    p = vec.Pen(470, 150)
    p.rrect(2, 2, 468, 148, 22).fill(vec.linear(0, 0, 0, 150, [(0, (122, 70, 40)), (1, (92, 50, 28))]),
                                     keep=True).stroke(st.OUTLINE, 3)
    p.rrect(8, 6, 462, 40, 16).fill((255, 255, 255, 26))
    img.alpha_composite(p.image(), (35, 194 - 75))
    # the padlock hangs on the panel's corner, clear of the title
    st.paste_center(img, vec.soft_shadow(st.lock(70), blur=3, offset=(2, 3), alpha=110), 50, 46)
    return img


frame("lock_poup", "popup_ok.png")(lambda: up.pill(220, 84, st.GREEN))
per_language("lock_poup", "lock_ok_%d.png")(lambda l: kit.button_text("lock_ok_%d.png", l, 36, 180, 54))
per_language("lock_poup", "congratulations_%d.png")(lambda l: kit.title_text("congratulations_%d.png", l, 46, 460, 80))
per_language("lock_poup", "so_easy_%d.png")(lambda l: kit.title_text("so_easy_%d.png", l, 46, 460, 80))

# ---------------------------------------------------------------- 23 sign_in


@frame("sign_in", "signIn_bg.png")
def sign_in_bg():
    img = up.popup(600, 960, "cream")
    rib = st.ribbon(560, 110, st.RED)
    img.alpha_composite(rib, (20, 6))
    return img


per_language("sign_in", "signIn_byqdjl_%d.png")(lambda l: kit.title_text("signIn_byqdjl_%d.png", l, 40, 380, 62))
per_language("sign_in", "signIn_lxqdjlgd_%d.png")(lambda l: kit.ink_text("signIn_lxqdjlgd_%d.png", l, 28, 520, 44))
frame("sign_in", "signIn_btn_1.png")(lambda: up.pill(240, 84, st.GREEN))
per_language("sign_in", "signIn_ok_%d.png")(lambda l: kit.button_text("signIn_ok_%d.png", l, 36, 180, 54))


def _day_box(wide, future):
    w, h = (164, 104) if wide else (82, 104)
    kind = "dim" if future else ("gold" if wide else "cream")
    return up.card(w, h, kind, radius=12)


frame("sign_in", "signIn_box_1.png")(lambda: _day_box(False, False))
frame("sign_in", "signIn_box_2.png")(lambda: _day_box(True, False))
frame("sign_in", "signIn_box_1_0.png")(lambda: _day_box(False, True))
frame("sign_in", "signIn_box_2_0.png")(lambda: _day_box(True, True))
# The tick of a claimed day is laid over its reward (icon and amount): a see-through check, so that
# what was paid stays readable beneath it, and short enough to leave the day's number in its corner clear.
frame("sign_in", "signIn_tick.png")(lambda: st.opacity(st.tick(56), 184))
# The gems fit between the box's foot and its amount (24 and 25 high in the day boxes, 60 in the wide one).
frames("sign_in", "signIn_cash_%d.png", [1, 2, 3])(lambda k: up.cash_bundle(k, [24, 25, 60][k - 1]))

# ---------------------------------------------------------------- 24 public_ui_1 (loaded at start)

_PUBLIC = ["public_ui_1", "setting", "store", "food_menu", "chengjiu", "baike", "upgrade_food",
           "upgrade_kitchen", "checked", "phone", "add_time", "sj_close"]
frame(_PUBLIC, "close_btn.png")(lambda: st.close_x(74))
frame(["public_ui_1", "level_public_1", "food_menu", "game_ui"], "new.png")(lambda: up.badge_new(64, 40))
frame(["public_ui_1", "closing"], "red_point.png")(lambda: up.red_dot(30))
frame(["public_ui_1", "upgrade_kitchen", "game_ui"], "upgradeLock.png")(lambda: st.lock(60))


# The new-item banner is centred at y 37 with its icon and text at y 65; its
# card is drawn in the picture's upper part so that it stands fully on the
# screen, from 4 to 108 units above the bottom edge, around the icon and the
# text. The rest of the picture is clear.
GET_NEW_CARD = (580, 104)
GET_NEW_PICTURE_H = 150
GET_NEW_CARD_TOP = 4  # picture rows above the card


@frame("public_ui_1", "get_new_box.png")
def get_new_box():
    w, h = GET_NEW_CARD
    card = st.layered(w, h, lambda ww, hh, i: st.rounded_mask(ww, hh, 30, i),
                      [(0, st.OUTLINE), (3, st.GOLD_DARK), (6, st.gradient(w, h, (255, 250, 230), st.CREAM_DARK))])
    img = st.blank(w, GET_NEW_PICTURE_H)
    img.alpha_composite(card, (0, GET_NEW_CARD_TOP))
    return img


frames("public_ui_1", "get_new_icon_%d.png", [1, 2, 3])(
    lambda k: [up.medal_icon, up.book_icon, up.chef_hat_icon][k - 1](80))

# ---------------------------------------------------------------- 25 setting (and 67 reward)

frame("setting", "soundBox.png")(lambda: up.popup(580, 560))
frame("setting", "btn_circle_small_1.png")(lambda: st.round_button(100, st.ORANGE))
frame("setting", "musicImg_small_1.png")(lambda: up.music_note(60))
frame("setting", "musicImg_small_2.png")(lambda: up.music_note(60, off=True))
frame("setting", "effectImg_small_1.png")(lambda: up.speaker(60))
frame("setting", "effectImg_small_2.png")(lambda: up.speaker(60, off=True))
frame("setting", "setting_pj.png")(lambda: st.outline(st.star(56, (255, 236, 120)), 2))
frame("setting", "setting_tick.png")(lambda: st.tick(50))
frame(["setting", "reward"], "language_box_tip.png")(lambda: up.popup(520, 280))
frame(["setting", "reward"], "setting_tip_no.png")(lambda: up.pill(190, 76, st.RED))
frame(["setting", "reward"], "setting_tip_ok.png")(lambda: up.pill(190, 76, st.GREEN))


@per_language("setting", "language_icon_%d.png")
def language_icon(lang):
    # The name keeps left of the tick that marks the language in use, which sits inside the right end
    # (the 50-wide "setting_tick.png" centred 25 from the edge).
    b = st.button(230, 84, st.CREAM_DARK, radius=24, lip=5)
    t = tx.render(kit.words("language_icon_%d.png", lang), lang, 32, fill=(130, 62, 16), max_w=156, max_h=54)
    return st.paste_center(b, t, 97, 38)


# The question stays above the two buttons beneath it (their tops are 56 below its centre).
per_language("setting", "yyszcqts_%d.png")(lambda l: kit.ink_text("yyszcqts_%d.png", l, 30, 460, 96))
per_language("setting", "setting_no_%d.png")(lambda l: kit.button_text("setting_no_%d.png", l, 32, 150, 50))
per_language("setting", "setting_ok_%d.png")(lambda l: kit.button_text("setting_ok_%d.png", l, 32, 150, 50))

# ---------------------------------------------------------------- 26 layer_top (title boards)

frame(["layer_top", "store", "chengjiu", "baike", "upgrade_kitchen"], "baike_taitou.png")(lambda: up.header(560, 120))
frame(["layer_top", "food_menu"], "caidan_taitou.png")(lambda: up.header(560, 120))
frame(["layer_top", "upgrade_food"], "scsj_taitou.png")(lambda: up.header(560, 120))

# ---------------------------------------------------------------- 28 more_btn (side menu), 68 sj_level

frame("more_btn", "level_bk.png")(lambda: captioned_button(100, st.INDIGO_LIGHT, up.book_icon(80), "level_bk_img_%d.png"))
frame("more_btn", "level_cj.png")(lambda: captioned_button(100, st.GOLD_DARK, up.medal_icon(80), "level_cj_img_%d.png"))
frame("more_btn", "level_cp.png")(lambda: captioned_button(100, st.RED, up.chef_hat_icon(80), "level_cp_img_%d.png"))
frame(["more_btn", "closing", "sj_level"], "level_scsj.png")(
    lambda: captioned_button(100, st.GREEN, up.fish_icon(80), "level_scsj_img_%d.png"))
frame(["more_btn", "closing", "sj_level"], "level_cfsj.png")(
    lambda: captioned_button(100, st.ORANGE, up.knife_icon(80), "level_cfsj_img_%d.png"))
for _f in ("level_bk_img_%d.png", "level_cj_img_%d.png", "level_cp_img_%d.png"):
    per_language("more_btn", _f)((lambda f: (lambda l: captioned_caption(f, l, 100)))(_f))
for _f in ("level_scsj_img_%d.png", "level_cfsj_img_%d.png"):
    per_language(["more_btn", "closing", "sj_level"], _f)((lambda f: (lambda l: captioned_caption(f, l, 100)))(_f))

# ---------------------------------------------------------------- 29 level_public_1: dish strip cells

frame(["level_public_1", "food_menu"], "kuang_big.png")(lambda: up.card(110, 110, "cream", 16))
frame(["level_public_1", "food_menu"], "kuang.png")(lambda: up.card(104, 104, "cream", 14))
