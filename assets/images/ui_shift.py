"""The shift: top bar, counter and kitchen props, bubbles, effects, and the shift's pop-ups."""
import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

from common import style as st

import kit
import kitchen
import ui_parts as up
from kit import frame, frames, per_language

SHIFT = "game_ui"

# ---------------------------------------------------------------- top bar


# The bar is centred 15 units above the design's top edge and is tall enough
# that everything the shift places on it (the counts under the heart meter
# and the guest icon, the clock under its caption) lies on the wood, with a
# little wood to spare below the lowest number: its lower edge is at 1275
# (less the aspect factor).
TOP_BAR = (640, 250)


@frame(SHIFT, "game_top_box.png")
def top_bar():
    w, h = TOP_BAR
    img = st.blank(w, h)
    body = st.fill_mask(st.rounded_mask(w + 40, h, 30).crop((20, 0, w + 20, h)), st.wood(w, h, 41, st.WOOD_DARK, plank=40))
    img.alpha_composite(body)
    edge = ImageDraw.Draw(img)
    edge.rectangle([0, h - 8, w, h - 1], fill=st.rgba(st.OUTLINE))
    edge.rectangle([0, h - 14, w, h - 9], fill=st.rgba(st.RED))
    return img


frame(SHIFT, "money_groove.png")(lambda: st.bar(170, 44, None, back=(70, 46, 30)))
frame(SHIFT, "topCoin.png")(lambda: st.coin(56))
frame(SHIFT, "count_0.png")(lambda: st.tick(36, (150, 140, 130)))
frame(SHIFT, "count_1.png")(lambda: st.tick(36))
# The coin bar, drawn at the size it has on the bar: it sits between the
# clock and the pause button, so with its last star (at 0.9534 of the bar)
# it reaches 75 units right of its centre at most. The stars stand on the
# groove's top edge; unlit, they are a dull gold that still shows on the dark
# wood of the top bar.
COIN_BAR = (134, 28)
frame(SHIFT, "score_groove.png")(lambda: st.bar(COIN_BAR[0] + 8, COIN_BAR[1] + 8, None, back=(70, 46, 30)))
frame(SHIFT, "game_progress_bar.png")(lambda: st.bar(*COIN_BAR, st.GOLD))
frame(SHIFT, "game_progress_bar_buttom.png")(lambda: st.bar(*COIN_BAR, None, back=(120, 96, 80)))
UNLIT = (150, 128, 108)
frame(SHIFT, "game_star_buttom.png")(lambda: st.star(28, fill=UNLIT))
frame(SHIFT, "game_star_top.png")(lambda: st.star(28))

# The heart meter fits left of the guest counter (about 75 units on the
# narrowest phones): a groove holding a strip of three hearts that light up
# from the left as the cover slides off them.
HEART_METER = (66, 28)
HEART_SIZE = 22


def heart_strip(full):
    w, h = HEART_METER
    if full:
        img = st.bar(w, h, st.PINK)
    else:
        img = st.bar(w, h, None, back=(120, 96, 80))
    for k in range(3):
        st.paste_center(img, st.heart(HEART_SIZE, fill=st.RED if full else UNLIT), w * (2 * k + 1) / 6, h / 2 + 1)
    return img


