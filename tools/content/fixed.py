"""Fixed game tables, written out as content/tables/*.inc like the generated
ones, so that every table the game reads is compiled in the same way.

These are design values, copied as they stand, with two mends so that every
achievement can be completed: achievements 41 and 42 count the two highest
guest kinds that come to the counter (6 and 7) instead of kinds 9 and 10,
which never arrive, and the discovery targets are capped at the number of
entries there are to discover.
"""

# ------------------------------------------------------------------ kitchenware upgrades
# Kitchenware number -> (maximum level, requirement at L = 0..7,
# price {cash, coins} at L = 0..7, effects at levels 1, 2, ...).
KITCHENWARE = {
    1: (7, [0, 3, 4, 25, 50, 150, 200, 0],
        [(0, 0), (5, 5000), (15, 10000), (30, 30000), (60, 120000), (180, 400000),
         (540, 1000000), (0, 0)],
        [10, 15, 20, 30, 40, 50, 60, 70, 0]),
    2: (7, [5, 7, 9, 28, 60, 165, 250, 0],
        [(5, 6000), (10, 9000), (20, 18000), (40, 54000), (70, 210000), (210, 600000),
         (630, 2000000), (0, 0)],
        [15, 20, 25, 35, 45, 55, 65, 75, 0]),
    3: (7, [9, 11, 13, 31, 70, 180, 300, 0],
        [(10, 8000), (15, 12000), (30, 24000), (50, 72000), (80, 280000), (240, 800000),
         (720, 3000000), (0, 0)],
        [20, 25, 30, 40, 50, 60, 70, 80, 0]),
    4: (8, [4, 7, 13, 25, 170, 200, 300, 350],
        [(20, 30000), (40, 60000), (80, 180000), (200, 720000), (500, 1500000),
         (800, 2500000), (2000, 8000000), (5000, 11000000)],
        [5, 10, 20, 30, 40, 50, 60, 70, 80]),
    5: (3, [6, 8, 11, 0, 0, 0, 0, 0],
        [(20, 30000), (35, 60000), (50, 150000)],
        [2, 3, 4, 5]),
    6: (3, [0, 7, 16, 0, 0, 0, 0, 0],
        [(0, 0), (25, 30000), (50, 90000)],
        [1, 2, 4, 6]),
    7: (4, [0, 6, 9, 60, 0, 0, 0, 0],
        [(0, 0), (30, 50000), (60, 100000), (120, 300000)],
        [3, 2, 1, 0.5, 0.2]),
    8: (3, [0, 15, 20, 0, 0, 0, 0, 0],
        [(0, 0), (30, 50000), (60, 100000)],
        [3, 2, 1, 0.5]),
    9: (4, [0, 6, 9, 0, 0, 0, 0, 0],
        [(0, 0), (30, 50000), (60, 100000), (120, 300000)],
        [7, 5, 3, 2, 1]),
    10: (4, [0, 60, 65, 190, 0, 0, 0, 0],
         [(0, 0), (30, 50000), (60, 100000), (180, 700000)],
         [3, 2, 1, 0.5, 0.2]),
    11: (4, [0, 70, 75, 210, 0, 0, 0, 0],
         [(0, 0), (30, 50000), (60, 100000), (170, 600000)],
         [3, 2, 1, 0.5, 0.2]),
    12: (4, [0, 85, 90, 220, 0, 0, 0, 0],
         [(0, 0), (30, 30000), (60, 100000), (190, 750000)],
         [3, 2, 1, 0.5, 0.2]),
    13: (4, [0, 150, 165, 180, 0, 0, 0, 0],
         [(0, 0), (40, 100000), (80, 300000), (160, 500000)],
         [3, 2, 1, 0.5, 0.2]),
}
EFFECT_COLUMNS = 9

# ------------------------------------------------------------------ guests, chapters, sign-in
# {first level of the band, number of guest kinds}; the last band runs on.
GUEST_KIND_BANDS = [(1, 2), (11, 3), (21, 4), (31, 5), (41, 6), (51, 7)]

