"""Generates the game's content tables into content/tables/*.inc and the dish
facts into content/world.json.

Deterministic: a fixed seed drives every choice, so running it twice gives the
same files. Run with /usr/bin/python3 tools/content/tables.py (or world.py).

How the dishes come about (a constructive plan, each step building on the
previous one):
1. Introduction stage of every dish: the stage index at which it is first
   ordered. Dishes are introduced one per stage, in id order; the dish that
   brings an ingredient into the kitchen is introduced exactly at that
   ingredient's first stage.
2. Kind and station of every dish, spreading each (kind, station) quota over
   the part of the game where the station exists, and giving each
   ingredient-introducing dish a kind that can use its new ingredients.
3. Recipe size of every dish: small dishes first, bigger ones later, and
   the first dishes of every station small.
4. Recipes, built from the ingredients already in the kitchen, preferring
   fresh and little-used ones; every recipe is unique once sorted.
5. Level-stage rows: the newest introduced dish plus recent ones, within
   12 ingredients and 3 stations.
"""

import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import world as W  # noqa: E402
import fixed  # noqa: E402

SEED = 1015
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT_DIR = os.path.join(ROOT, "content", "tables")

LEVELS = 630
STAGES = LEVELS * 3
FIRST_DISH = 1001
LAST_DISH = 1390
DISHES = list(range(FIRST_DISH, LAST_DISH + 1))
RICE = 100
NORI = 103
TOFU_POUCH = 129
ROLL_COATS = {116, 121}

# ------------------------------------------------------------------ fixed facts
FIXED_RECIPES = {
    1001: [100, 101, 301],
    1002: [100, 102, 301],
    1003: [100, 103, 115, 302],
    1004: [100, 101, 101, 301],
    1006: [100, 103, 104, 104, 301],
    1062: [102, 133, 303],
    1063: [134, 134, 303],
    1088: [102, 102, 146, 144, 134, 147, 303],
}
# What the fixed dishes are made of (the rest of their items flavour them).
FIXED_MAINS = {1001: [101], 1002: [102], 1003: [115], 1004: [101], 1006: [104],
               1062: [102], 1063: [134], 1088: [102]}
FIXED_KIND = {1001: 1, 1002: 1, 1003: 4, 1004: 1, 1005: 1, 1006: 1, 1062: 9,
              1063: 9, 1088: 9, 1388: 2, 1389: 11, 1390: 11}
FIXED_STATION = {1005: 301, 1388: 301, 1389: 305, 1390: 305}
FIXED_UNLOCK = {1001: 0, 1002: 1, 1005: 6, 1388: 1867, 1389: 1873, 1390: 1879}
FIXED_INTRO = {1001: 1, 1002: 3, 1003: 6, 1004: 8, 1005: 9, 1006: 11, 1062: 178,
               1063: 181, 1088: 262, 1388: 1868, 1389: 1874, 1390: 1880}
FIXED_ROWS = {1: [1], 2: [1], 3: [2, 1], 6: [3, 2, 1], 7: [3, 2],
              STAGES: [390, 389, 388, 387]}

SIZE_COUNTS = {3: 12, 4: 62, 5: 101, 6: 118, 7: 97}
STATION_COUNTS = {301: 153, 302: 26, 303: 108, 304: 40, 305: 57, 306: 6}
KIND_COUNTS = {1: 106, 2: 24, 3: 16, 4: 14, 5: 6, 6: 12, 8: 42, 9: 153, 10: 1,
               11: 14, 12: 2}
RICE_RECIPES = 239
# (kind, station) quotas; they add up to the kind and station counts above.
COMBO_COUNTS = {
    (1, 301): 106, (2, 301): 24, (3, 301): 16, (5, 301): 6, (10, 301): 1,
    (4, 302): 14, (6, 302): 12, (8, 305): 42, (11, 305): 13,
    (12, 305): 2, (11, 304): 1, (9, 303): 108, (9, 304): 39, (9, 306): 6,
}
for _st, _n in STATION_COUNTS.items():
    assert sum(n for (k, st), n in COMBO_COUNTS.items() if st == _st) == _n
for _k, _n in KIND_COUNTS.items():
    assert sum(n for (k, st), n in COMBO_COUNTS.items() if k == _k) == _n
# Stage from which a station's dishes are introduced (the kitchen grows: the
# pan arrives around level 60, the grill at 70, the knife at 85, the oven at 150).
STATION_FROM_STAGE = {301: 1, 302: 6, 303: 178, 304: 208, 305: 253, 306: 448}

