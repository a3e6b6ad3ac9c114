"""Names of the 390 dishes, composed from each recipe in the five languages.

A name says what the dish is (its kind, or for hot dishes how the station
cooks it), its main ingredients and, where two dishes would otherwise share a
name, the extras that tell them apart. The shape of a name is chosen once for
all languages (which mains, whether doubled, which extras are named); each
language then renders it with its own word order.
"""

from lang import LANGS, display_width

RICE = 100
PANKO, TEMPURA, TERIYAKI, EEL_SAUCE, SEA_SALT, MISO, CHEESE, CREAM = 141, 173, 216, 114, 157, 150, 188, 189

# Shorter forms of long ingredient names, used inside dish names only.
SHORT = {
    "en": {104: "Tamago", 107: "Ikura", 113: "Eel", 121: "Tobiko", 123: "Daikon", 129: "Tofu Pouch",
           141: "Panko", 149: "Aji", 163: "Nagaimo", 167: "Mentaiko", 173: "Tempura",
           177: "Saury", 181: "Chutoro", 191: "Kinmedai", 194: "Yuzu Kosho", 195: "Shichimi",
           198: "Kohada", 200: "Anago", 220: "Ankimo", 222: "Shima-Aji", 225: "Nodoguro",
           233: "Otoro", 235: "Wagyu", 237: "Chrysanthemum", 116: "Sesame", 124: "Shiso",
           155: "Snow Pea", 207: "Dashi", 208: "Umeboshi", 223: "Myoga", 199: "Sudachi",
           192: "Burdock", 110: "Mayo", 159: "Cream Cheese", 183: "Sesame Oil",
           127: "Soy", 120: "Scallion", 126: "Gari", 146: "Pepper", 157: "Salt",
           231: "Truffle", 106: "Hamachi", 227: "Lobster",
           236: "Truffle Oil", 228: "Sansho", 174: "Shishito", 180: "Quail Egg"},
    "zh-rCN": {129: "油豆皮", 173: "天妇罗", 141: "面包糠"},
    "ja": {129: "油揚げ", 173: "天ぷら", 141: "パン粉", 114: "タレ", 216: "照り焼き"},
    "zh-rTW": {173: "天婦羅", 141: "麵包粉"},
    "th": {129: "เต้าหู้ทอด", 121: "โทบิโกะ", 107: "ไข่แซลมอน"},
}


def style_of(dish):
    """How a hot dish (kind 9) is named, from its station and recipe."""
    st, items, rice = dish["station"], dish["items"], dish["rice"]
    if st == 303:
        if rice:
            return "friedrice"
        if TEMPURA in items:
            return "tempura"
        if PANKO in items:
            return "katsu"
        if TERIYAKI in items:
            return "teriyaki"
        return "pan"
    if st == 304:
        if rice:
            return "grillbowl"
        if TERIYAKI in items or EEL_SAUCE in items:
            return "grillglaze"
        if MISO in items:
            return "grillmiso"
        if SEA_SALT in items:
            return "grillsalt"
        return "grill"
    if rice:
        return "bakerice"
    if CHEESE in items or CREAM in items:
        return "gratin"
    return "bake"


# Ingredients that a style already names ("Tempura", "Katsu", ...), so they
# are never listed again as extras.
STYLE_ITEMS = {"tempura": {TEMPURA}, "katsu": {PANKO}, "teriyaki": {TERIYAKI},
               "grillglaze": {TERIYAKI, EEL_SAUCE}, "grillmiso": {MISO}, "grillsalt": {SEA_SALT},
               "gratin": {CHEESE, CREAM}}

