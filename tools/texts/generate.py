#!/usr/bin/python3
"""Writes the game's text file and the caption table.

    /usr/bin/python3 tools/texts/generate.py

Reads content/world.json (items, kinds, dishes) and
content/tables/achievement_list.inc (achievement targets), and writes
  content/language_.json    every text key in en, zh-rCN, ja, zh-rTW, th
  content/captions.json     the words drawn into "..._%d.png" pictures
  tools/texts/text_keys.json the key inventory the C++ tests check against
The output depends on nothing but these inputs: run it again after the world
changes.
"""

import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import achievements  # noqa: E402
import captions  # noqa: E402
import encyclopedia  # noqa: E402
import keys  # noqa: E402
import kitchen  # noqa: E402
import tutorial  # noqa: E402
import ui  # noqa: E402
from dishes import DishNamer  # noqa: E402
from items_i18n import ITEMS, english_title  # noqa: E402
from lang import L, LANGS, display_width, printf_fields  # noqa: E402

KIND_NAMES = {
    1: L("Nigiri", "握寿司", "握り", "握壽司", "นิกิริ"),
    2: L("Gunkan", "军舰寿司", "軍艦巻き", "軍艦壽司", "กุนกัน"),
    3: L("Temari", "手鞠寿司", "手まり寿司", "手毬壽司", "เทมาริ"),
    4: L("Maki Roll", "寿司卷", "巻き寿司", "壽司捲", "มากิ"),
    5: L("Inari", "稻荷寿司", "いなり寿司", "豆皮壽司", "อินาริ"),
    6: L("Uramaki", "反卷", "裏巻き", "反捲", "อูรามากิ"),
    7: L("Hot Pot", "火锅", "鍋料理", "火鍋", "หม้อไฟ"),
    8: L("Sashimi", "刺身", "刺身", "生魚片", "ซาชิมิ"),
    9: L("Hot Dish", "热菜", "温かい料理", "熱菜", "อาหารร้อน"),
    10: L("Onigiri", "饭团", "おにぎり", "飯糰", "โอนิกิริ"),
    11: L("Tataki", "炙烧", "たたき", "炙燒", "ทาทากิ"),
    12: L("Oshizushi", "押寿司", "押し寿司", "押壽司", "โอชิซูชิ"),
}
# The world's English kind names these stand for (checked, so that a renamed
# kind is noticed).
KIND_WORLD = {1: "Nigiri", 2: "Gunkan", 3: "Temari", 4: "Maki roll", 5: "Inari",
              6: "Inside-out roll", 7: "Hot pot", 8: "Sashimi", 9: "Hot dish", 10: "Onigiri",
              11: "Tataki", 12: "Pressed sushi"}

TAB_NAMES = {
    0: L("Sushi", "寿司", "寿司", "壽司", "ซูชิ"),
    1: L("Sashimi", "刺身", "刺身", "生魚片", "ซาชิมิ"),
    2: L("Hot Kitchen", "热菜", "温かい料理", "熱菜", "อาหารร้อน"),
}
TAB_WORLD = {0: "Sushi", 1: "Sashimi & cold plates", 2: "Hot kitchen"}


def fail(msg):
    sys.stderr.write("generate.py: %s\n" % msg)
    sys.exit(1)


def load_world():
    with open(os.path.join(ROOT, "content", "world.json"), encoding="utf-8") as f:
        world = json.load(f)
    items = {it["id"]: it for it in world["items"]}
    for i in range(100, 238):
        if i not in items:
            fail("world has no item %d" % i)
        if i not in ITEMS:
            fail("no translation for item %d (%s)" % (i, items[i]["name"]))
        if ITEMS[i][0].lower() != items[i]["name"].lower():
            fail("item %d is now called %r in the world; update items_i18n.py (has %r)"
                 % (i, items[i]["name"], ITEMS[i][0]))
    for k in world["kinds"]:
        if KIND_WORLD.get(k["kind"], "").lower() != k["name"].lower():
            fail("dish kind %d is now %r; update KIND_NAMES" % (k["kind"], k["name"]))
    for t in world["menuTabs"]:
        if TAB_WORLD.get(t["tab"], "").lower() != t["name"].lower():
            fail("menu tab %d is now %r; update TAB_NAMES" % (t["tab"], t["name"]))
    if len(world.get("dishes", [])) != 390:
        fail("the world must list the 390 dishes (run the content generator first)")
    return world


def item_name(lang, i):
    t = ITEMS[i]
    return english_title(t[0]) if lang == "en" else t[LANGS.index(lang)]


def achievement_targets():
    path = os.path.join(ROOT, "content", "tables", "achievement_list.inc")
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*\{([^}]*)\}", line)
            if m:
                aid, _grade, target = [int(v) for v in m.group(1).split(",")[:3]]
                targets[aid] = target
    if sorted(targets) != list(range(1, 105)):
        fail("achievement_list.inc must hold ids 1..104")
    return targets


def dish_max_width():
    return next(f["maxWidth"] for f in keys.FAMILIES if f["format"] == "cdfy_ss_%d")