MAX_ROW_INGREDIENTS = 12
MAX_ROW_STATIONS = 3
# New distinct ingredients each dish of the last stage may bring (1390 first).
FINAL_ROW_SHARE = [2, 3, 3, 4]

# ------------------------------------------------------------------ ingredient roles
CAT = {r[0]: r[2] for r in W.INGREDIENTS}
NAME = {r[0]: r[1] for r in W.INGREDIENTS}
NAME[RICE] = "Rice"
F = dict(W.FIRST_STAGE)
SEAFOOD = {"fish", "shellfish", "crustacean", "cephalopod"}

# Items that are cooked before they are eaten: never raw in a cold dish.
COOKED_ONLY = {133, 136, 137, 138, 139, 140, 141, 142, 143, 144, 145, 146, 147,
               153, 154, 155, 158, 161, 162, 165, 169, 173, 174, 183, 187, 188, 189,
               190, 202, 207, 214, 215, 216, 217, 218, 229, 236}
# Of those, the ones a seared-and-sliced tataki plate uses.
TATAKI_EXTRAS = {133, 143, 146, 183, 236}
TATAKI_MEATS = {135, 169, 235}
COLD_MEATS = {135, 235}  # seared beef on rice
BATTERS = {141, 173}  # fried in the pan only
COLD_SAUCES = {110, 114, 127, 148, 150}

MAIN_CATS = {
    1: SEAFOOD | {"egg", "meat", "mushroom"},
    2: {"roe", "shellfish", "crustacean", "fish", "egg", "soy", "vegetable"},
    3: SEAFOOD | {"egg"},
    4: SEAFOOD | {"egg", "vegetable", "pickle", "soy", "meat", "mushroom"},
    5: {"soy"},
    6: SEAFOOD | {"egg", "meat", "vegetable"},
    8: SEAFOOD,
    9: SEAFOOD | {"meat", "egg", "soy", "vegetable", "mushroom"},
    10: {"fish", "roe", "pickle", "seaweed"},
    11: {"fish", "meat"},
    12: {"fish"},
}
GUNKAN_VEG = {185}
GUNKAN_SOY = {164}


# Seasonings and aromatics that flavour a dish but are never what it is made of.
NEVER_MAIN = {133, 175, 126}
PROTEIN_CATS = SEAFOOD | {"meat", "soy", "egg"}
# Raw vegetables a cold dish of each kind may carry besides its main.
COLD_VEG = {
    2: {115, 163, 171, 185},
    8: {115, 123, 131, 163, 171},
    11: {123, 133, 143, 175, 186},
}
ROLL_EGGS = {104}


def can_main(kind, station, item):
    """Whether the item can be what a dish of this kind is made of."""
    cat = CAT[item]
    if cat not in MAIN_CATS[kind] or item in NEVER_MAIN:
        return False
    hot = station in W.HOT_STATIONS
    if item == TOFU_POUCH:
        return kind == 5
    if kind == 5:
        return False
    if item == NORI:
        return False
    if kind == 10 and cat == "seaweed":
        return item == 182
    if kind == 2 and cat == "vegetable":
        return item in GUNKAN_VEG
    if kind == 2 and cat == "soy":
        return item in GUNKAN_SOY
    if kind == 11:
        return cat == "fish" or item in TATAKI_MEATS
    if not hot:
        if cat == "meat":
            return item in COLD_MEATS
        if item in COOKED_ONLY:
            return False
        if cat == "soy" and kind not in (2, 4, 6):
            return False
    return True


def can_extra(kind, station, item):
    """Whether the item can go into a dish of this kind besides its main:
    garnishes, sauces, seasonings, vegetables, never a second protein (a
    dish's proteins are its mains, so its name says what it is made of)."""
    cat = CAT[item]
    hot = station in W.HOT_STATIONS
    if item in BATTERS:
        return station == 303
    if item in (TOFU_POUCH, NORI):
        return False
    if cat in PROTEIN_CATS:
        return kind in (4, 6) and item in ROLL_EGGS
    if hot:
        return item not in (119, 126)  # wasabi and pickled ginger stay cold
    # Cold dishes.
    if kind == 11 and item in TATAKI_EXTRAS:
        return True
    if item in COOKED_ONLY:
        return False
    if cat == "sauce":
        return item in COLD_SAUCES
    if cat == "vegetable":
        return kind in (4, 6) or item in COLD_VEG.get(kind, ())
    if cat == "mushroom":
        return kind in (4, 6)
    if cat == "dairy":
        return kind in (4, 6)
    return True


