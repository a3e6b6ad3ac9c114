"""Content pictures of the food, guest and kitchenware families.

`FRAMES` maps an atlas set name to {frame name: function returning a PIL RGBA
image}. Drawing is procedural and deterministic; the functions draw only when
called, so building the dictionary is cheap.
"""
from . import dishes, encyclopedia, guests, ingredients, kitchenware

FRAMES = {}


def _merge(part):
    for set_name, frames in part.items():
        FRAMES.setdefault(set_name, {}).update(frames)


_merge(guests.frames())
_merge(kitchenware.frames())
_merge(ingredients.frames())
_merge(dishes.frames())
_merge(encyclopedia.frames())
