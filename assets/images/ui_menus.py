"""Shop, recipe menu and study, upgrades, achievements, encyclopedia, level panel and small pop-ups."""
import math

from PIL import Image, ImageChops, ImageDraw

from common import style as st
from common import text as tx

import kit
import ui_parts as up
from kit import frame, frames, per_language

# ---------------------------------------------------------------- 27 store

frame("store", "store_box.png")(lambda: up.popup(600, 700))
frame("store", "store_white_bg.png")(lambda: up.white_sheet(560, 600))
frame("store", "store_item_normal.png")(lambda: st.tab(180, 64, st.WOOD))
frame("store", "store_item_select.png")(lambda: st.tab(180, 64, st.GOLD, selected=True))
frame("store", "store_cell_box.png")(lambda: up.card(172, 240, "cream", 18))
frame("store", "buy_btn.png")(lambda: up.pill(150, 60, st.GREEN))
frame("store", "store_cash_icon.png")(lambda: st.gem(36))
# The corner tag of a discounted pack: a narrow red price tag leaning 30
# degrees to the left, so that it covers the pack's corner and not its title.
# The game turns the percentage with it and sets the word below it.
_TAG_W, _TAG_H, _TAG_TURN = 58, 112, 30


@frame("store", "label_box.png")
def label_box():
    w, h, cut = _TAG_W, _TAG_H, 20

    def shape(inset):
        i = inset
        return [(i, cut + i * 0.4), (cut + i * 0.4, i), (w - cut - i * 0.4, i), (w - i, cut + i * 0.4),
                (w - i, h - i), (i, h - i)]
    img = st.blank(w, h)
    for inset, colour in ((0, st.OUTLINE), (3, st.RED_DARK), (6, st.RED)):
        img = Image.alpha_composite(img, st.fill_mask(st.polygon_mask(w, h, shape(inset)), colour))
    shine = st.polygon_mask(w, h, [(9, cut + 3), (cut + 3, 9), (w * 0.45, 9), (9, h * 0.45)])
    img = Image.alpha_composite(img, st.fill_mask(shine.point(lambda v: v * 70 // 255), st.WHITE))
    # The string hole: a dark ring with a see-through middle.
    img.alpha_composite(st.fill_mask(st.ellipse_mask(14, 14), st.OUTLINE), (w // 2 - 7, 10))
    hole = st.blank(w, h).getchannel("A")
    hole.paste(st.ellipse_mask(8, 8), (w // 2 - 4, 13))
    img.putalpha(ImageChops.subtract(img.getchannel("A"), hole))
    return img.rotate(_TAG_TURN, expand=True, resample=Image.BICUBIC)


@per_language("store", "discount_%d.png")
def discount(lang):
    """The word on the corner tag, leaning with it. The game places the
    picture's centre a little to the tag's left of where the percentage
    sits; the word is drawn that far to the right inside the picture so
    that both stand in one column on the tag."""
    word = kit.button_text("discount_%d.png", lang, 16, 40, 14)
    word = word.rotate(_TAG_TURN, expand=True, resample=Image.BICUBIC)
    shift = 8.8  # along the tag's width
    dx, dy = shift * math.cos(math.radians(_TAG_TURN)), -shift * math.sin(math.radians(_TAG_TURN))
    pad_x, pad_y = int(abs(dx) * 2) + 2, int(abs(dy) * 2) + 2
    img = st.blank(word.width + pad_x, word.height + pad_y)
    img.alpha_composite(word, (int(round(img.width / 2 + dx - word.width / 2)),
                               int(round(img.height / 2 + dy - word.height / 2))))
    return img
frames("store", "coin_%d.png", range(1, 7))(lambda n: up.coin_pile(n, 140))


@frames("store", "power_%d.png", range(1, 5))
def power_pack(n):
    img = st.blank(140, 140)
    spots = [(0.5, 0.5), (0.35, 0.55), (0.65, 0.55), (0.5, 0.35)][:n]
    for i, (x, y) in enumerate(sorted(spots, key=lambda p: p[1])):
        st.paste_center(img, st.bolt(70 if n > 1 else 90), 140 * x, 140 * y)
    return img


per_language("store", "recharge_%d.png")(lambda l: kit.title_text("recharge_%d.png", l))

# ---------------------------------------------------------------- 34 food_menu, 41 baike (shared list screens)

_LIST = ["food_menu", "baike"]
frame(_LIST, "baike_bg.png")(lambda: up.popup(600, 800, "wood"))
frame(_LIST, "baike_white_bg.png")(lambda: up.white_sheet(564, 740))
frame(_LIST, "baike_touming.png")(lambda: up.frame_overlay(572, 748))
# Three tabs in a row centred at x 320 leave room on their right for the
# close button at (604, 990), which moves in on narrow screens.
frame(_LIST, "baike_normal.png")(lambda: st.tab(150, 64, st.WOOD))
frame(_LIST, "baike_select.png")(lambda: st.tab(150, 64, st.GOLD, selected=True))
frame(_LIST, "baike_view_mask.png")(lambda: up.mask_rect(556, 724))
frame(_LIST, "baike_cell.png")(lambda: up.card(176, 232, "cream", 16))


@frame(_LIST, "baike_lock.png")
def baike_lock():
    img = up.card(150, 190, "dim", 16)
    return st.paste_center(img, st.lock(80), 75, 95)


frame(_LIST + ["ready"], "baike_star.png")(lambda: st.star(44))
per_language("food_menu", "sushi_menu_%d.png")(lambda l: kit.title_text("sushi_menu_%d.png", l))
per_language("food_menu", "cd_finish_%d.png")(lambda l: kit.ink_text("cd_finish_%d.png", l, 24, 90, 34, fill=(200, 60, 30)))
frame("food_menu", "cd_finish_tick.png")(lambda: st.tick(34))


@frame("food_menu", "type_cell_box.png")
def type_plate():
    return st.layered(140, 34, lambda w, h, i: st.rounded_mask(w, h, 17, i),
                      [(0, st.OUTLINE), (2, (250, 226, 180)), (4, (255, 240, 210))])


@frame(["food_menu", "game_ui", "study_hint"], "noodleIntroduceBox.png")
def hint_box():
    return up.card(480, 130, "cream", 24)


@frame(["food_menu", "game_ui", "study_hint"], "noodleIntroduceEqual.png")
def hint_equal():
    def paint(d, s):
        for y in (0.3, 0.6):
            d.rounded_rectangle([4 * s, 40 * y * s, 36 * s, (40 * y + 8) * s], radius=3 * s, fill=st.rgba(st.WOOD_DARK))
    return st.vector(40, 40, paint)


@frame(["food_menu", "game_ui", "study_hint"], "noodleIntroduceTick.png")
def hint_pointer():
    return st.layered(
        40, 30, lambda w, h, i: st.polygon_mask(w, h, [(i * 1.7, i), (w - i * 1.7, i), (w / 2, h - i * 1.5)]),
        [(0, st.shade(st.CREAM_DARK, 0.75)), (3, st.CREAM)])

# ---------------------------------------------------------------- 35..38 recipe study


@frame("studyed", "studyed_bg.png")
def studyed_bg():
    w, h = 640, 1385
    img = st.gradient(w, h, (60, 40, 90), (190, 90, 70))
    st.paste_center(img, st.burst(1100, (255, 220, 140), rays=20, alpha=70), w / 2, h * 0.5)
    return img


@frame("studyed", "studyed_hw.png")
def studyed_flowers():
    """Festival fireworks of cherry-blossom colours."""
    d = 180
    img = st.blank(d, d)
    dr = ImageDraw.Draw(img)
    import math
    for k in range(16):
        a = k * math.pi / 8
        x, y = d / 2 + 80 * math.cos(a), d / 2 + 80 * math.sin(a)
        dr.line([(d / 2 + 20 * math.cos(a), d / 2 + 20 * math.sin(a)), (x, y)],
                fill=st.rgba([(255, 200, 210), (255, 240, 150)][k % 2]), width=4)
        st.paste_center(img, st.sparkle(18), x, y)
    return img


frame("studyed", "studyed_banner.png")(lambda: st.ribbon(560, 120, st.RED))
per_language("studyed", "studyed_banner_str_%d.png")(lambda l: kit.title_text("studyed_banner_str_%d.png", l, 42, 380, 64))
frame("studyed", "studyed_btn.png")(lambda: up.pill(240, 86, st.GREEN))
per_language("studyed", "studyed_ok_%d.png")(lambda l: kit.button_text("studyed_ok_%d.png", l, 36, 180, 54))
frame(["studyed", "studying"], "studyed_spin.png")(lambda: st.burst(420, (255, 240, 170), rays=16, alpha=150))
frame(["studyed", "studying"], "studyed_star.png")(lambda: st.star(64))
frame("study_checked", "study_box.png")(lambda: up.popup(560, 560))
frame("study_checked", "study_yx_box.png")(lambda: up.card(480, 180, "cream", 18))
frame(["study_checked", "study"], "study_star_m.png")(lambda: st.star(40))


@frame(["study_checked", "study"], "study_line.png")
def study_line():
    def paint(d, s):
        for k in range(8):
            d.ellipse([8 * s, (8 + k * 20) * s, 14 * s, (14 + k * 20) * s], fill=st.rgba(st.WOOD))
    return st.vector(22, 170, paint)


frame(["study_checked", "study"], "study_price_coin.png")(lambda: st.coin(34))

# ---------------------------------------------------------------- 39 kitchen_upgrade_public, 45 upgrade_kitchen

_UP = ["kitchen_upgrade_public", "upgrade_kitchen"]
frame(_UP + ["phone"], "upgrade_coin.png")(lambda: st.coin(40))
frame(_UP + ["game_ui"], "upgrade_heart.png")(lambda: st.heart(40))
frame(_UP, "upgrade_phone.png")(lambda: up.phone_icon(42))
frame(_UP, "upgrade_time.png")(lambda: up.clock_icon(42))
frame(_UP, "upgrade_up.png")(lambda: up.up_arrow(34))
frame(_UP, "upgrade_cash.png")(lambda: st.gem(40))
frame("upgrade_kitchen", "cfsj_bg.png")(lambda: up.popup(600, 780, "wood"))
frame("upgrade_kitchen", "cfsj_touming.png")(lambda: up.frame_overlay(572, 724))
frame("upgrade_kitchen", "cfsj_cell_box.png")(lambda: up.card(552, 172, "cream", 18))


@frame("upgrade_kitchen", "cfsj_szc.png")
def effect_box():
    # Low enough to leave a gap under the row's introduction line.
    return st.layered(200, 38, lambda w, h, i: st.rounded_mask(w, h, 19, i),
                      [(0, st.OUTLINE), (3, (90, 64, 46)), (5, (120, 86, 60))])


frame(["upgrade_kitchen", "upgrade_food"], "scsj_upgradeBtn.png")(lambda: up.pill(150, 64, st.GREEN))
frame(["upgrade_kitchen", "upgrade_food"], "shicai_star_b.png")(lambda: st.star(40, empty=True))
frame(["upgrade_kitchen", "upgrade_food"], "shicai_star_t.png")(lambda: st.star(40))
per_language("upgrade_kitchen", "upgrade_kitchen_%d.png")(lambda l: kit.title_text("upgrade_kitchen_%d.png", l))
per_language(["upgrade_kitchen", "upgrade_food"], "max_%d.png")(
    lambda l: kit.title_text("max_%d.png", l, 34, 130, 50, fill=(255, 220, 80)))
per_language("upgrade_kitchen", "level_to_unlock_%d.png")(lambda l: kit.ink_text("level_to_unlock_%d.png", l, 22, 150, 56))
per_language("upgrade_kitchen", "buy_%d.png")(lambda l: kit.button_text("buy_%d.png", l, 28, 120, 44))
per_language("upgrade_kitchen", "upgrade_%d.png")(lambda l: kit.button_text("upgrade_%d.png", l, 28, 120, 44))

# ---------------------------------------------------------------- 40 chengjiu

frame("chengjiu", "chengjiu_bg.png")(lambda: up.popup(600, 780, "wood"))
frame("chengjiu", "chengjiu_touming.png")(lambda: up.frame_overlay(572, 724))
frame("chengjiu", "chengjiu_cell_box.png")(lambda: up.card(552, 150, "gold", 18))
frame("chengjiu", "chengjiu_cell_box_0.png")(lambda: up.card(552, 150, "cream", 18))
_MEDALS = [(205, 127, 50), (190, 190, 200), (252, 204, 64), (110, 200, 170), (120, 150, 240), (220, 110, 220), (240, 80, 80)]
# Medals stand centred on the card and end above its "Reward:" line.
_MEDAL_SIZE = 84
frames("chengjiu", "chengjiu_level_%d.png", range(1, 8))(lambda g: up.medal_icon(_MEDAL_SIZE, _MEDALS[g - 1]))
frame("chengjiu", "chengjiu_level_hui_1.png")(lambda: st.greyscale(up.medal_icon(_MEDAL_SIZE, _MEDALS[1])))
frame("chengjiu", "chengjiu_level_hui_2.png")(lambda: st.greyscale(up.medal_icon(_MEDAL_SIZE, _MEDALS[5])))
frame("chengjiu", "chengjiu_cash.png")(lambda: st.gem(36))
frame("chengjiu", "chengjiu_coin.png")(lambda: st.coin(36))


@frame("chengjiu", "chengjiu_gou.png")
def claimed_stamp():
    # An ink stamp: light enough that the reward it lands on stays readable.
    d = 72
    ring = st.fill_mask(st.ellipse_mask(d, d), (200, 50, 40))
    from PIL import ImageChops
    ring.putalpha(ImageChops.subtract(st.ellipse_mask(d, d), st.ellipse_mask(d, d, 5)).point(lambda v: v * 170 // 255))
    return st.paste_center(ring, st.opacity(st.tick(44, (200, 50, 40)), 200))


frame("chengjiu", "chengjiu_btn.png")(lambda: up.pill(150, 60, st.ORANGE))
per_language("chengjiu", "achievement_%d.png")(lambda l: kit.title_text("achievement_%d.png", l))
per_language("chengjiu", "chengjiu_complete_%d.png")(lambda l: kit.ink_text("chengjiu_complete_%d.png", l, 26, 110, 38, fill=(200, 60, 30)))
per_language("chengjiu", "chengjiu_claim_%d.png")(lambda l: kit.button_text("chengjiu_claim_%d.png", l, 26, 120, 40))
frame("chengjiu", "chengjiu_jindu_xia.png")(lambda: st.bar(190, 28, None, back=(120, 90, 70)))
frame("chengjiu", "chengjiu_jindu_shang.png")(lambda: st.bar(190, 28, st.GREEN))

# ---------------------------------------------------------------- 41 baike, 65 ready

per_language("baike", "encyclopedia_%d.png")(lambda l: kit.title_text("encyclopedia_%d.png", l))
frame("baike", "baike_heart.png")(lambda: st.heart(30))
frame("baike", "baike_coin.png")(lambda: st.coin(30))
frame(["baike", "ready"], "baike_checked_box.png")(lambda: up.popup(560, 640))
frame(["baike", "ready"], "baike_yinying.png")(
    lambda: st.opacity(st.fill_mask(st.ellipse_mask(220, 60).filter(__import__("PIL.ImageFilter").ImageFilter.GaussianBlur(6)), (80, 40, 20)), 120))
# The description box ends below the detail card's star row (y 608).
frame("baike", "baike_small_box_1.png")(lambda: up.card(480, 190, "cream", 20))
frame("ready", "baike_small_box_2.png")(lambda: up.card(480, 110, "cream", 20))
frame(["baike", "ready"], "ready_coin.png")(lambda: st.coin(70))
frame(["baike", "ready"], "ready_heart.png")(lambda: st.heart(70))
frame("ready", "ready_people.png")(lambda: st.person(70))
per_language("ready", "today_goal_%d.png")(lambda l: kit.title_text("today_goal_%d.png", l, 44, 400, 70))

# ---------------------------------------------------------------- 43 upgrade_food

# The panel ends below the header's title; the reset and OK buttons straddle its bottom edge.
frame("upgrade_food", "scsj_bg.png")(lambda: up.popup(600, 776, "wood"))
frame("upgrade_food", "scsj_touming.png")(lambda: up.frame_overlay(572, 660))
frame("upgrade_food", "scsj_star_box.png")(lambda: frame_star_box())
frame("upgrade_food", "scsj_cellBox.png")(lambda: up.card(552, 150, "cream", 18))


def frame_star_box():
    # Ends just left of the title text beside it (at x 172 on the screen).
    w, h = 138, 56
    img = st.blank(w, h)
    img.alpha_composite(st.layered(w - 20, h - 10, lambda ww, hh, i: st.rounded_mask(ww, hh, 22, i),
                                   [(0, st.OUTLINE), (3, st.CREAM_DARK), (6, st.CREAM)]), (20, 5))
    img.alpha_composite(st.star(56), (0, 0))
    return img


# The five bonus boxes of a row stand side by side without overlapping (scaled 0.8).
frame("upgrade_food", "scsj_item_b.png")(lambda: st.layered(54, 36, lambda w, h, i: st.rounded_mask(w, h, 10, i),
                                                           [(0, (160, 140, 120)), (2, (236, 226, 210))]))
frame("upgrade_food", "scsj_item_t.png")(lambda: st.layered(54, 36, lambda w, h, i: st.rounded_mask(w, h, 10, i),
                                                           [(0, st.OUTLINE), (2, (255, 214, 120))]))
frame("upgrade_food", "scsj_upgradeStar.png")(lambda: st.star(34))
frame("upgrade_food", "resetBtn.png")(lambda: up.pill(230, 84, st.ORANGE))
frame("upgrade_food", "scsj_cash.png")(lambda: st.gem(40))
frame("upgrade_food", "okBtn.png")(lambda: up.pill(230, 84, st.GREEN))
per_language("upgrade_food", "material_upgrade_%d.png")(lambda l: kit.title_text("material_upgrade_%d.png", l))
per_language("upgrade_food", "reset_%d.png")(lambda l: kit.button_text("reset_%d.png", l, 24, 110, 32))
per_language("upgrade_food", "ok_%d.png")(lambda l: kit.button_text("ok_%d.png", l, 34, 160, 52))

# ---------------------------------------------------------------- 46 hints_box

frame("hints_box", "TopUpHintsBox.png")(lambda: up.popup(540, 320))
frame("hints_box", "hintsImg.png")(lambda: up.coin_pile(5, 170))


@frame("hints_box", "hintsImg_power.png")
def hints_power():
    img = st.blank(170, 170)
    st.paste_center(img, st.bolt(120), 85, 85)
    return img


frame("hints_box", "hintsNoBtn.png")(lambda: up.pill(220, 74, st.RED))
frame("hints_box", "hintsYesBtn.png")(lambda: up.pill(220, 74, st.GREEN))
per_language("hints_box", "no_thanks_%d.png")(lambda l: kit.button_text("no_thanks_%d.png", l, 28, 180, 46))
per_language("hints_box", "enter_shop_%d.png")(lambda l: kit.button_text("enter_shop_%d.png", l, 28, 180, 46))

# ---------------------------------------------------------------- 47 checked: the level panel

frame("checked", "checkedBox.png")(lambda: level_panel())


# The panel is centred at y 711 with its title line at 1080..1085: the
# ribbon that carries the title is drawn with its face centred at 1083,
# reaching a little above the panel's cream card.
PANEL_TOP_MARGIN = 30


def level_panel():
    w, h, m = 600, 790, PANEL_TOP_MARGIN
    img = st.blank(w, h + 2 * m)
    img.alpha_composite(up.popup(w, h, "cream"), (0, m))
    rib = st.ribbon(520, 100, st.RED)
    img.alpha_composite(rib, (40, m - 21))
    return img


# "Level" before the level number on the panel: the number is a label in
# fonts/BRLNSDB.TTF (Comfortaa Bold) at 55 units, white with a (147, 30, 9)
# copy 2 units right and 2 down as its shadow, centred at y 1085 and the
# word's picture centred at y 1080. The word is drawn the same way, in the
# same face where the language is written in Latin letters, on a canvas of
# the label's line box (ascent over descent of the face at 55) grown by 10
# at the bottom, so that at its own centre its baseline meets the label's.
# Where words are spaced a word space trails it (the pair is placed with no
# gap between).
LEVEL_NUMBER_SIZE = 55
LEVEL_SHADOW = (147, 30, 9)


def panel_level_word(lang):
    from PIL import ImageDraw as _Draw
    from common import text as tx
    latin = tx.font(0, LEVEL_NUMBER_SIZE)
    ascent, descent = latin.getmetrics()
    face = latin if lang == 0 else tx.font(lang, 44)
    word = kit.words("play_level_%d.png", lang)
    kw = {"language": tx._lang_tag(lang)} if tx._RAQM else {}
    advance = face.getlength(word, **kw)
    space = latin.getlength(" ") if lang in (0, 22) else 4
    left = max(0, -face.getbbox(word, anchor="ls", **kw)[0])
    w = int(left + advance + 2 + space + 1)
    h = ascent + descent + 10
    img = st.blank(w, h)
    d = _Draw.Draw(img)
    d.text((left + 2, ascent + 2), word, font=face, fill=LEVEL_SHADOW + (255,), anchor="ls", **kw)
    d.text((left, ascent), word, font=face, fill=(255, 255, 255, 255), anchor="ls", **kw)
    return img


frame("checked", "checkedSmallStarB.png")(lambda: st.star(30, empty=True))
frame("checked", "checkedSmallStarT.png")(lambda: st.star(30))
frame(["checked", "closing"], "checkedStarB.png")(lambda: st.star(110, empty=True))
frame(["checked", "closing"], "checkedStarT.png")(lambda: st.star(110))
frame("checked", "arrowsBtn_1.png")(lambda: st.arrow(50, 60))
frame("checked", "checkedToggle_1.png")(lambda: st.button(140, 130, st.GOLD, radius=22))
frame("checked", "checkedToggle_2.png")(lambda: st.button(140, 130, st.CREAM_DARK, radius=22))
frame("checked", "checkedToggle_3.png")(lambda: st.greyscale(st.button(140, 130, st.CREAM_DARK, radius=22)))
frame("checked", "checkedLock.png")(lambda: st.lock(54))
frames("checked", "checkedTarget_%d.png", [1, 2, 3])(lambda s: [st.coin, st.heart, st.person][s - 1](58))
frames("checked", "checkedNumB_%d.png", [1, 2, 3])(lambda s: kit.number(str(s), 30, (240, 226, 200), 3, (110, 80, 60)))
frames("checked", "checkedNumT_%d.png", [1, 2, 3])(lambda s: kit.number(str(s), 30))
frame("checked", "checkedTargetBox.png")(lambda: up.card(148, 120, "cream", 16))
frame("checked", "gaal_coin.png")(lambda: st.coin(32))
frame("checked", "gaal_heart.png")(lambda: st.heart(32))
frame("checked", "gaal_people.png")(lambda: st.person(32))
frame("checked", "checkedPlayBtn.png")(lambda: up.pill(300, 96, st.GREEN))
frame("checked", "checked_power.png")(lambda: st.bolt(42))
frame("checked", "checked_3.png")(lambda: kit.number("3", 36))
frame("checked", "closing_sd.png")(lambda: st.bolt(56))
per_language("checked", "play_level_%d.png")(panel_level_word)
per_language("checked", "all_the_dishes_in_the_level_%d.png")(
    lambda l: kit.ink_text("all_the_dishes_in_the_level_%d.png", l, 28, 440, 44))


@per_language("checked", "sushi_train_%d.png")
def sushi_train(lang):
    # A flat tag on the corner between the third stage's button and its goals,
    # narrow and low enough to leave both uncovered.
    rib = st.ribbon(112, 22, st.INDIGO)
    t = kit.button_text("sushi_train_%d.png", lang, 16, 92, 18)
    return st.paste_center(rib, t, rib.width / 2, rib.height * 0.5)


per_language("checked", "checked_goal_%d.png")(lambda l: kit.ink_text("checked_goal_%d.png", l, 22, 80, 30))
per_language("checked", "checked_play_%d.png")(lambda l: kit.button_text("checked_play_%d.png", l, 40, 120, 60))

# ---------------------------------------------------------------- 48 guide


@frame("guide", "guide_Emma.png")
def guide_emma():
    """Emma, the bar's friendly head waitress, in an indigo kimono with a red obi."""
    w, h = 220, 300
    def paint(d, s):
        W, H = w * s, h * s
        o = st.rgba(st.OUTLINE)
        # body
        d.rounded_rectangle([W * 0.14, H * 0.5, W * 0.86, H * 1.1], radius=W * 0.25, fill=o)
        d.rounded_rectangle([W * 0.17, H * 0.52, W * 0.83, H * 1.1], radius=W * 0.23, fill=st.rgba(st.INDIGO))
        d.polygon([(W * 0.38, H * 0.52), (W * 0.62, H * 0.52), (W * 0.5, H * 0.7)], fill=st.rgba(st.WHITE))
        d.rectangle([W * 0.17, H * 0.72, W * 0.83, H * 0.82], fill=st.rgba(st.RED))
        d.rectangle([W * 0.17, H * 0.75, W * 0.83, H * 0.77], fill=st.rgba(st.GOLD))
        # hair back
        d.ellipse([W * 0.16, H * 0.06, W * 0.84, H * 0.58], fill=o)
        d.ellipse([W * 0.19, H * 0.09, W * 0.81, H * 0.55], fill=st.rgba((60, 36, 30)))
        d.ellipse([W * 0.34, 0, W * 0.66, H * 0.16], fill=o)
        d.ellipse([W * 0.37, H * 0.01, W * 0.63, H * 0.14], fill=st.rgba((60, 36, 30)))
        # face
        d.ellipse([W * 0.25, H * 0.17, W * 0.75, H * 0.55], fill=o)
        d.ellipse([W * 0.27, H * 0.19, W * 0.73, H * 0.53], fill=st.rgba((255, 224, 196)))
        d.chord([W * 0.25, H * 0.12, W * 0.75, H * 0.38], 180, 360, fill=st.rgba((60, 36, 30)))
        for x in (0.4, 0.6):
            d.ellipse([W * (x - 0.035), H * 0.35, W * (x + 0.035), H * 0.41], fill=o)
        d.arc([W * 0.43, H * 0.4, W * 0.57, H * 0.48], 20, 160, fill=o, width=3 * s)
        for x in (0.33, 0.67):
            d.ellipse([W * (x - 0.05), H * 0.42, W * (x + 0.05), H * 0.46], fill=(250, 150, 150, 200))
        # hair pin flower
        d.ellipse([W * 0.62, H * 0.08, W * 0.76, H * 0.18], fill=st.rgba(st.PINK))
        # waving hand
        d.ellipse([W * 0.78, H * 0.5, W * 0.96, H * 0.64], fill=o)
        d.ellipse([W * 0.8, H * 0.52, W * 0.94, H * 0.62], fill=st.rgba((255, 224, 196)))
    return st.vector(w, h, paint)


@frame("guide", "guide_b_box.png")
def guide_big_box():
    return speech_box(600, 220)


@frame("guide", "guide_s_box.png")
def guide_small_box():
    return speech_box(440, 200)


def speech_box(w, h):
    img = up.card(w, h - 24, "cream", 26)
    out = st.blank(w, h)
    out.alpha_composite(img, (0, 0))
    tail = st.layered(50, 30, lambda ww, hh, i: st.polygon_mask(ww, hh, [(i * 2, 0), (ww - i * 2, 0), (ww * 0.8, hh - i)]),
                      [(0, st.shade(st.CREAM_DARK, 0.75)), (3, st.CREAM)])
    out.alpha_composite(tail, (int(w * 0.72), h - 32))
    return out

# ---------------------------------------------------------------- 49 level_free, 61 estimate, 67 reward

frame("level_free", "free_box.png")(lambda: up.popup(500, 320))
frame("level_free", "free_claim_btn.png")(lambda: up.pill(220, 80, st.GREEN))
frame("level_free", "free_cash.png")(lambda: st.gem(64))
frame("level_free", "free_coin.png")(lambda: st.coin(64))
frame("level_free", "free_power.png")(lambda: st.bolt(64))
per_language("level_free", "no_video_%d.png")(lambda l: kit.ink_text("no_video_%d.png", l, 28, 420, 100))
per_language("level_free", "free_ok_%d.png")(lambda l: kit.button_text("free_ok_%d.png", l, 32, 160, 50))
per_language("level_free", "you_get_a_reward_%d.png")(lambda l: kit.title_text("you_get_a_reward_%d.png", l, 38, 440, 60))
per_language("level_free", "free_claim_%d.png")(lambda l: kit.button_text("free_claim_%d.png", l, 32, 160, 50))
frame("estimate", "estimateBox.png")(lambda: up.popup(500, 270))
frame("estimate", "estimateNoBtn.png")(lambda: up.pill(190, 72, st.RED))
frame("estimate", "estimateOkBtn.png")(lambda: up.pill(190, 72, st.GREEN))
per_language("estimate", "evaluation_%d.png")(lambda l: kit.ink_text("evaluation_%d.png", l, 30, 420, 90))
per_language("estimate", "estimate_no_thanks_%d.png")(lambda l: kit.button_text("estimate_no_thanks_%d.png", l, 28, 150, 44))
per_language("estimate", "estimate_to_evaluate_%d.png")(lambda l: kit.button_text("estimate_to_evaluate_%d.png", l, 28, 150, 44))
per_language("reward", "djggts_%d.png")(lambda l: kit.ink_text("djggts_%d.png", l, 30, 440, 100))
per_language("reward", "djgg_no_%d.png")(lambda l: kit.button_text("djgg_no_%d.png", l, 30, 150, 48))
per_language("reward", "djgg_ok_%d.png")(lambda l: kit.button_text("djgg_ok_%d.png", l, 30, 150, 48))
