"""Languages of the text file and small helpers shared by the text modules."""

import re
import unicodedata

# Member names of "language_.json", in the order they are written, with the
# language index the game stores for each.
LANGS = ["en", "zh-rCN", "ja", "zh-rTW", "th"]
LANG_INDEX = {"en": 0, "zh-rCN": 1, "ja": 9, "zh-rTW": 21, "th": 22}


def L(en, cn, ja, tw, th):
    """One text in the five languages, in the order of LANGS."""
    return {"en": en, "zh-rCN": cn, "ja": ja, "zh-rTW": tw, "th": th}


# A printf conversion: flags, width, precision, length and the conversion letter.
_FIELD = re.compile(r"%([-+ #0]*)(\d+|\*)?(\.(\d+|\*))?(hh|h|ll|l|L|z|j|t)?([diouxXeEfFgGaAcspn%])")


def printf_fields(text):
    """The conversion letters of a printf format, in order ("%%" is no field).

    Raises ValueError on a "%" that does not start a valid conversion, so that a
    stray percent sign in a text is caught before the game formats it."""
    fields = []
    pos = 0
    while True:
        i = text.find("%", pos)
        if i < 0:
            return fields
        m = _FIELD.match(text, i)
        if not m:
            raise ValueError("bad printf field in %r at %d" % (text, i))
        if m.group(6) != "%":
            fields.append(m.group(6))
        pos = m.end()


def char_width(ch):
    """Width of one character on a label, in units of a Latin letter."""
    cp = ord(ch)
    # Thai vowel and tone marks sit above or below the consonant.
    if 0x0E31 == cp or 0x0E34 <= cp <= 0x0E3A or 0x0E47 <= cp <= 0x0E4E:
        return 0
    if unicodedata.combining(ch):
        return 0
    if unicodedata.east_asian_width(ch) in ("W", "F"):
        return 2
    return 1


def display_width(text):
    return sum(char_width(c) for c in text)
