"""Registry of the pictures this generator draws, and the caption helpers.

Screens' modules register each frame under the atlas sets that carry it with
`frame(...)`, language-captioned frames with `per_language(...)`, and loose
image files with `loose(...)`. A frame drawn for several sets is drawn once
per build worker (results are cached by name).
"""
import functools

from common import style as st
from common import text as tx

import captions

LANGS = tx.LANGS
FRAMES = {}   # set name -> {frame name: zero-argument function}
FILES = {}    # resource path -> zero-argument function
_CACHE = {}


def _cached(name, fn):
    @functools.wraps(fn)
    def run():
        if name not in _CACHE:
            _CACHE[name] = fn()
        return _CACHE[name]
    return run


def frame(sets, name):
    """Decorator: fn() draws frame `name`, carried by every set in `sets` (a name or a list)."""
    sets = [sets] if isinstance(sets, str) else list(sets)

    def deco(fn):
        run = _cached(name, fn)
        for s in sets:
            FRAMES.setdefault(s, {})[name] = run
        return fn
    return deco


def frames(sets, fmt, values):
    """Decorator: fn(v) draws frame fmt % v for each value."""
    def deco(fn):
        for v in values:
            frame(sets, fmt % v)(functools.partial(fn, v))
        return fn
    return deco


def per_language(sets, fmt):
    """Decorator: fn(lang) draws frame fmt % lang for every language index."""
    return frames(sets, fmt, LANGS)


def loose(path):
    def deco(fn):
        FILES[path] = fn
        return fn
    return deco


# ---------------------------------------------------------------- captions

def words(fmt, lang):
    return captions.caption(fmt, lang)


def title_text(fmt, lang, size=46, max_w=420, max_h=80, fill=(255, 250, 235), stroke=5,
               stroke_fill=(110, 52, 22)):
    """A screen title: cream letters with a thick brown outline and a soft shadow."""
    return tx.render(words(fmt, lang), lang, size, fill=fill, stroke=stroke, stroke_fill=stroke_fill,
                     max_w=max_w, max_h=max_h, shadow=(0, 3, (60, 25, 5, 150)))


def button_text(fmt, lang, size=32, max_w=200, max_h=56, stroke_fill=(90, 50, 20)):
    """A caption for a button face: white with a dark outline."""
    return tx.render(words(fmt, lang), lang, size, fill=(255, 255, 255), stroke=3,
                     stroke_fill=stroke_fill, max_w=max_w, max_h=max_h)


def ink_text(fmt, lang, size=28, max_w=300, max_h=60, fill=(150, 72, 18)):
    """Words printed on a cream panel: warm brown, no outline."""
    return tx.render(words(fmt, lang), lang, size, fill=fill, stroke=0, max_w=max_w, max_h=max_h)


def plain(text_, lang=0, size=30, fill=(255, 255, 255), stroke=3, stroke_fill=(90, 50, 20), max_w=None):
    return tx.render(text_, lang, size, fill=fill, stroke=stroke, stroke_fill=stroke_fill, max_w=max_w)


def number(text_, size=40, fill=(255, 236, 120), stroke=4, stroke_fill=(110, 52, 22)):
    """Digits drawn as a picture (only where the name asks for a number picture)."""
    return tx.render(text_, 0, size, fill=fill, stroke=stroke, stroke_fill=stroke_fill,
                     shadow=(0, 2, (60, 25, 5, 140)))


def on_button(base, caption_img, cy=None):
    img = base.copy()
    st.paste_center(img, st.fit(caption_img, img.width - 24, img.height - 16),
                    img.width / 2, img.height * 0.45 if cy is None else cy)
    return img