CHAPTER_LOCKS = [
    (30, 200), (45, 350), (60, 500), (75, 620), (90, 750), (105, 890), (120, 1040),
    (135, 1200), (150, 1300), (165, 1450), (180, 1600), (195, 1720), (210, 1850),
    (225, 2000), (240, 2130), (255, 2270), (270, 2400), (285, 2500), (300, 2650),
    (315, 2780), (330, 2900), (345, 3050), (360, 3200), (375, 3300), (390, 3450),
    (405, 3600), (420, 3700), (435, 3850), (450, 4000), (465, 4100), (480, 4250),
    (495, 4400), (510, 4500), (525, 4650), (540, 4800), (555, 4900), (570, 5000),
    (585, 5110), (600, 5230), (615, 5360), (630, 5510), (645, 5670),
]

SIGN_IN_AWARDS = [2] * 6 + [10] + [3] * 6 + [15] + [4] * 6 + [20] + [5] * 6 + [25] + [6] * 3
SIGN_IN_LAST_DAY_AWARD = 35
# January..December: 2 = 31 days, 1 = 30 days, 0 = February.
MONTH_CODES = [2, 0, 2, 1, 2, 1, 2, 2, 1, 2, 1, 2]

# ------------------------------------------------------------------ encyclopedia
# Available entries: id -> (stars, coinBonus, heartBonus, weight); all are found
# from stage 2 to stage 999.
ENCYCLOPEDIA_AVAILABLE = {
    101: (3, 65, 7, 3), 102: (4, 60, 9, 3), 103: (3, 55, 9, 3), 104: (2, 50, 7, 8),
    105: (4, 60, 10, 4), 107: (4, 65, 5, 6), 108: (3, 55, 9, 6), 109: (1, 15, 8, 5),
    110: (4, 50, 12, 2), 118: (1, 35, 5, 5), 119: (3, 45, 8, 3), 120: (4, 55, 15, 2),
    201: (3, 150, 8, 4), 202: (4, 150, 8, 4), 204: (2, 35, 5, 8),
    301: (3, 50, 5, 6), 302: (4, 80, 8, 2), 303: (4, 70, 7, 3), 304: (4, 60, 9, 2),
    305: (5, 100, 10, 1),
}
ENCYCLOPEDIA_IDS = list(range(101, 124)) + list(range(201, 210)) + list(range(301, 310))
ENCYCLOPEDIA_FIRST_STAGE = 2
ENCYCLOPEDIA_LAST_STAGE = 999