def required_items(kind):
    if kind in (2, 4, 6, 10):
        return [NORI]
    if kind == 5:
        return [TOFU_POUCH]
    return []


# ------------------------------------------------------------------ step 1: introduction stages

def plan_intro_stages():
    """Introduction stage of every dish and the ingredients each one brings in."""
    intro = dict(FIXED_INTRO)
    brings = {d: [] for d in DISHES}
    for d, recipe in FIXED_RECIPES.items():
        for item in recipe:
            if 101 <= item <= 237 and F[item] == intro[d]:
                brings[d].append(item)
    claimed = {F[i] for d in brings for i in brings[d]}
    by_stage = {}
    for item, stage in F.items():
        by_stage.setdefault(stage, []).append(item)
    free_stages = sorted(s for s in by_stage if s not in claimed)

    anchors = sorted(FIXED_INTRO.items())
    for (da, sa), (db, sb) in zip(anchors, anchors[1:]):
        inside = [s for s in free_stages if sa < s < sb]
        if not inside:
            continue
        slots = list(range(da + 1, db))
        assert len(inside) <= len(slots), (da, db)
        chosen = []
        for s in inside:
            d = da + round((s - sa) / (sb - sa) * (db - da))
            lo = (chosen[-1] + 1) if chosen else da + 1
            d = max(d, lo)
            chosen.append(d)
        # Push back from the upper end if the rounding ran past it.
        for k in range(len(chosen) - 1, -1, -1):
            hi = (chosen[k + 1] - 1) if k + 1 < len(chosen) else db - 1
            chosen[k] = min(chosen[k], hi)
        for d, s in zip(chosen, inside):
            assert d not in intro
            intro[d] = s
            brings[d] = sorted(by_stage[s])
    # Everything else by linear interpolation between the anchors.
    anchors = sorted(intro.items())
    for (da, sa), (db, sb) in zip(anchors, anchors[1:]):
        for d in range(da + 1, db):
            intro[d] = round(sa + (d - da) * (sb - sa) / (db - da))
    for d in DISHES[1:]:
        assert intro[d] > intro[d - 1], d
    return intro, brings


def plan_unlocks(intro):
    unlock = {}
    for d in DISHES:
        cap = min([u for e, u in FIXED_UNLOCK.items() if e >= d] + [intro[d] - 1])
        unlock[d] = cap
    for d, u in FIXED_UNLOCK.items():
        assert unlock[d] == u, (d, unlock[d], u)
    return unlock


# ------------------------------------------------------------------ step 2: kinds and stations

def kind_window_ok(kind, station, stage):
    if stage < STATION_FROM_STAGE[station]:
        return False
    needs = {2: [NORI, 107], 4: [NORI], 6: [NORI, 116], 10: [NORI], 5: [TOFU_POUCH]}
    for item in needs.get(kind, []):
        if F[item] > stage:
            return False
    return True


def can_host(kind, station, new_items, stage):
    if not new_items:
        return True
    if not all(can_main(kind, station, i) or can_extra(kind, station, i) for i in new_items):
        return False
    # A kind that needs particular items must have them by now.
    return kind_window_ok(kind, station, stage)


def plan_kinds(intro, brings):
    left = dict(COMBO_COUNTS)
    combo = {}
    for d in DISHES:
        if d in FIXED_KIND:
            k = FIXED_KIND[d]
            s = FIXED_STATION.get(d) or FIXED_RECIPES[d][-1]
            combo[d] = (k, s)
            left[(k, s)] -= 1
    assert all(v >= 0 for v in left.values())
    # First position (dish id) from which each combo may appear.
    first_dish = {}
    for c in COMBO_COUNTS:
        first_dish[c] = next(d for d in DISHES if kind_window_ok(c[0], c[1], intro[d]))
    # Weighted round robin: every eligible combo earns credit at the rate its
    # remaining quota needs over the places still open to it; the richest wins.
    free = [d for d in DISHES if d not in combo]
    credit = {c: 0.0 for c in COMBO_COUNTS}
    for idx, d in enumerate(free):
        rest = free[idx:]
        rates = {}
        for c, n in left.items():
            if n == 0 or not kind_window_ok(c[0], c[1], intro[d]):
                continue
            places = sum(1 for x in rest if kind_window_ok(c[0], c[1], intro[x]))
            rates[c] = n / places
            if n >= places:
                credit[c] += 1000.0  # must take every place left to it
        total = sum(rates.values())
        for c, r in rates.items():
            credit[c] += r / total
        eligible = list(rates)
        hosts = [c for c in eligible if can_host(c[0], c[1], brings[d], intro[d])]
        assert hosts, d
        c = max(hosts, key=lambda c: (credit[c], -c[0], -c[1]))
        combo[d] = c
        left[c] -= 1
        credit[c] -= 1.0
    assert all(v == 0 for v in left.values()), left
    return combo