frame(SHIFT, "game_heart.png")(lambda: heart_strip(True))
frame(SHIFT, "game_heart_mask.png")(lambda: st.fill_mask(st.rounded_mask(*HEART_METER, HEART_METER[1] // 2), st.WHITE))
frame(SHIFT, "game_heart_buttom.png")(lambda: heart_strip(False))
frame(SHIFT, "heart_groove.png")(lambda: st.bar(HEART_METER[0] + 8, HEART_METER[1] + 8, None, back=(70, 46, 30)))


frame(SHIFT, "people.png")(lambda: st.person(56))
per_language(SHIFT, "in_level_%d.png")(lambda l: kit.button_text("in_level_%d.png", l, 20, 90, 28))
per_language(SHIFT, "time_%d.png")(lambda l: kit.button_text("time_%d.png", l, 22, 90, 30))

# ---------------------------------------------------------------- dining room dressing

# The curtain and the lanterns hang from the top bar: their tops reach under
# its wood, so that below the bar the curtain shows its panels and each
# lantern hangs on a cord just below the bar's edge. The curtain's picture
# keeps a clear band at its top: on screens where the bar sits highest its
# top edge would otherwise lie beyond the screen's.
CLOTH_W, CLOTH_H, CLOTH_CLEAR_TOP = 460, 250, 18


@frame(SHIFT, "cloth.png")
def cloth():
    img = st.blank(CLOTH_W, CLOTH_H)
    img.alpha_composite(st.noren(CLOTH_W, CLOTH_H - CLOTH_CLEAR_TOP, panels=5), (0, CLOTH_CLEAR_TOP))
    return img


@frame(SHIFT, "lantern.png")
def hanging_lantern():
    w, body_h, cord = 74, 118, 60
    img = st.blank(w, body_h + cord)
    ImageDraw.Draw(img).line([(w / 2, 0), (w / 2, cord + 4)], fill=st.rgba(st.OUTLINE), width=3)
    img.alpha_composite(st.lantern(w, body_h), (0, cord))
    return img


@frame(SHIFT, "gs_cjd.png")
def festival_garland():
    """The festival band's garland of small lanterns (levels 331..360).

    Its string starts just below the top bar's lower edge (the picture's top
    50 units lie under the bar)."""
    top = 64
    w, h = 640, 170 + top - 14
    img = st.blank(w, h)
    d = ImageDraw.Draw(img)
    d.line([(0, top), (w / 2, top + 30), (w, top)], fill=st.rgba(st.OUTLINE), width=4)
    cols = [st.RED, (250, 190, 60), (240, 120, 150), st.RED, (110, 170, 230)]
    for i in range(9):
        x = 36 + i * 71
        y = top + 30 * (1 - abs(x - w / 2) / (w / 2))
        img.alpha_composite(st.lantern(52, 84, cols[i % len(cols)]), (int(x - 26), int(y)))
    return img


@frame(SHIFT, "gs_cjss.png")
def festival_stall():
    """A festival stall front under the workbench (levels 331..360)."""
    w, h = 640, 160
    img = st.blank(w, h)
    stripes = st.blank(w, 60)
    d = ImageDraw.Draw(stripes)
    for i in range(0, w, 40):
        d.rectangle([i, 0, i + 19, 60], fill=st.rgba(st.RED))
        d.rectangle([i + 20, 0, i + 39, 60], fill=st.rgba(st.WHITE))
    img.alpha_composite(stripes, (0, 0))
    for i in range(0, w, 40):
        ImageDraw.Draw(img).pieslice([i, 40, i + 40, 80], 0, 180, fill=st.rgba(st.RED if (i // 40) % 2 == 0 else st.WHITE))
    ImageDraw.Draw(img).line([(0, 60), (w, 60)], fill=st.rgba(st.OUTLINE), width=3)
    return img


frame(SHIFT, "normal_wood_01.png")(lambda: kitchen.counter(st.WOOD_LIGHT, 51))
frame(SHIFT, "normal_wood_02.png")(lambda: kitchen.counter((200, 120, 80), 52))


def _conveyor_belt(level, top):
    """The sushi train: a steel belt with coloured plates rails; higher levels are brighter."""
    w = 1100
    tone = [(150, 150, 160), (160, 170, 190), (200, 170, 110), (230, 200, 120), (240, 120, 120)][level]
    if top:
        h = 40
        img = st.gradient(w, h, st.shade(tone, 1.2), tone)
        d = ImageDraw.Draw(img)
        d.rectangle([0, h - 6, w, h], fill=st.rgba(st.OUTLINE))
        d.rectangle([0, 0, w, 4], fill=st.rgba(st.OUTLINE))
        return img
    h = 110
    img = st.gradient(w, h, (90, 92, 100), (60, 62, 70))
    d = ImageDraw.Draw(img)
    for x in range(0, w, 44):
        d.rectangle([x, 8, x + 40, h - 30], fill=st.rgba((130, 132, 142)))
        d.line([(x + 41, 8), (x + 41, h - 30)], fill=st.rgba((50, 52, 58)), width=2)
    d.rectangle([0, h - 30, w, h], fill=st.rgba(tone))
    d.rectangle([0, h - 30, w, h - 26], fill=st.rgba(st.OUTLINE))
    d.rectangle([0, 0, w, 8], fill=st.rgba(st.OUTLINE))
    return img


frames(SHIFT, "rotation_wood_b_%02d.png", range(0, 5))(lambda m: _conveyor_belt(m, False))
frames(SHIFT, "rotation_wood_t_%02d.png", range(0, 5))(lambda m: _conveyor_belt(m, True))


frame(SHIFT, "workbench_01.png")(lambda: kitchen.worktop(st.WOOD, 61))
frame(SHIFT, "workbench_02.png")(lambda: kitchen.worktop((170, 110, 80), 62))
frame(SHIFT, "workbench_1.png")(lambda: kitchen.bamboo_mat(300, 240))
frame(SHIFT, "food_table.png")(lambda: kitchen.cutting_board(280, 210))


@frame(SHIFT, "yezi.png")
def leaf_plate():
    """The serving leaf: a broad green bamboo leaf."""
    w, h = 230, 110
    def paint(d, s):
        W, H = w * s, h * s
        pts = [(W * (0.02 + 0.96 * t), H * (0.5 - 0.46 * math.sin(math.pi * t))) for t in [i / 30 for i in range(31)]]
        pts += [(W * (0.02 + 0.96 * t), H * (0.5 + 0.46 * math.sin(math.pi * t))) for t in [1 - i / 30 for i in range(31)]]
        d.polygon(pts, fill=st.rgba((40, 90, 40)))
        inner = [(W * 0.5 + (x - W * 0.5) * 0.95, H * 0.5 + (y - H * 0.5) * 0.86) for x, y in pts]
        d.polygon(inner, fill=st.rgba((96, 170, 70)))
        d.line([(W * 0.04, H * 0.5), (W * 0.96, H * 0.5)], fill=st.rgba((170, 220, 120)), width=3 * s)
        for k in range(1, 8):
            x = W * k / 8
            d.line([(x, H * 0.5), (x + W * 0.06, H * 0.26)], fill=st.rgba((130, 200, 100)), width=2 * s)
            d.line([(x, H * 0.5), (x + W * 0.06, H * 0.74)], fill=st.rgba((130, 200, 100)), width=2 * s)
    return st.vector(w, h, paint)


@frame(SHIFT, "gameLock.png")
def slot_lock():
    d = 84
    img = st.layered(d, d, lambda w, h, i: st.rounded_mask(w, h, 18, i), [(0, st.OUTLINE), (3, (90, 80, 74))])
    return st.paste_center(img, st.lock(54), d / 2, d / 2)


frame(SHIFT, "short_progress_bar_buttom.png")(lambda: st.bar(80, 18, None, back=(90, 70, 56)))
frame(SHIFT, "short_progress_bar_top.png")(lambda: st.bar(80, 18, st.GREEN))
frame(SHIFT, "short_progress_bar_mask.png")(lambda: st.fill_mask(st.rounded_mask(80, 18, 9), (90, 70, 56)))
frame(SHIFT, "long_progress_bar_buttom.png")(lambda: st.bar(240, 26, None, back=(90, 70, 56)))
frame(SHIFT, "long_progress_bar_top.png")(lambda: st.bar(240, 26, st.ORANGE))
frame(SHIFT, "long_progress_bar_mask.png")(lambda: st.fill_mask(st.rounded_mask(240, 26, 13), (90, 70, 56)))


def _shout(text_, color, w=420):
    t = kit.plain(text_, 0, 86, fill=(255, 250, 230), stroke=8, stroke_fill=st.shade(color, 0.5), max_w=w - 40)
    img = st.blank(w, t.height + 60)
    burst = st.burst(w, st.shade(color, 1.4), rays=14, alpha=120).resize((w, t.height + 60))
    img.alpha_composite(burst)
    return st.paste_center(img, t)


frame([SHIFT, "ready"], "ready.png")(lambda: _shout("Ready?", st.ORANGE))
frame([SHIFT, "ready"], "start.png")(lambda: _shout("Start!", st.GREEN))
frame(SHIFT, "closed.png")(lambda: _shout("Closed", st.INDIGO_LIGHT))
frame(SHIFT, "you_lost.png")(lambda: _shout("Oh no!", st.RED))

# ---------------------------------------------------------------- 51 game_btn, 57 add_snack


@frame("game_btn", "ash_bin.png")
def ash_bin():
    """The rubbish bin: a wooden bucket with a lid."""
    w, h = 110, 120
    def paint(d, s):
        W, H = w * s, h * s
        o = st.rgba(st.OUTLINE)
        d.polygon([(W * 0.12, H * 0.3), (W * 0.88, H * 0.3), (W * 0.8, H * 0.98), (W * 0.2, H * 0.98)], fill=o)
        d.polygon([(W * 0.16, H * 0.33), (W * 0.84, H * 0.33), (W * 0.77, H * 0.95), (W * 0.23, H * 0.95)],
                  fill=st.rgba(st.WOOD))
        for x in (0.33, 0.5, 0.67):
            d.line([(W * x, H * 0.34), (W * (0.5 + (x - 0.5) * 0.85), H * 0.94)], fill=st.rgba(st.WOOD_DARK), width=2 * s)
        for y in (0.48, 0.8):
            d.rectangle([W * 0.15, H * y, W * 0.85, H * (y + 0.06)], fill=st.rgba((90, 90, 100)))
        d.rounded_rectangle([W * 0.05, H * 0.18, W * 0.95, H * 0.34], radius=8 * s, fill=o)
        d.rounded_rectangle([W * 0.08, H * 0.2, W * 0.92, H * 0.31], radius=6 * s, fill=st.rgba(st.WOOD_DARK))
        d.rounded_rectangle([W * 0.4, H * 0.06, W * 0.6, H * 0.2], radius=5 * s, fill=o)
    return st.vector(w, h, paint)


frame("game_btn", "ash_bin_02.png")(lambda: st.tint(ash_bin(), (120, 160, 200), 0.25))


@frame("game_btn", "ash_bin_yz.png")
def ash_bin_leaves():
    """Maple leaves fallen around the bin (levels 46..75)."""
    w, h = 150, 60
    img = st.blank(w, h)
    for i, (x, y, a) in enumerate(((20, 40, 10), (60, 46, -20), (105, 38, 35), (132, 48, 0))):
        leaf = st.vector(30, 30, lambda d, s: d.polygon(st.star_points(15 * s, 15 * s, 15 * s, 7 * s), fill=st.rgba(
            [(220, 90, 40), (240, 150, 50)][i % 2])))
        st.paste_center(img, leaf.rotate(a, expand=True), x, y)
    return img


@frame("game_btn", "stop_button.png")
def pause_button():
    d = 60  # whole on screen beside the coin bar's last star
    def paint(dr, s):
        D = d * s
        for x in (0.34, 0.56):
            dr.rounded_rectangle([D * x, D * 0.26, D * (x + 0.12), D * 0.66], radius=D * 0.04, fill=st.rgba(st.WHITE))
    return st.paste_center(st.round_button(d, st.INDIGO_LIGHT), st.outline(st.vector(d, d, paint), 2))


@frame("game_btn", "addSnackGameBtn.png")
def snack_button():
    d = 86
    img = st.round_button(d, st.PINK)
    dango = st.blank(60, 60)
    dr = ImageDraw.Draw(dango)
    dr.line([(10, 54), (50, 6)], fill=st.rgba(st.WOOD_DARK), width=4)
    for k, col in enumerate([(250, 170, 190), (250, 250, 240), (150, 200, 110)]):
        cx, cy = 18 + k * 12, 44 - k * 14
        dr.ellipse([cx - 11, cy - 11, cx + 11, cy + 11], fill=st.rgba(st.OUTLINE))
        dr.ellipse([cx - 9, cy - 9, cx + 9, cy + 9], fill=st.rgba(col))
    return st.paste_center(img, dango, d / 2, d * 0.45)


frames("game_btn", "market_phone_Lv%d.png", [1, 2, 3])(lambda lv: up.phone_icon(96, [st.RED, (60, 140, 200), st.GOLD_DARK][lv - 1]))

_SNACK = ["game_btn", "add_snack"]
frame(_SNACK, "addSnackBox.png")(lambda: up.popup(260, 150, "cream", radius=22))
frame(_SNACK, "addCloseBtn.png")(lambda: st.close_x(44))
frame(_SNACK, "addSnackBtn.png")(lambda: up.pill(120, 46, st.GREEN))
frame(_SNACK, "addSnackCashImg.png")(lambda: st.gem(30))

# ---------------------------------------------------------------- 56 game_box: bubbles, hearts, coins


@frame("game_box", "box_01.png")
def order_bubble():
    w, h = 150, 170
    img = st.blank(w, h)
    body = st.paper_card(w, h - 20, 26, base=st.WHITE, edge=(230, 220, 205))
    img.alpha_composite(body)
    tail = st.layered(34, 24, lambda ww, hh, i: st.polygon_mask(ww, hh, [(i * 2, 0), (ww - i * 2, 0), (ww / 2, hh - i)]),
                      [(0, st.shade((230, 220, 205), 0.75)), (3, st.WHITE)])
    img.alpha_composite(tail, (w // 2 - 17, h - 24))
    return img


@frame("game_box", "box_02.png")
def order_bubble_red():
    img = order_bubble()
    return st.tint(img, (240, 90, 80), 0.45)


frame("game_box", "heart_b.png")(lambda: st.heart(24, empty=True))
frame("game_box", "heart_t.png")(lambda: st.heart(24))


@frames("game_box", "fullHeart_%d.png", range(1, 16))
def full_heart(k):
    """A pulsing heart with a ring of sparkles turning once over 15 frames."""
    d = 120
    img = st.blank(d, d)
    f = 0.78 + 0.12 * math.sin(k / 15 * 2 * math.pi)
    glow = st.burst(d, (255, 190, 200), rays=10, alpha=110).rotate(k * 6)
    img.alpha_composite(glow)
    st.paste_center(img, st.heart(int(70 * f)), d / 2, d / 2)
    for j in range(4):
        a = k / 15 * 2 * math.pi + j * math.pi / 2
        st.paste_center(img, st.sparkle(18), d / 2 + 46 * math.cos(a), d / 2 + 46 * math.sin(a))
    return img


@frames("game_box", "money_0%d.png", range(1, 9))
def money_pile(k):
    """The guest's coin pile with a glint that runs across it."""
    w, h = 110, 90
    img = st.blank(w, h)
    for (x, y) in ((30, 62), (56, 66), (82, 62), (43, 46), (69, 46), (56, 30)):
        st.paste_center(img, st.coin(38), x, y)
    t = k / 8
    st.paste_center(img, st.sparkle(int(16 + 14 * math.sin(t * math.pi))), 18 + t * 74, 26 + 30 * abs(0.5 - t))
    return img


@frames("game_box", "tick_snack_0%d.png", [1, 2, 3])
def snack_marker(lv):
    d = 70
    col = [st.GREEN, (80, 160, 230), st.GOLD][lv - 1]
    ring = ImageChops.subtract(st.ellipse_mask(d, d), st.ellipse_mask(d, d, 7))
    img = st.fill_mask(ring, col)
    img = Image.alpha_composite(img, st.fill_mask(ring.filter(ImageFilter.GaussianBlur(3)).point(lambda v: v // 2), st.WHITE))
    return st.paste_center(img, st.tick(30, col), d * 0.8, d * 0.2)

# ---------------------------------------------------------------- 58 game_smoke, 59 star_action


@frames("game_smoke", "smog_%d.png", range(1, 13))
def smoke(k):
    """Steam rising from a finished dish: puffs grow, drift up and thin out."""
    w, h = 160, 200
    img = st.blank(w, h)
    t = (k - 1) / 11
    for j in range(5):
        phase = (t + j / 5) % 1.0
        r = 14 + 30 * phase
        x = w / 2 + 22 * math.sin(phase * 5 + j)
        y = h - 30 - phase * 140
        a = int(200 * (1 - phase) * min(1, phase * 5 + 0.3))
        puff = st.fill_mask(st.ellipse_mask(int(2 * r), int(2 * r)).filter(ImageFilter.GaussianBlur(r / 5)), (255, 255, 255))
        st.paste_center(img, st.opacity(puff, a), x, y)
    return img


@frames("star_action", "game_star_%d.png", range(1, 15))
def star_burst(k):
    """A star of the coin bar lighting up: from the star's own size it swells, flashes rays and
    scatters sparkles over 14 frames."""
    d = 112
    img = st.blank(d, d)
    t = (k - 1) / 13
    if t > 0.15:
        rays = st.burst(int(d * min(1, 0.4 + t)), (255, 240, 140), rays=12, alpha=int(220 * (1 - t) + 20))
        st.paste_center(img, rays.rotate(t * 40))
    size = int(28 + 40 * math.sin(min(1, t * 1.6) * math.pi / 2)) if t < 0.8 else int(68 - 44 * (t - 0.8) / 0.2)
    st.paste_center(img, st.star(max(16, size)))
    for j in range(6):
        a = j * math.pi / 3 + 0.3
        r = 15 + 41 * t
        st.paste_center(img, st.opacity(st.sparkle(12), int(255 * (1 - t))), d / 2 + r * math.cos(a), d / 2 + r * math.sin(a))
    return img

# ---------------------------------------------------------------- 60 closing: the level result


@frame("closing", "closing_bg.png")
def closing_bg():
    return up.popup(580, 720)


frame("closing", "closing_banner.png")(lambda: st.ribbon(600, 130, st.RED))
frame("closing", "closing_small_box.png")(lambda: up.card(240, 150, "cream", 18))
frame("closing", "closing_coin.png")(lambda: st.coin(48))
frame("closing", "closing_heart.png")(lambda: st.heart(48))
frame("closing", "closing_tick.png")(lambda: st.tick(40))
frame("closing", "closing_cross.png")(lambda: st.cross(40))
frame("closing", "closing_cash.png")(lambda: st.gem(40))
frame("closing", "closing_power.png")(lambda: st.bolt(40))
frame("closing", "closing_next_btn.png")(lambda: up.icon_button(92, st.GREEN, up.play_icon(60)))
frame("closing", "closing_replay_btn.png")(lambda: up.icon_button(92, st.ORANGE, up.replay_icon(60)))
frame("closing", "closing_level_btn.png")(lambda: up.icon_button(92, st.INDIGO_LIGHT, up.map_icon(60)))
# The banner reads as one line, "Level 12-3  Complete!": the level caption and
# its number (numFont/closingNum, 34 px) left of the title, all about one
# size, so that even "630-3" leaves a gap before a long title.
per_language("closing", "complete_%d.png")(lambda l: kit.title_text("complete_%d.png", l, 36, 200, 56))
per_language("closing", "you_lost_%d.png")(lambda l: kit.title_text("you_lost_%d.png", l, 36, 200, 56))
per_language("closing", "closing_level_%d.png")(lambda l: kit.title_text("closing_level_%d.png", l, 32, 120, 52))
for _f in ("earnings_%d.png", "satisfied_%d.png", "customers_%d.png", "reward_%d.png"):
    per_language("closing", _f)((lambda f: (lambda l: kit.ink_text(f, l, 24, 200, 34)))(_f))
per_language("closing", "current_balance_%d.png")(lambda l: kit.button_text("current_balance_%d.png", l, 26, 240, 40))

# ---------------------------------------------------------------- 62 pause

frame("pause", "pause_background.png")(lambda: up.popup(580, 440))
frame("pause", "pause_orange_btn.png")(lambda: st.round_button(112, st.ORANGE))
frame("pause", "pause_green_btn.png")(lambda: up.pill(300, 96, st.GREEN))
frame("pause", "pause_replay.png")(lambda: up.replay_icon(64))
frame("pause", "pause_level.png")(lambda: up.map_icon(64))
frame("pause", "pause_music_1.png")(lambda: up.music_note(62))
frame("pause", "pause_music_0.png")(lambda: up.music_note(62, off=True))
frame("pause", "pause_effect_1.png")(lambda: up.speaker(62))
frame("pause", "pause_effect_0.png")(lambda: up.speaker(62, off=True))
per_language("pause", "pause_%d.png")(lambda l: kit.title_text("pause_%d.png", l, 50, 360, 76))
per_language("pause", "continue_%d.png")(lambda l: kit.button_text("continue_%d.png", l, 38, 240, 60))

# ---------------------------------------------------------------- 63 phone


@frame("phone", "phoneBox.png")
def phone_box():
    img = up.popup(580, 740, "cream")
    # The title sits near the box's top-left corner, the ticked count below
    # it in the middle: the ribbon hugs the corner and stays above the count.
    rib = st.ribbon(270, 60, st.RED)
    img.alpha_composite(rib, (0, 0))
    return img


frame("phone", "phoneLayerBtn.png")(lambda: up.pill(230, 100, st.ORANGE))
frame("phone", "pane.png")(lambda: up.card(116, 100, "cream", 14))
frame("phone", "tick.png")(lambda: st.tick(60))
frame("phone", "phone_coin.png")(lambda: st.coin(32))


@frame("phone", "phone_qi_pao.png")
def stock_bubble():
    return st.layered(40, 34, lambda w, h, i: st.rounded_mask(w, h, 14, i), [(0, st.OUTLINE), (2, st.WHITE)])


per_language("phone", "supplies_%d.png")(lambda l: kit.title_text("supplies_%d.png", l, 34, 220, 52))
per_language("phone", "normal_%d.png")(lambda l: kit.button_text("normal_%d.png", l, 26, 190, 38))
per_language("phone", "free_%d.png")(lambda l: kit.button_text("free_%d.png", l, 24, 150, 34, stroke_fill=(30, 100, 20)))
per_language("phone", "express_%d.png")(lambda l: kit.button_text("express_%d.png", l, 26, 190, 38))

# ---------------------------------------------------------------- 64 add_time

frame("add_time", "add_time_bg.png")(lambda: up.popup(580, 620))
frame("add_time", "add_time_cash.png")(lambda: st.gem(44))


def _time_offer(sec):
    img = up.card(210, 150, "gold", 20)
    st.paste_center(img, up.clock_icon(84), 70, 75)
    st.paste_center(img, kit.number("+%d" % sec, 40, (255, 250, 230), 4, (30, 100, 20)), 150, 75)
    return img


frame("add_time", "add_time_10.png")(lambda: _time_offer(10))
frame("add_time", "add_time_18.png")(lambda: _time_offer(18))
frame("add_time", "add_time_btn.png")(lambda: up.pill(200, 80, st.GREEN))
per_language("add_time", "not_complete_%d.png")(lambda l: kit.title_text("not_complete_%d.png", l, 40, 460, 62))
per_language("add_time", "need_time_%d.png")(lambda l: kit.ink_text("need_time_%d.png", l, 28, 420, 44))
frames("add_time", "second_10_%d.png", [0, 1])(lambda v: kit.ink_text("second_10_%d.png", v, 26, 200, 40))
frames("add_time", "second_18_%d.png", [0, 1])(lambda v: kit.ink_text("second_18_%d.png", v, 26, 200, 40))