# ------------------------------------------------------------------ achievements
# id -> (grade, target, cash, coins)
ACHIEVEMENTS = {
    1: (1, 1, 1, 50), 2: (1, 3, 1, 100), 3: (1, 15, 1, 200), 4: (2, 30, 3, 300),
    5: (2, 50, 5, 1000), 6: (3, 65, 8, 1500), 7: (4, 85, 12, 8000), 8: (5, 100, 20, 10000),
    9: (6, 130, 30, 15000), 10: (7, 165, 40, 20000),
    11: (1, 1, 1, 10), 12: (2, 800, 2, 200), 54: (2, 900, 3, 1000), 13: (3, 5000, 5, 500),
    14: (4, 30000, 10, 1000), 15: (6, 50000, 12, 5000), 16: (7, 100000, 20, 10000),
    63: (1, 30000, 1, 100), 64: (3, 300000, 1, 300), 17: (2, 10000, 2, 500),
    18: (3, 50000, 3, 500), 19: (4, 200000, 5, 2000), 20: (5, 500000, 8, 10000),
    21: (6, 2000000, 12, 15000), 22: (7, 8000000, 15, 30000),
    23: (1, 18, 1, 200), 24: (2, 36, 1, 500), 25: (3, 72, 2, 1200), 26: (4, 180, 5, 3000),
    27: (5, 360, 8, 5000), 28: (6, 900, 12, 10000), 29: (7, 1440, 20, 20000),
    30: (3, 50, 2, 1000), 31: (4, 100, 5, 5000), 32: (5, 300, 12, 10000),
    33: (6, 1500, 25, 20000), 34: (7, 5000, 45, 50000),
    36: (1, 600, 4, 1000), 35: (1, 300, 2, 800), 39: (4, 1000, 10, 5000),
    38: (3, 800, 10, 5000), 37: (2, 800, 8, 3000), 40: (5, 1500, 15, 10000),
    41: (6, 1500, 15, 10000), 42: (7, 1000, 18, 20000),
    43: (1, 50, 1, 200), 44: (1, 300, 3, 1500), 45: (1, 500, 6, 3000), 46: (2, 1000, 12, 6000),
    47: (2, 600, 8, 5000), 48: (2, 1200, 12, 8000), 60: (2, 1000, 3, 200),
    65: (5, 2000, 3, 300), 55: (1, 300, 1, 100), 56: (1, 500, 3, 300), 57: (2, 500, 3, 300),
    58: (1, 1, 1, 50), 59: (2, 1000, 3, 200), 62: (3, 500, 2, 200),
    49: (3, 800, 8, 1000), 50: (3, 800, 8, 1000), 51: (4, 1600, 10, 1500),
    52: (4, 1600, 8, 1000),
    53: (1, 10, 1, 800), 72: (4, 15, 5, 1000), 73: (5, 30, 10, 5000), 74: (6, 60, 15, 8000),
    75: (7, 120, 20, 15000), 76: (7, 150, 30, 30000),
    80: (6, 300, 20, 25000), 61: (2, 1000, 1, 200), 66: (5, 500, 3, 300),
    67: (5, 50000, 1, 100), 81: (5, 100000, 2, 1000), 68: (5, 500000, 2, 200),
    69: (2, 500, 2, 1000), 70: (3, 1000, 5, 5000), 71: (4, 10000, 8, 8000),
    98: (5, 1000, 1, 500), 99: (6, 5000, 2, 1000), 100: (7, 25000, 8, 5000),
    82: (6, 1000000, 10, 10000), 83: (7, 15000, 15, 15000),
    101: (5, 10, 1, 1000), 102: (6, 50, 5, 5000), 103: (7, 100, 10, 10000),
    104: (7, 200, 10, 10000),
    77: (5, 1, 1, 3000), 78: (6, 1, 3, 5000), 79: (7, 1, 5, 15000),
    84: (5, 1, 1, 1000), 85: (6, 1, 3, 2000), 86: (7, 1, 5, 3000),
    90: (5, 1, 3, 3000), 91: (6, 1, 5, 5000), 92: (5, 1, 3, 3000), 93: (6, 1, 5, 5000),
    94: (5, 1, 3, 3000), 95: (6, 1, 5, 5000), 96: (5, 1, 3, 3000), 97: (6, 1, 5, 5000),
    87: (5, 10, 2, 1000), 88: (5, 10, 2, 1000), 89: (6, 10, 3, 3000),
}
# The discovery achievements can ask for no more finds than there are entries
# to discover (the design's 50, 100 and 200 for 102..104 could never be met).
for _i in (101, 102, 103, 104):
    _g, _t, _c, _m = ACHIEVEMENTS[_i]
    ACHIEVEMENTS[_i] = (_g, min(_t, len(ENCYCLOPEDIA_AVAILABLE)), _c, _m)

# What feeds each achievement: {feed, key, achievement id}. Feeds are the
# counting operations; the key narrows a feed (0: any event; a dish id, a dish
# kind, a guest kind (1..7 come to the counter), or a kitchenware number and
# the level it reaches as
# number * 100 + level). Rows are in the order of the design list.
FEED_STUDY, FEED_PEOPLE_SERVE, FEED_COIN_USE, FEED_STAR_USE, FEED_CASH_USE = 1, 2, 3, 4, 5
FEED_GUEST_KIND, FEED_FINISH_DISH, FEED_FINISH_KIND, FEED_LEVEL, FEED_STAR = 6, 7, 8, 9, 10
FEED_PEOPLE_LOSE, FEED_ERR_FOOD, FEED_CAT_COIN, FEED_TIP, FEED_DRINK = 11, 12, 13, 14, 15
FEED_HEART, FEED_COIN_ADD, FEED_CASH_ADD, FEED_ENCYCLOPEDIA = 16, 17, 18, 19
FEED_KITCHENWARE, FEED_SHIFT_SPECIAL, FEED_SNACK_REFILL = 20, 21, 22