KIND_PATTERN = {
    # kind: (en, zh-rCN, ja, zh-rTW, th); {x} = the mains
    1: ("{x} Nigiri", "{x}握寿司", "{x}握り", "{x}握壽司", "นิกิริ{x}"),
    2: ("{x} Gunkan", "{x}军舰寿司", "{x}軍艦", "{x}軍艦壽司", "กุนกัน{x}"),
    3: ("{x} Temari", "{x}手鞠寿司", "{x}手まり寿司", "{x}手毬壽司", "เทมาริ{x}"),
    4: ("{x} Roll", "{x}卷", "{x}巻き", "{x}捲", "มากิ{x}"),
    5: ("{x} Inari", "{x}稻荷寿司", "{x}いなり", "{x}豆皮壽司", "อินาริ{x}"),
    6: ("{x} Uramaki", "{x}反卷", "{x}裏巻き", "{x}反捲", "อูรามากิ{x}"),
    8: ("{x} Sashimi", "{x}刺身", "{x}の刺身", "{x}生魚片", "ซาชิมิ{x}"),
    10: ("{x} Onigiri", "{x}饭团", "{x}おにぎり", "{x}飯糰", "โอนิกิริ{x}"),
    11: ("{x} Tataki", "炙烧{x}", "{x}のたたき", "炙燒{x}", "ทาทากิ{x}"),
    12: ("Pressed {x} Sushi", "{x}押寿司", "{x}の押し寿司", "{x}押壽司", "โอชิซูชิ{x}"),
}

STYLE_PATTERN = {
    "friedrice": ("{x} Fried Rice", "{x}炒饭", "{x}チャーハン", "{x}炒飯", "ข้าวผัด{x}"),
    "tempura": ("{x} Tempura", "{x}天妇罗", "{x}の天ぷら", "{x}天婦羅", "เทมปุระ{x}"),
    "katsu": ("{x} Katsu", "吉列{x}", "{x}カツ", "酥炸{x}", "คัตสึ{x}"),
    "teriyaki": ("{x} Teriyaki", "照烧{x}", "{x}の照り焼き", "照燒{x}", "{x}เทริยากิ"),
    "pan": ("Pan-Fried {x}", "香煎{x}", "{x}のソテー", "香煎{x}", "{x}ผัดกระทะ"),
    "grillbowl": ("Grilled {x} Bowl", "炭烤{x}盖饭", "{x}の炙り丼", "炭烤{x}蓋飯", "ข้าวหน้า{x}ย่าง"),
    "grillglaze": ("Glazed Grilled {x}", "蒲烧{x}", "{x}の蒲焼き", "蒲燒{x}", "{x}ย่างซอส"),
    "grillmiso": ("Miso-Grilled {x}", "味噌烤{x}", "{x}の味噌焼き", "味噌烤{x}", "{x}ย่างมิโซะ"),
    "grillsalt": ("Salt-Grilled {x}", "盐烤{x}", "{x}の塩焼き", "鹽烤{x}", "{x}ย่างเกลือ"),
    "grill": ("Grilled {x}", "炭烤{x}", "{x}の炭火焼き", "炭烤{x}", "{x}ย่างถ่าน"),
    "bakerice": ("{x} Rice Gratin", "焗{x}饭", "{x}ドリア", "焗烤{x}飯", "ข้าวอบ{x}"),
    "gratin": ("{x} Gratin", "芝士焗{x}", "{x}グラタン", "焗烤{x}", "{x}อบชีส"),
    "bake": ("Baked {x}", "焗{x}", "{x}のオーブン焼き", "烘烤{x}", "{x}อบ"),
}

DOUBLE = {"en": "Double {b}", "zh-rCN": "双份{b}", "ja": "ダブル{b}", "zh-rTW": "雙份{b}", "th": "{b}ดับเบิล"}
CLASSIC = {"en": "Classic", "zh-rCN": "经典", "ja": "定番", "zh-rTW": "經典", "th": "ต้นตำรับ"}


def _join(lang, names):
    if lang == "en":
        return " & ".join(names) if len(names) <= 2 else ", ".join(names[:-1]) + " & " + names[-1]
    if lang == "ja":
        return "と".join(names)
    if lang == "th":
        return "และ".join(names)
    return "".join(names)