def plan_rice(combo):
    """Whether each dish is built on rice: always for sushi kinds, never for
    sashimi and tataki, and for an even spread of the hot dishes."""
    rice = {}
    hot = []
    for d in DISHES:
        k, _ = combo[d]
        if k in W.SUSHI_KINDS:
            rice[d] = True
        elif k in (8, 11):
            rice[d] = False
        else:
            hot.append(d)
    for d in FIXED_RECIPES:
        if d in hot:
            rice[d] = RICE in FIXED_RECIPES[d]
    need = RICE_RECIPES - sum(1 for d in rice if rice[d])
    open_hot = [d for d in hot if d not in FIXED_RECIPES]
    step = len(open_hot) / need
    picks = {open_hot[int(step * j + step / 2)] for j in range(need)}
    for d in open_hot:
        rice[d] = d in picks
    assert sum(rice.values()) == RICE_RECIPES
    return rice


# ------------------------------------------------------------------ step 3: sizes

def min_size(kind, station, has_rice, new_items):
    items = set(new_items) | set(required_items(kind))
    if kind == 6:
        items.add("coat")
    if not any(can_main(kind, station, i) for i in new_items if isinstance(i, int)):
        items.add("main")
    return len(items) + (1 if has_rice else 0) + 1


def plan_sizes(combo, rice, brings, rng):
    size = {d: len(r) for d, r in FIXED_RECIPES.items()}
    left = dict(SIZE_COUNTS)
    for s in size.values():
        left[s] -= 1
    order_in_station = {}
    per_station = {}
    for d in DISHES:
        st = combo[d][1]
        per_station[st] = per_station.get(st, 0) + 1
        order_in_station[d] = per_station[st]
    score = {}
    for d in DISHES:
        if d in size:
            continue
        st = combo[d][1]
        p = (d - FIRST_DISH) / (LAST_DISH - FIRST_DISH)
        q = (order_in_station[d] - 1) / max(1, STATION_COUNTS[st] - 1)
        q = min(1.0, q * 3) if st != 301 else q  # small stations grow up quickly
        score[d] = 0.6 * p + 0.4 * q + rng.uniform(-0.12, 0.12)
    ranked = sorted(score, key=lambda d: score[d])
    pos = 0
    for s in sorted(left):
        for _ in range(left[s]):
            size[ranked[pos]] = s
            pos += 1
    need = {d: min_size(combo[d][0], combo[d][1], rice[d], brings[d]) for d in DISHES}
    # Repair: swap sizes with the nearest dish that can take the smaller size.
    for d in DISHES:
        if d in FIXED_RECIPES or size[d] >= need[d]:
            continue
        cands = [e for e in DISHES if e not in FIXED_RECIPES and size[e] >= need[d]
                 and size[d] >= need[e]]
        e = min(cands, key=lambda e: abs(e - d))
        size[d], size[e] = size[e], size[d]
    for d in DISHES:
        assert size[d] >= need[d], d
    return size


# ------------------------------------------------------------------ step 4: recipes