ACHIEVEMENT_FEEDS = (
    [(FEED_STUDY, 0, i) for i in range(1, 11)]
    + [(FEED_PEOPLE_SERVE, 0, i) for i in (11, 12, 54, 13, 14, 15, 16)]
    + [(FEED_COIN_USE, 0, i) for i in (63, 64, 17, 18, 19, 20, 21, 22)]
    + [(FEED_STAR_USE, 0, i) for i in range(23, 30)]
    + [(FEED_CASH_USE, 0, i) for i in range(30, 35)]
    + [(FEED_GUEST_KIND, 1, 36), (FEED_GUEST_KIND, 2, 35), (FEED_GUEST_KIND, 3, 39),
       (FEED_GUEST_KIND, 4, 38), (FEED_GUEST_KIND, 5, 37), (FEED_GUEST_KIND, 6, 40),
       (FEED_GUEST_KIND, 7, 40), (FEED_GUEST_KIND, 6, 41), (FEED_GUEST_KIND, 7, 42)]
    + [(FEED_FINISH_DISH, 1001, 43), (FEED_FINISH_DISH, 1001, 44),
       (FEED_FINISH_DISH, 1012, 45), (FEED_FINISH_DISH, 1012, 46)]
    + [(FEED_FINISH_DISH, d, i) for d in (1080, 1086) for i in (47, 48, 60, 65)]
    + [(FEED_FINISH_DISH, 1004, 55), (FEED_FINISH_DISH, 1011, 56),
       (FEED_FINISH_DISH, 1013, 57), (FEED_FINISH_DISH, 1043, 58),
       (FEED_FINISH_DISH, 1038, 59), (FEED_FINISH_DISH, 1039, 59)]
    + [(FEED_FINISH_DISH, d, 62) for d in (1062, 1063, 1065, 1068, 1070, 1073, 1075, 1076)]
    + [(FEED_FINISH_KIND, 1, 49), (FEED_FINISH_KIND, 2, 50), (FEED_FINISH_KIND, 3, 51),
       (FEED_FINISH_KIND, 8, 52)]
    + [(FEED_LEVEL, 0, i) for i in (53, 72, 73, 74, 75, 76)]
    + [(FEED_STAR, 0, 80), (FEED_PEOPLE_LOSE, 0, 61), (FEED_ERR_FOOD, 0, 66),
       (FEED_CAT_COIN, 0, 67), (FEED_TIP, 0, 81), (FEED_TIP, 0, 68)]
    + [(FEED_DRINK, 0, i) for i in (69, 70, 71)]
    + [(FEED_HEART, 0, i) for i in (98, 99, 100)]
    + [(FEED_COIN_ADD, 0, 82), (FEED_CASH_ADD, 0, 83)]
    + [(FEED_ENCYCLOPEDIA, 0, i) for i in (101, 102, 103, 104)]
    + [(FEED_KITCHENWARE, 401, 77), (FEED_KITCHENWARE, 402, 78), (FEED_KITCHENWARE, 403, 79),
       (FEED_KITCHENWARE, 501, 84), (FEED_KITCHENWARE, 502, 85), (FEED_KITCHENWARE, 503, 86),
       (FEED_KITCHENWARE, 602, 90), (FEED_KITCHENWARE, 603, 91),
       (FEED_KITCHENWARE, 702, 92), (FEED_KITCHENWARE, 703, 93),
       (FEED_KITCHENWARE, 802, 94), (FEED_KITCHENWARE, 803, 95),
       (FEED_KITCHENWARE, 1202, 96), (FEED_KITCHENWARE, 1203, 97)]
    + [(FEED_SHIFT_SPECIAL, 0, 87), (FEED_SHIFT_SPECIAL, 0, 88), (FEED_SNACK_REFILL, 0, 89)]
)

# ------------------------------------------------------------------ shop and free rewards
# {page kind (1 coins, 2 energy), slot, x, y, price in cash, amount, corner percentage}
SHOP_PACKS = [
    (1, 2, 320, 805, 60, 6000, 0),
    (1, 3, 510, 805, 300, 30000, 0),
    (1, 4, 130, 539, 600, 60000, 0),
    (1, 5, 320, 539, 1000, 113700, 12),
    (1, 6, 510, 539, 2000, 250000, 20),
    (2, 2, 320, 805, 10, 3, 0),
    (2, 3, 510, 805, 20, 6, 0),
    (2, 4, 130, 539, 25, 15, 50),
]

# Free-reward draws: kind -> amounts by index; an amount of 1 is one cash.
FREE_REWARDS = {
    1: [150, 150, 150, 200, 200, 200, 300, 1],
    2: [100, 100, 100, 150, 150, 150, 200, 200, 300, 1],
}


