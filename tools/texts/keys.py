"""Inventory of every text key the game looks up in "language_.json".

Each family is a printf-style key format, the numbers the game passes for it,
the printf fields its text must carry (in order, the same in every language)
and the widest the text may be on its label (in Latin-letter units, see
lang.display_width; None where the label wraps freely).

The generator checks the texts against this inventory and writes it to
tools/texts/text_keys.json, which the C++ tests read.
"""

ENCYCLOPEDIA_IDS = list(range(101, 124)) + list(range(201, 210)) + list(range(301, 310))
INGREDIENT_IDS = list(range(101, 238))
DISH_IDS = list(range(1001, 1391))
ACHIEVEMENT_IDS = list(range(1, 105))

# Kitchenware whose name is one text per level ("cfsj_name_%d_%d" with the
# number and max(level, 1)), with their top levels: the three drink stations
# and the snack shelf.
LEVEL_NAMED_WARES = {1: 7, 2: 7, 3: 7, 5: 3}
# The others are named "cfsj_name_X_X" (a "Lv.%d" prefix) + "cfsj_name_%d_0".
PREFIX_NAMED_WARES = [4, 6, 7, 8, 9, 10, 11, 12, 13]

CHAPTER_COUNT = 42   # 630 levels in chapters of 15
TIP_COUNT = 12


def F(fmt, args=None, fields="", max_width=None, used_by=""):
    return {"format": fmt, "args": args, "fields": fields, "maxWidth": max_width, "usedBy": used_by}


FAMILIES = [
    # Encyclopedia (cards, detail card, level intro)
    F("bkfy_name_%d", ENCYCLOPEDIA_IDS, max_width=22, used_by="encyclopedia card and detail card"),
    F("bkfy_content_%d", ENCYCLOPEDIA_IDS, max_width=150, used_by="encyclopedia detail card"),
    F("bkfy_tag_%d", [0, 1, 2], max_width=12, used_by="encyclopedia tabs"),
    F("bkfy_gain", max_width=12, used_by="bonus row of the level intro and the detail card"),
    # Recipe menu, recipe card
    F("cdfy_item_%d", [0, 1, 2], max_width=12, used_by="recipe menu tabs"),
    F("cdfy_type_%d", list(range(1, 13)), max_width=12, used_by="dish kind plate"),
    F("cdfy_ss_%d", DISH_IDS, max_width=38, used_by="dish names"),
    F("cdfy_price", fields="d", max_width=18, used_by="recipe card price line"),
    # Kitchen upgrades
    F("cfsj_name_%d_%d", [(n, g) for n, top in sorted(LEVEL_NAMED_WARES.items())
                          for g in range(1, top + 1)], max_width=20,
      used_by="names of drink stations and snack shelf by level"),
    F("cfsj_name_X_X", fields="d", max_width=6, used_by="level prefix of kitchenware names"),
    F("cfsj_name_%d_0", list(range(1, 14)), max_width=16,
      used_by="kitchenware names (the game asks for those of PREFIX_NAMED_WARES)"),
    F("cfsj_intro_%d", list(range(1, 14)), max_width=44, used_by="kitchenware row description"),
    # Achievements
    F("cjfy_name_%d", ACHIEVEMENT_IDS, max_width=24, used_by="achievement card name"),
    F("cjfy_condition_%d", ACHIEVEMENT_IDS, max_width=80, used_by="achievement card condition"),
    F("cjfy_award", max_width=10, used_by="achievement card reward row"),
    # Shop
    F("czfy_item_%d", [1, 2], max_width=12, used_by="shop tabs"),
    F("czfy_coin_x", fields="d", max_width=18, used_by="coin pack title"),
    F("czfy_power_x", fields="d", max_width=18, used_by="energy pack title"),
    F("qtfy_hintsTop%d", [0, 1, 2], max_width=22, used_by="top-up hint heading"),
    F("qtfy_hintsTop3", max_width=28, used_by="top-up hint line"),
    # Shift screens
    F("qtfy_lost_%d", [1, 2, 3, 4, 5], max_width=84, used_by="tips on a failed stage"),
    F("qtfy_lost", max_width=11, used_by="result: guests lost"),
    F("qtfy_served", max_width=11, used_by="result: guests served"),
    F("qtfy_new_%d", [1, 2, 3], max_width=34, used_by="new-item banner"),
    F("qtfy_refill", max_width=8, used_by="snack refill button"),
    F("ydfy_guide_%d", list(range(1, 23)), max_width=110, used_by="tutorial speech box"),
    # Chapter locks
    F("qtfy_lock_x", fields="dd", max_width=90, used_by="chapter lock pop-up (levels, stars)"),
    F("qtfy_lock_0", max_width=90, used_by="last chapter lock pop-up"),
    # Ingredient upgrades
    F("scfy_title", max_width=44, used_by="ingredient upgrade header"),
    F("scfy_explain", fields="s", max_width=34, used_by="ingredient upgrade row line (with the name)"),
    F("scfy_intro%d", INGREDIENT_IDS, max_width=22, used_by="ingredient names"),
    # Chapter names and loading tips
    F("lock_%d", list(range(1, CHAPTER_COUNT + 1)), max_width=24, used_by="chapter names"),
    F("ts_%d", list(range(1, TIP_COUNT + 1)), max_width=84, used_by="tips"),
]