class RecipeBuilder:
    def __init__(self, intro, combo, rice, size, brings, rng):
        self.intro, self.combo, self.rice, self.size, self.brings = intro, combo, rice, size, brings
        self.rng = rng
        self.uses = {i: 0 for i in F}
        self.seen = set()
        self.recipes = {}
        self.mains = dict(FIXED_MAINS)

    def weight(self, item, stage, prefer):
        age = stage - F[item]
        fresh = math.exp(-age / 250.0)
        w = (1.0 + 3.0 * fresh) / (1.0 + self.uses[item]) ** 1.3
        if prefer and item in prefer:
            w *= 40.0
        return w

    def pick(self, cands, stage, prefer=None):
        cands = sorted(cands)
        weights = [self.weight(i, stage, prefer) for i in cands]
        return self.rng.choices(cands, weights)[0]

    def build(self, d, prefer=None, budget=None):
        """A unique recipe for dish d. With a budget, at most that many distinct
        ingredients may come from outside `prefer`; the rest are taken from it
        or are second portions."""
        kind, station = self.combo[d]
        stage = self.intro[d]
        pool = [i for i in F if F[i] <= stage]
        prefer = set(prefer or ())

        def outside(body):
            return len({i for i in body if 101 <= i <= 237 and i not in prefer})

        def fits(body, item):
            return budget is None or item in prefer or item in body or \
                outside(body) < budget

        for _ in range(400):
            items = []
            if self.rice[d]:
                items.append(RICE)
            items += required_items(kind)
            new = [i for i in self.brings[d] if i not in items]
            mains = [i for i in new if can_main(kind, station, i)]
            extras_new = [i for i in new if i not in mains]
            slots = self.size[d] - 1 - len(items)
            held = [i for i in items if i != RICE and can_main(kind, station, i)]
            if not mains and not held:
                cands = [i for i in pool if can_main(kind, station, i) and i not in items
                         and fits(items, i)]
                mains = [self.pick(cands, stage, prefer)]
            chosen = mains + extras_new
            mains = mains or held
            if kind == 6 and not ROLL_COATS & set(chosen):
                coats = [i for i in ROLL_COATS if F[i] <= stage and fits(items + chosen, i)]
                chosen.append(self.rng.choice(sorted(coats)))
            if len(chosen) > slots:
                raise RuntimeError("dish %d cannot hold %s" % (d, chosen))
            body = list(chosen)
            # A second portion of the main, now and then.
            if len(body) < slots and self.rng.random() < 0.22:
                body.append(mains[0])
            # A second main for platters, rolls and hot dishes.
            if len(body) < slots and kind in (4, 6, 8, 9) and self.rng.random() < 0.35:
                cands = [i for i in pool if can_main(kind, station, i) and i not in body
                         and i not in items and fits(items + body, i)]
                if cands:
                    second = self.pick(cands, stage, prefer)
                    body.append(second)
                    mains = mains + [second]
            while len(body) < slots:
                cands = [i for i in pool if can_extra(kind, station, i) and i not in body
                         and i not in items and fits(items + body, i)]
                if not cands:
                    # Nothing more may be added: a second portion instead.
                    body.append(self.rng.choice(sorted(set(body))))
                    continue
                body.append(self.pick(cands, stage, prefer))
            recipe = items + body + [station]
            key = tuple(sorted(recipe))
            if key in self.seen:
                continue
            # Proteins first: they are what the dish is called after.
            mains = list(dict.fromkeys(mains))
            self.mains[d] = sorted(mains, key=lambda i: CAT[i] not in PROTEIN_CATS)
            return recipe
        raise RuntimeError("no unique recipe for dish %d" % d)

    def build_or_resize(self, d):
        """Builds dish d; when its size leaves no unique recipe (the kitchen is
        still small), trades sizes with the nearest later dish."""
        try:
            return self.build(d)
        except RuntimeError:
            pass
        later = [e for e in DISHES if e > d and e not in FIXED_RECIPES
                 and self.size[e] > self.size[d]
                 and self.combo[e][0] == self.combo[d][0]]
        e = min(later)
        self.size[d], self.size[e] = self.size[e], self.size[d]
        return self.build(d)

    def run(self):
        final_row = [d + 1000 for d in FIXED_ROWS[STAGES]]
        union = set()
        for d in DISHES:
            if d in FIXED_RECIPES:
                recipe = FIXED_RECIPES[d]
            elif d in final_row:
                # The last stage of the game serves these four together, so
                # they share their ingredients: each may bring only its share.
                share = FINAL_ROW_SHARE[final_row.index(d)]
                recipe = self.build(d, prefer=union, budget=share)
            else:
                recipe = self.build_or_resize(d)
            if d in final_row:
                union |= {i for i in recipe if 101 <= i <= 237}
            self.seen.add(tuple(sorted(recipe)))
            for i in set(recipe):
                if i in self.uses:
                    self.uses[i] += 1
            self.recipes[d] = recipe
        return self.recipes


# ------------------------------------------------------------------ step 5: level-stage rows

def row_target(level, stage):
    if level <= 5:
        return 2 + (stage == 3)
    if level <= 30:
        return 3 + (stage == 3)
    return 3 + (stage >= 2) + (stage == 3 and level % 2 == 0)