def write_all(write_inc, ffmt):
    gen = "Fixed design values, written by tools/content/fixed.py; do not edit by hand."
    write_inc("kitchenware_levels.inc", [
        "Kitchenware upgrade levels: one row per kitchenware 1..13,",
        "{number, maximum level, requirement (maxLevel reached) at level 0..7}.", gen],
        [[n, KITCHENWARE[n][0]] + KITCHENWARE[n][1] for n in range(1, 14)])
    rows = []
    for n in range(1, 14):
        prices = list(KITCHENWARE[n][2]) + [(0, 0)] * (8 - len(KITCHENWARE[n][2]))
        rows.append([c for pair in prices for c in pair])
    write_inc("kitchenware_prices.inc", [
        "Kitchenware upgrade prices (floats): one row per kitchenware 1..13,",
        "{cash, coins} to go from level L to L + 1 for L = 0..7.", gen], rows, ffmt)
    rows = []
    for n in range(1, 14):
        eff = KITCHENWARE[n][3]
        rows.append(list(eff) + [0] * (EFFECT_COLUMNS - len(eff)))
    write_inc("kitchenware_effects.inc", [
        "Kitchenware effects (floats): one row per kitchenware 1..13, the effect",
        "at levels 1..9 (level 0 has no effect); places beyond the list are 0.", gen],
        rows, ffmt)
    write_inc("kitchenware_effect_counts.inc", [
        "Number of listed effect values per kitchenware 1..13, {number, count}.", gen],
        [[n, len(KITCHENWARE[n][3])] for n in range(1, 14)])
    write_inc("guest_kind_bands.inc", [
        "Guest-kind bands: {first level, number of guest kinds}; a level uses the",
        "last band whose first level it has reached (none below level 1).", gen],
        GUEST_KIND_BANDS)
    write_inc("chapter_locks.inc", [
        "Chapter locks: entry i serves the lock at level 31 + 15 * i,",
        "{levels to finish, stars needed}.", gen], CHAPTER_LOCKS)
    write_inc("sign_in_awards.inc", [
        "Daily sign-in: {box 1..31, cash}; the box of the month's last day pays",
        "kSignInLastDayAward instead.", gen],
        [[i + 1, v] for i, v in enumerate(SIGN_IN_AWARDS)])
    write_inc("sign_in_month_codes.inc", [
        "Month codes January..December: {month, code}; 2 = 31 days, 1 = 30 days,",
        "0 = February.", gen], [[i + 1, v] for i, v in enumerate(MONTH_CODES)])
    rows = []
    for i in ENCYCLOPEDIA_IDS:
        if i in ENCYCLOPEDIA_AVAILABLE:
            s, c, h, w = ENCYCLOPEDIA_AVAILABLE[i]
            rows.append([i, 1, s, c, h, ENCYCLOPEDIA_FIRST_STAGE, ENCYCLOPEDIA_LAST_STAGE, w])
        else:
            rows.append([i, 0, 0, 0, 0, 0, 0, 0])
    write_inc("encyclopedia_catalogue.inc", [
        "Encyclopedia catalogue: {id, available, stars, coinBonus, heartBonus,",
        "firstStage, lastStage, weight}; dishes 101..123, ingredients 201..209,",
        "tools 301..309; the fields of unavailable entries are not used (0).", gen], rows)
    write_inc("achievement_list.inc", [
        "Achievements in id order: {id, grade, target, cash reward, coin reward}.", gen],
        [[i] + list(ACHIEVEMENTS[i]) for i in range(1, 105)])
    write_inc("achievement_feeds.inc", [
        "What counts toward each achievement: {feed, key, achievement id}.",
        "Feeds: 1 study, 2 people served, 3 coins used, 4 stars used, 5 cash used,",
        "6 guest served by guest kind (key), 7 dish served by dish id (key),",
        "8 dish served by dish kind (key), 9 level (replace), 10 stars of levels",
        "1..100 (replace), 11 people lost, 12 wasted dish, 13 lucky-cat coins,",
        "14 tips, 15 drinks served, 16 hearts, 17 coins gained, 18 cash gained,",
        "19 encyclopedia discovery, 20 kitchenware upgrade (key = number * 100 +",
        "level reached), 21 shift specials, 22 snack refill.", gen],
        ACHIEVEMENT_FEEDS)
    write_inc("shop_packs.inc", [
        "Shop packs: {page kind (1 coins, 2 energy), slot, x, y, price in cash,",
        "amount, corner percentage (0: no corner label)}.", gen], SHOP_PACKS)
    write_inc("free_rewards.inc", [
        "Free-reward draws: {kind, index, amount}; an amount of 1 is one cash.", gen],
        [[k, i, v] for k in sorted(FREE_REWARDS) for i, v in enumerate(FREE_REWARDS[k])])