def build_texts(world):
    texts = {}

    def add(more):
        for k, v in more.items():
            if k in texts:
                fail("key %s written twice" % k)
            texts[k] = v

    add(ui.texts())
    add(kitchen.texts())
    add(encyclopedia.texts())
    dish_names = DishNamer(world, item_name).names(dish_max_width())
    add({"cdfy_ss_%d" % d: n for d, n in dish_names.items()})
    add({"cdfy_type_%d" % k: t for k, t in KIND_NAMES.items()})
    add({"cdfy_item_%d" % k: t for k, t in TAB_NAMES.items()})
    add({"scfy_intro%d" % i: {lang: item_name(lang, i) for lang in LANGS} for i in range(101, 238)})
    first = {}
    for lang in LANGS:
        low = (lambda s: s.lower()) if lang == "en" else (lambda s: s)
        first[lang] = {"rice": low(item_name(lang, 100)), "first": low(item_name(lang, 101)),
                       "station": low(kitchen.NAMES[7][lang])}
    add(tutorial.texts(first))
    add(achievements.texts(achievement_targets(), dish_names, KIND_NAMES, kitchen.NAMES))
    return texts


def inventory():
    """The families with their concrete keys, as the tests read them."""
    fams = []
    for f in keys.FAMILIES:
        fams.append({"format": f["format"], "keys": keys.expand(f), "fields": f["fields"],
                     "maxWidth": f["maxWidth"], "distinct": f["format"] in DISTINCT,
                     "usedBy": f["usedBy"]})
    return fams


# Families whose texts are names that must differ from each other.
DISTINCT = {"cdfy_ss_%d", "scfy_intro%d", "bkfy_name_%d", "cjfy_name_%d", "cfsj_name_%d_0",
            "cdfy_type_%d", "lock_%d"}


def check(texts, fams, targets):
    problems = []
    wanted = set()
    for fam in fams:
        seen = {lang: {} for lang in LANGS}
        for key in fam["keys"]:
            wanted.add(key)
            t = texts.get(key)
            if t is None:
                problems.append("missing key %s" % key)
                continue
            for lang in LANGS:
                s = t.get(lang, "")
                if not s.strip():
                    problems.append("%s: empty in %s" % (key, lang))
                    continue
                try:
                    got = "".join(printf_fields(s))
                except ValueError as e:
                    problems.append("%s/%s: %s" % (key, lang, e))
                    continue
                if got != fam["fields"]:
                    problems.append("%s/%s: fields %r, want %r" % (key, lang, got, fam["fields"]))
                if fam["maxWidth"] and display_width(s) > fam["maxWidth"]:
                    problems.append("%s/%s: %r is %d wide, at most %d"
                                    % (key, lang, s, display_width(s), fam["maxWidth"]))
                if fam["distinct"]:
                    if s in seen[lang]:
                        problems.append("%s/%s: %r repeats %s" % (key, lang, s, seen[lang][s]))
                    seen[lang][s] = key
    for key in sorted(set(texts) - wanted):
        problems.append("key %s is not in the inventory" % key)
    for aid, n in targets.items():
        key = "cjfy_condition_%d" % aid
        if n > 1 and key in texts:
            for lang in LANGS:
                if str(n) not in texts[key][lang].replace(",", ""):
                    problems.append("%s/%s does not state its target %d" % (key, lang, n))
    caps = captions.CAPTIONS
    for fmt in keys.CAPTION_FORMATS:
        if fmt not in caps:
            problems.append("no caption for %s" % fmt)
            continue
        for lang in LANGS:
            if not caps[fmt].get(lang, "").strip():
                problems.append("caption %s empty in %s" % (fmt, lang))
    for fmt in caps:
        if fmt not in keys.CAPTION_FORMATS:
            problems.append("caption %s is not in the inventory" % fmt)
    for fmt, rule in keys.CAPTION_INDEX_RULES.items():
        by_file = {}
        for lang, idx in rule.items():
            by_file.setdefault(idx, set()).add(caps[fmt][lang])
        for idx, variants in by_file.items():
            if len(variants) != 1:
                problems.append("caption %s: languages sharing file %d differ" % (fmt, idx))
    if problems:
        fail("\n  ".join(["%d problems:" % len(problems)] + problems))


def write_json_lines(path, rows):
    """A JSON array with one object a line, so that changes read well in a diff."""
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        for i, row in enumerate(rows):
            f.write(json.dumps(row, ensure_ascii=False))
            f.write(",\n" if i + 1 < len(rows) else "\n")
        f.write("]\n")


def main():
    world = load_world()
    texts = build_texts(world)
    fams = inventory()
    targets = achievement_targets()
    check(texts, fams, targets)

    rows = []
    for fam in fams:
        for key in fam["keys"]:
            row = {"id": key}
            row.update({lang: texts[key][lang] for lang in LANGS})
            rows.append(row)
    write_json_lines(os.path.join(ROOT, "content", "language_.json"), rows)

    caps = {fmt: {lang: captions.CAPTIONS[fmt][lang] for lang in LANGS} for fmt in keys.CAPTION_FORMATS}
    with open(os.path.join(ROOT, "content", "captions.json"), "w", encoding="utf-8") as f:
        json.dump(caps, f, ensure_ascii=False, indent=1)
        f.write("\n")

    inv = {
        "languages": LANGS,
        "families": fams,
        "targets": {"cjfy_condition_%d" % a: n for a, n in sorted(targets.items()) if n > 1},
        "captions": keys.CAPTION_FORMATS,
        "captionIndexRules": keys.CAPTION_INDEX_RULES,
    }
    with open(os.path.join(HERE, "text_keys.json"), "w", encoding="utf-8") as f:
        json.dump(inv, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote %d texts and %d captions" % (len(rows), len(caps)))


if __name__ == "__main__":
    main()