def plan_rows(intro, recipes, rng):
    order = sorted(DISHES, key=lambda d: intro[d])
    rows = {}
    newest = None
    k = 0
    for s in range(1, STAGES + 1):
        while k < len(order) and intro[order[k]] <= s:
            newest = order[k]
            k += 1
        if s in FIXED_ROWS:
            rows[s] = [n + 1000 for n in FIXED_ROWS[s]]
            continue
        level, stage = (s - 1) // 3 + 1, (s - 1) % 3 + 1
        target = row_target(level, stage)
        row = [newest]
        ings = {i for i in recipes[newest] if 101 <= i <= 237}
        stations = {recipes[newest][-1]}
        # Recent dishes first, with an occasional older favourite.
        window = [d for d in range(newest - 1, max(FIRST_DISH, newest - 14) - 1, -1)]
        rng.shuffle(window)
        window.sort(key=lambda d: (newest - d) + rng.uniform(0, 6))
        if newest - FIRST_DISH > 20 and rng.random() < 0.3:
            window.insert(1, rng.randint(FIRST_DISH, newest - 15))
        for d in window:
            if len(row) >= target:
                break
            r_ings = {i for i in recipes[d] if 101 <= i <= 237}
            if len(ings | r_ings) > MAX_ROW_INGREDIENTS:
                continue
            if len(stations | {recipes[d][-1]}) > MAX_ROW_STATIONS:
                continue
            row.append(d)
            ings |= r_ings
            stations.add(recipes[d][-1])
        rows[s] = sorted(row, reverse=True)
    return rows


# ------------------------------------------------------------------ names of dishes

KIND_WORD = W.KIND_NAME_WORD


def lower_name(item):
    """An ingredient's name inside a dish name."""
    name = NAME[item]
    return name if name.startswith("Pacific") else name[0].lower() + name[1:]


def hot_name(station, mains, rice, recipe):
    what = " and ".join(lower_name(i) for i in mains)
    if station == 303:
        if rice:
            return "%s fried rice" % what
        if 173 in recipe:
            return "%s tempura" % what
        if 141 in recipe:
            return "%s katsu" % what
        if 216 in recipe:
            return "%s teriyaki" % what
        return "pan-fried %s" % what
    if station == 304:
        if rice:
            return "grilled %s rice bowl" % what
        if 216 in recipe or 114 in recipe:
            return "%s teriyaki from the grill" % what
        return "grilled %s" % what
    if rice:
        return "baked %s rice gratin" % what
    if 188 in recipe or 189 in recipe:
        return "%s gratin" % what
    return "baked %s" % what


def dish_facts(d, recipe, combo, intro, unlock, mains):
    kind, station = combo[d]
    items = [i for i in recipe if 101 <= i <= 237]
    extras = []
    for i in items:
        if i not in mains and i not in extras and i not in (NORI, TOFU_POUCH):
            extras.append(i)
    return {
        "id": d,
        "kind": kind,
        "station": station,
        "rice": RICE in recipe,
        "items": sorted(recipe),
        "main": list(mains),
        "extras": extras,
        "doubled": sorted({i for i in items if items.count(i) > 1}),
        "firstStage": intro[d],
        "unlockLevel": unlock[d],
        "menuTab": W.menu_tab(kind, station),
    }


def base_name(f):
    kind, mains = f["kind"], f["main"][:2]
    if kind == 9:
        base = hot_name(f["station"], mains, f["rice"], f["items"])
    elif kind == 5:
        base = "inari"
    else:
        base = "%s %s" % (" and ".join(lower_name(i) for i in mains), KIND_WORD[kind])
    if mains and mains[0] in f["doubled"]:
        base = "double " + base
    return base


def name_dishes(facts):
    """English dish names: what the dish is (its main and kind, or how it is
    cooked), then as many of its other ingredients as make the name unique.
    Plain dishes are named first, so they keep the plain names."""
    names = {}
    taken = set()
    for f in sorted(facts, key=lambda f: (len(f["extras"]), f["id"])):
        base = base_name(f)
        extras = [lower_name(i) for i in f["main"][2:] + f["extras"]]
        cands = [base] if f["kind"] != 5 or not extras else []
        for k in range(1, len(extras) + 1):
            head = extras[:k]
            cands.append(base + " with " + (head[0] if k == 1 else
                                            ", ".join(head[:-1]) + " and " + head[-1]))
        for e in extras[1:]:
            cands.append(base + " with " + e)
        name = next((c for c in cands if c not in taken), None)
        if name is None:
            name = "chef's " + base
        assert name not in taken, name
        taken.add(name)
        names[f["id"]] = name[0].upper() + name[1:]
    return names


