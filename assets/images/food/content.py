"""The content data the pictures are drawn from.

content/world.json: the ingredients (id, name, category, colour, shape), the
cooking stations and the dish kinds. content/tables/*.inc: the recipe table
(390 rows {n, item, ...}) and the dish table ({dish id, kind, unlock, tab}).
Both are read once per process.
"""
import functools
import json
import os
import re

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
CONTENT = os.path.join(ROOT, "content")

ROW = re.compile(r"\{([^{}]*)\}")


class MissingContent(RuntimeError):
    pass


def _rows(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            for m in ROW.finditer(line):
                rows.append([int(float(v)) for v in m.group(1).split(",") if v.strip()])
    return rows


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


@functools.lru_cache(maxsize=None)
def world():
    path = os.path.join(CONTENT, "world.json")
    if not os.path.exists(path):
        raise MissingContent("content/world.json is needed to draw ingredients and dishes")
    with open(path, encoding="utf-8") as f:
        return json.load(f)


@functools.lru_cache(maxsize=None)
def items():
    """{item id: dict(name, category, colour (RGB), shape)} for the base item and ingredients."""
    out = {}
    for it in world()["items"]:
        d = dict(it)
        d["rgb"] = hex_colour(it["colour"])
        out[int(it["id"])] = d
    return out


@functools.lru_cache(maxsize=None)
def recipes():
    """{dish id: list of item ids in table order} for dishes 1001..1390."""
    path = os.path.join(CONTENT, "tables", "recipe_table.inc")
    if not os.path.exists(path):
        raise MissingContent("content/tables/recipe_table.inc is needed to draw dishes")
    out = {}
    for r, row in enumerate(_rows(path)):
        n = row[0]
        out[1001 + r] = row[1:1 + n]
    return out


@functools.lru_cache(maxsize=None)
def dish_kinds():
    """{dish id: kind 1..12} from the dish table; empty when it is not there (forms then
    follow the cooking station alone)."""
    path = os.path.join(CONTENT, "tables", "dish_table.inc")
    if not os.path.exists(path):
        return {}
    return {r[0]: r[1] for r in _rows(path) if len(r) >= 2}
