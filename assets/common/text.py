"""Text rendering with Debian's fonts, one face per language of the game.

Language indexes as the game uses them: 0 English, 1 simplified Chinese,
9 Japanese, 21 traditional Chinese, 22 Thai. Text is laid out with Pillow's
raqm layout (complex shaping for Thai marks) when it is available.
"""
import functools
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont, features

LANGS = (0, 1, 9, 21, 22)
LANG_CODE = {0: "en", 1: "zh-rCN", 9: "ja", 21: "zh-rTW", 22: "th"}

_LATIN = ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
          "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]
_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
_THAI = ["/usr/share/fonts/truetype/tlwg/Loma-Bold.ttf",
         "/usr/share/fonts/truetype/tlwg/Garuda-Bold.ttf"]
# face names inside the Noto CJK collection, by language
_CJK_FACE = {1: "Noto Sans CJK SC", 21: "Noto Sans CJK TC", 9: "Noto Sans CJK JP"}
_RAQM = features.check("raqm")


def _first(paths):
    for p in paths:
        if os.path.exists(p):
            return p
    raise FileNotFoundError(paths[0])


@functools.lru_cache(maxsize=None)
def _cjk_index(lang):
    want = _CJK_FACE[lang]
    for i in range(10):
        try:
            f = ImageFont.truetype(_CJK, 12, index=i)
        except OSError:
            break
        if f.getname()[0] == want:
            return i
    return 0


@functools.lru_cache(maxsize=None)
def font(lang, size, latin_digits=False):
    layout = ImageFont.Layout.RAQM if _RAQM else ImageFont.Layout.BASIC
    if lang in _CJK_FACE and not latin_digits:
        return ImageFont.truetype(_CJK, size, index=_cjk_index(lang), layout_engine=layout)
    if lang == 22 and not latin_digits:
        return ImageFont.truetype(_first(_THAI), size, layout_engine=layout)
    return ImageFont.truetype(_first(_LATIN), size, layout_engine=layout)


def _lang_tag(lang):
    return {1: "zh-Hans", 21: "zh-Hant", 9: "ja", 22: "th"}.get(lang, "en")


def measure(text, lang, size):
    f = font(lang, size)
    kw = {"language": _lang_tag(lang)} if _RAQM else {}
    box = ImageDraw.Draw(Image.new("L", (1, 1))).multiline_textbbox(
        (0, 0), text, font=f, spacing=size // 5, align="center", **kw)
    return tuple(int(round(v)) for v in box)


def render(text, lang, size, fill=(255, 255, 255), stroke=0, stroke_fill=(90, 45, 20),
           max_w=None, max_h=None, shadow=None, min_size=10):
    """A tightly cropped RGBA image of the text (centre-aligned lines).

    The size shrinks until the text fits max_w x max_h. `shadow` is an
    (dx, dy, rgba) soft drop shadow under the text.
    """
    while True:
        box = measure(text, lang, size)
        w = box[2] - box[0] + 2 * stroke
        h = box[3] - box[1] + 2 * stroke
        if size <= min_size or ((max_w is None or w <= max_w) and (max_h is None or h <= max_h)):
            break
        size -= 1
    f = font(lang, size)
    kw = {"language": _lang_tag(lang)} if _RAQM else {}
    pad = stroke + 4 + (max(abs(shadow[0]), abs(shadow[1])) + 3 if shadow else 0)
    img = Image.new("RGBA", (w + 2 * pad, h + 2 * pad), (0, 0, 0, 0))
    origin = (pad + stroke - box[0], pad + stroke - box[1])
    if shadow:
        dx, dy, col = shadow
        sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(sh).multiline_text((origin[0] + dx, origin[1] + dy), text, font=f,
                                          fill=col, spacing=size // 5, align="center",
                                          stroke_width=stroke, stroke_fill=col, **kw)
        img = Image.alpha_composite(img, sh.filter(ImageFilter.GaussianBlur(1.2)))
    ImageDraw.Draw(img).multiline_text(origin, text, font=f, fill=fill, spacing=size // 5,
                                       align="center", stroke_width=stroke,
                                       stroke_fill=stroke_fill, **kw)
    bbox = img.getbbox()
    return img.crop(bbox) if bbox else img


# ---------------------------------------------------------------- line breaking

# CJK punctuation that may not start a line, and brackets that may not end one
_NO_START = set("、。，．・：；！？）」』】〉》ー～ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.:;!?)")
_NO_END = set("（「『【〈《(")


@functools.lru_cache(maxsize=None)
def _libthai():
    """libthai's dictionary word breaker through ctypes, or None without the library."""
    import ctypes
    import ctypes.util
    name = ctypes.util.find_library("thai")
    if not name:
        return None
    lib = ctypes.CDLL(name)
    lib.th_brk_new.restype = ctypes.c_void_p
    lib.th_brk_new.argtypes = [ctypes.c_char_p]
    lib.th_brk_wc_find_breaks.restype = ctypes.c_int
    lib.th_brk_wc_find_breaks.argtypes = [ctypes.c_void_p, ctypes.c_wchar_p, ctypes.POINTER(ctypes.c_int),
                                          ctypes.c_size_t]
    brk = lib.th_brk_new(None)
    return (lib, brk) if brk else None


def _thai_words(run):
    """Word boundaries (indexes into run) libthai finds in a run of Thai text."""
    import ctypes
    thai = _libthai()
    if thai is None or len(run) < 2:
        return []
    lib, brk = thai
    pos = (ctypes.c_int * len(run))()
    n = lib.th_brk_wc_find_breaks(brk, run, pos, len(run))
    return [pos[k] for k in range(n) if 0 < pos[k] < len(run)]


def _is_cjk(ch):
    o = ord(ch)
    return 0x3000 <= o <= 0x9FFF or 0xF900 <= o <= 0xFAFF or 0xFF00 <= o <= 0xFFEF


def break_points(line, lang):
    """Indexes where `line` may be broken: after spaces, between CJK characters
    (keeping closing marks with the text before them), at Thai word boundaries."""
    points = set()
    for i in range(1, len(line)):
        a, b = line[i - 1], line[i]
        if a == " " and b != " ":
            points.add(i)
        elif (_is_cjk(a) or _is_cjk(b)) and a != " " and b != " ":
            if b not in _NO_START and a not in _NO_END:
                points.add(i)
    if lang == 22:
        start = None
        for i, ch in enumerate(line + " "):
            thai = "\u0e00" <= ch <= "\u0e7f"
            if thai and start is None:
                start = i
            elif not thai and start is not None:
                points.update(start + p for p in _thai_words(line[start:i]))
                start = None
    return sorted(points)


def line_width(text, lang, size):
    box = measure(text, lang, size)
    return box[2] - box[0]


def wrap(text, lang, size, max_w):
    """Lines of `text` at `size` no wider than max_w: its own line breaks are
    kept, longer lines broken at the last break point that fits (a line with
    no break point that fits stays whole)."""
    out = []
    for para in text.split("\n"):
        rest = para.strip()
        while rest and line_width(rest, lang, size) > max_w:
            fits = [p for p in break_points(rest, lang) if line_width(rest[:p].rstrip(), lang, size) <= max_w]
            if not fits:
                break
            out.append(rest[:fits[-1]].rstrip())
            rest = rest[fits[-1]:].lstrip()
        if rest:
            out.append(rest)
    return out