# ------------------------------------------------------------------ goal table

GOAL_ROWS = {1: (100, 30, 5), 2: (200, 35, 6), 3: (300, 40, 7), 4: (350, 45, 8),
             10: (600, 55, 10), 16: (700, 58, 10), 61: (1500, 60, 11),
             90: (2400, 70, 13), 91: (2300, 75, 14), 160: (3400, 65, 13),
             300: (5200, 90, 18), 630: (6700, 100, 20)}
BLOCK_STEP = 50


def interp(points, x):
    pts = sorted(points.items())
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        if xa <= x <= xb:
            return ya + (yb - ya) * (x - xa) / (xb - xa)
    raise ValueError(x)


def goal_table():
    coins = {}
    early = {L: v[0] for L, v in GOAL_ROWS.items() if L <= 90}
    for L in range(1, 91):
        coins[L] = int(round(interp(early, L) / 10.0)) * 10
    # From level 91 on: blocks of 15 that start at a rising base and climb by
    # BLOCK_STEP a level.
    block_starts = {0: 2300, 4: 3400 - 9 * BLOCK_STEP, 13: 5200 - 14 * BLOCK_STEP,
                    35: 6700 - 14 * BLOCK_STEP}
    for L in range(91, LEVELS + 1):
        j, pos = divmod(L - 91, 15)
        start = int(round(interp(block_starts, j) / 50.0)) * 50
        coins[L] = start + BLOCK_STEP * pos
    hearts = {L: v[1] for L, v in GOAL_ROWS.items()}
    guests = {L: v[2] for L, v in GOAL_ROWS.items()}
    rows = []
    for L in range(1, LEVELS + 1):
        rows.append((coins[L], int(round(interp(hearts, L))), int(round(interp(guests, L)))))
    for L, v in GOAL_ROWS.items():
        assert rows[L - 1] == v, (L, rows[L - 1], v)
    return rows


# ------------------------------------------------------------------ level positions

POSITION_ROWS = {1: (220, 335), 2: (297, 433), 3: (341, 554), 10: (482, 1245),
                 190: (208, 17713), 191: (369, 17931), 226: (404, 20872),
                 630: (458, 52672), 631: (534, 52738)}


# The lane the other buttons keep to (design x, before stretching to the
# visible width): clear of the star counter on the left and of the column of
# round buttons and the energy countdown on the right, on the narrowest
# screen the map is shown on (visible width 623, 1080 x 2400) with the
# buttons' 96-wide discs.
LANE = (206, 452)
# Heights of a few free buttons, instead of the smooth climb. Level 5 a little
# higher: a map opened on level 5 then keeps level 10 (which sits near the
# right edge) below the energy countdown's clock on screens taller than 2:1.
HEIGHTS = {5: 780}
LANE_MID = (LANE[0] + LANE[1]) / 2.0
LANE_SWING = (LANE[1] - LANE[0]) / 2.0


def pchip(xs, ys):
    """Monotone cubic (Fritsch-Carlson) interpolation through the points."""
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    delta = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    m[0], m[-1] = delta[0], delta[-1]
    for i in range(1, n - 1):
        if delta[i - 1] * delta[i] <= 0:
            m[i] = 0.0
        else:
            w1, w2 = 2 * h[i] + h[i - 1], h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / delta[i - 1] + w2 / delta[i])

    def f(x):
        for i in range(n - 1):
            if xs[i] <= x <= xs[i + 1]:
                t = (x - xs[i]) / h[i]
                h00 = (1 + 2 * t) * (1 - t) ** 2
                h10 = t * (1 - t) ** 2
                h01 = t * t * (3 - 2 * t)
                h11 = t * t * (t - 1)
                return h00 * ys[i] + h10 * h[i] * m[i] + h01 * ys[i + 1] + h11 * h[i] * m[i + 1]
        raise ValueError(x)
    return f