def _with_extras(lang, kind, base, extras):
    if not extras:
        return base
    e = _join(lang, extras)
    if lang == "en":
        return "%s with %s" % (base, e)
    if lang in ("zh-rCN", "zh-rTW"):
        return "%s配%s" % (base, e)
    if lang == "ja":
        suffix = "のせ" if kind in (1, 2, 3, 12) else ("入り" if kind in (4, 5, 6, 10) else "添え")
        return "%s%s%s" % (e, suffix, base)
    return "%sใส่%s" % (base, e)


class DishNamer:
    def __init__(self, world, item_name):
        """item_name(lang, id) -> the ingredient's name in that language."""
        self.dishes = sorted(world["dishes"], key=lambda d: d["id"])
        self.item_name = item_name

    def word(self, lang, i):
        return SHORT[lang].get(i) or self.item_name(lang, i)

    def render(self, lang, dish, mains, doubled, extras):
        pos = LANGS.index(lang)
        words = [self.word(lang, i) for i in mains]
        if not words:
            x = CLASSIC[lang]
        elif lang == "ja" and dish["kind"] in (4, 6):
            # Rolls run their fillings together: "サーモンアボカド巻き".
            x = "".join(words)
        else:
            x = _join(lang, words)
        pattern = STYLE_PATTERN[style_of(dish)][pos] if dish["kind"] == 9 else KIND_PATTERN[dish["kind"]][pos]
        if lang == "ja" and "と" in x and pattern.startswith("{x}") and not pattern.startswith("{x}の"):
            # "サーモンとマグロの握り": two mains joined by と take の before the dish.
            pattern = "{x}の" + pattern[3:]
        base = pattern.format(x=x)
        if doubled:
            base = DOUBLE[lang].format(b=base)
        return _with_extras(lang, dish["kind"], base, [self.word(lang, i) for i in extras])

    def shape(self, dish):
        """Mains, doubled flag and the extras that may be named, in order."""
        mains = list(dish["main"])
        extras = list(dish["extras"])
        # The world leaves nori and the tofu pouch out of the extras; they are
        # named where the kind does not already imply them.
        implied = {103} if dish["kind"] in (2, 4, 6, 10) else set()
        if dish["kind"] == 5:
            implied.add(129)
        for i in dish["items"]:
            if 101 <= i <= 237 and i not in mains and i not in extras and i not in implied:
                extras.append(i)
        if dish["kind"] == 5:
            # An inari is a tofu pouch; it is named after its filling.
            mains = extras[:1]
            extras = extras[1:]
        doubled = bool(mains) and mains[0] in dish["doubled"]
        skip = STYLE_ITEMS.get(style_of(dish), set()) if dish["kind"] == 9 else set()
        extras = [i for i in extras if i not in skip and i != RICE]
        return mains, doubled, extras

    def names(self, max_width):
        """{dish id: {lang: name}}, unique in every language.

        Dishes with fewer extras are named first, so that the plainest recipe
        keeps the plain name; a dish whose name is already taken names one
        more of its extras until it is unique. A name wider than max_width
        drops its second main if that keeps it unique."""
        taken = {lang: set() for lang in LANGS}
        out = {}
        order = sorted(self.dishes, key=lambda d: (len(self.shape(d)[2]), d["id"]))
        for dish in order:
            mains, doubled, extras = self.shape(dish)
            choice = None
            for mains_try in ([mains, mains[:1]] if len(mains) > 1 else [mains]):
                for n in range(len(extras) + 1):
                    cand = {lang: self.render(lang, dish, mains_try, doubled, extras[:n]) for lang in LANGS}
                    if any(cand[lang] in taken[lang] for lang in LANGS):
                        continue
                    choice = choice or cand
                    if all(display_width(cand[lang]) <= max_width for lang in LANGS):
                        choice = cand
                    break
                if choice and all(display_width(choice[lang]) <= max_width for lang in LANGS):
                    break
            if choice is None:
                raise ValueError("dish %d cannot be named uniquely" % dish["id"])
            for lang in LANGS:
                taken[lang].add(choice[lang])
            out[dish["id"]] = choice
        return dict(sorted(out.items()))