def expand(family):
    """The concrete keys of a family."""
    fmt, args = family["format"], family["args"]
    if args is None:
        return [fmt]
    out = []
    for a in args:
        out.append(fmt % a if isinstance(a, tuple) else (fmt % a if "%" in fmt else fmt))
    return out


# Pictures that carry words, one per language: the name format and the number
# that replaces "%d" for each language. Most take the language index; the two
# extra-time captions take 1 for the Chinese languages and 0 for the others.
CHINESE_OR_NOT = {"en": 0, "zh-rCN": 1, "ja": 0, "zh-rTW": 1, "th": 0}
CAPTION_INDEX_RULES = {
    "second_10_%d.png": CHINESE_OR_NOT,
    "second_18_%d.png": CHINESE_OR_NOT,
}

CAPTION_FORMATS = [
    # welcome screen
    "cooking_story_%d.png", "tap_to_star_%d.png", "more_game_img_%d.png",
    # shift head-up display, level intro, pause, extra time, phone
    "in_level_%d.png", "time_%d.png", "today_goal_%d.png", "pause_%d.png", "continue_%d.png",
    "not_complete_%d.png", "need_time_%d.png", "second_10_%d.png", "second_18_%d.png",
    "supplies_%d.png", "normal_%d.png", "free_%d.png", "express_%d.png",
    # level result
    "complete_%d.png", "you_lost_%d.png", "closing_level_%d.png", "earnings_%d.png",
    "satisfied_%d.png", "customers_%d.png", "reward_%d.png", "current_balance_%d.png",
    "level_cfsj_img_%d.png", "level_scsj_img_%d.png",
    # level map and side menu
    "level_sign_img_%d.png", "level_mf_img_%d.png", "level_setting_img_%d.png",
    "level_bk_img_%d.png", "level_cj_img_%d.png", "level_cp_img_%d.png",
    # level panel
    "play_level_%d.png", "all_the_dishes_in_the_level_%d.png", "checked_goal_%d.png",
    "checked_play_%d.png", "sushi_train_%d.png",
    # chapter locks
    "level_locked_%d.png", "lock_ok_%d.png", "congratulations_%d.png", "so_easy_%d.png",
    # sign-in, settings
    "signIn_byqdjl_%d.png", "signIn_lxqdjlgd_%d.png", "signIn_ok_%d.png",
    "language_icon_%d.png", "yyszcqts_%d.png", "setting_no_%d.png", "setting_ok_%d.png",
    # recipes, kitchen and ingredient upgrades
    "studyed_banner_str_%d.png", "studyed_ok_%d.png", "sushi_menu_%d.png", "cd_finish_%d.png",
    "upgrade_kitchen_%d.png", "max_%d.png", "level_to_unlock_%d.png", "buy_%d.png",
    "upgrade_%d.png", "material_upgrade_%d.png", "reset_%d.png", "ok_%d.png",
    # collections
    "achievement_%d.png", "chengjiu_complete_%d.png", "chengjiu_claim_%d.png",
    "encyclopedia_%d.png",
    # shop, free rewards, rating
    "recharge_%d.png", "discount_%d.png", "no_thanks_%d.png", "enter_shop_%d.png",
    "djggts_%d.png", "djgg_no_%d.png", "djgg_ok_%d.png", "no_video_%d.png", "free_ok_%d.png",
    "you_get_a_reward_%d.png", "free_claim_%d.png",
    "evaluation_%d.png", "estimate_no_thanks_%d.png", "estimate_to_evaluate_%d.png",
]