def level_positions():
    levels = sorted(POSITION_ROWS)
    fy = pchip(levels, [POSITION_ROWS[n][1] for n in levels])

    def wave(n):
        # The path swings across its lane, a full swing every 13 levels.
        return LANE_MID + LANE_SWING * math.sin(2 * math.pi * (n - 1) / 13.0 - 0.55)

    # The fixed buttons pull the path towards them; the pull fades within a
    # few levels, so the swing keeps its width between them.
    corr = {n: POSITION_ROWS[n][0] - wave(n) for n in levels}
    for n in levels:
        for m in (n - 6, n + 6):
            if 1 <= m <= 631 and all(abs(m - a) >= 6 for a in levels):
                corr[m] = 0.0
    rows = []
    for n in range(1, 632):
        x = wave(n) + interp(corr, n)
        if n not in POSITION_ROWS:
            x = max(LANE[0], min(LANE[1], x))
        rows.append((int(round(x)), HEIGHTS.get(n, int(round(fy(n))))))
    for n, v in POSITION_ROWS.items():
        assert rows[n - 1] == v, (n, rows[n - 1], v)
    return rows


# ------------------------------------------------------------------ writing

def write_inc(name, header, rows, fmt=None):
    os.makedirs(OUT_DIR, exist_ok=True)
    lines = ["// " + h for h in header]
    for row in rows:
        cells = [fmt(v) if fmt else str(v) for v in row]
        lines.append("{" + ", ".join(cells) + "},")
    with open(os.path.join(OUT_DIR, name), "w") as f:
        f.write("\n".join(lines) + "\n")


def ffmt(v):
    s = repr(float(v))
    return s + "f"


def build():
    rng = random.Random(SEED)
    intro, brings = plan_intro_stages()
    unlock = plan_unlocks(intro)
    combo = plan_kinds(intro, brings)
    rice = plan_rice(combo)
    size = plan_sizes(combo, rice, brings, rng)
    builder = RecipeBuilder(intro, combo, rice, size, brings, rng)
    recipes = builder.run()
    mains = builder.mains
    rows = plan_rows(intro, recipes, rng)
    facts = [dish_facts(d, recipes[d], combo, intro, unlock, mains[d]) for d in DISHES]
    names = name_dishes(facts)
    for f in facts:
        f["name"] = names[f["id"]]
    introduced_by = {RICE: FIRST_DISH}
    for d in DISHES:
        for i in brings[d]:
            introduced_by[i] = d
    return {
        "intro": intro, "unlock": unlock, "combo": combo, "recipes": recipes,
        "rows": rows, "facts": facts, "introduced_by": introduced_by,
    }


def main():
    data = build()
    recipes, rows, combo, unlock = data["recipes"], data["rows"], data["combo"], data["unlock"]

    write_inc("goal_table.inc", [
        "Goal table: one row per level 1..630, {coins, hearts, guests}.",
        "Generated by tools/content/tables.py; do not edit by hand."],
        goal_table())
    write_inc("recipe_table.inc", [
        "Recipe table: one row per dish 1001..1390, {n, item1..item7}; the n items",
        "are the base item 100 or not, ingredients 101..237 (a repeat is a second",
        "portion) and the cooking station 301..306 last; unused places are 0.",
        "Generated by tools/content/tables.py; do not edit by hand."],
        [[len(recipes[d])] + recipes[d] + [0] * (7 - len(recipes[d])) for d in DISHES])
    write_inc("level_dish_table.inc", [
        "Level dish table: row (level - 1) * 3 + (stage - 1), ten dish numbers",
        "(dish id - 1000), newest first, 0 for an empty place.",
        "Generated by tools/content/tables.py; do not edit by hand."],
        [[d - 1000 for d in rows[s]] + [0] * (10 - len(rows[s])) for s in range(1, STAGES + 1)])
    write_inc("dish_table.inc", [
        "Dish table: {dish id, kind, unlockLevel, menuTab} in dish-id order.",
        "Generated by tools/content/tables.py; do not edit by hand."],
        [[d, combo[d][0], unlock[d], W.menu_tab(*combo[d])] for d in DISHES])
    write_inc("ingredient_novelty_table.inc", [
        "Ingredient novelty table: {item id 100..237, first stage index, dish that",
        "brings the item into the kitchen}.",
        "Generated by tools/content/tables.py; do not edit by hand."],
        [[i, 0 if i == RICE else F[i], data["introduced_by"][i]] for i in range(100, 238)])
    write_inc("level_positions.inc", [
        "Level-button positions: one row per button 1..631, {x 0..640, y from the",
        "bottom of the map}.",
        "Generated by tools/content/tables.py; do not edit by hand."],
        level_positions())
    fixed.write_all(write_inc, ffmt)

    world = W.world_dict(dishes=data["facts"])
    with open(os.path.join(ROOT, "content", "world.json"), "w") as f:
        f.write(json.dumps(world, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
