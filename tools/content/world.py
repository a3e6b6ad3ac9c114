"""The game's world: items, cooking stations, dish kinds and menu tabs.

This module is the single source of the facts the other generators build on:
the recipe and level generator (tables.py) imports it, and running it writes
content/world.json (through tables.py, so that the file also carries every
dish once the tables exist).

Item ids: 100 is the base item (rice); 101..237 are the ingredients. The
first stage of an ingredient is the overall stage index (level - 1) * 3 +
stage at which it first comes into the kitchen; it is fixed game data and
orders the roster below, so the classic sushi ingredients come first.
"""

# Ingredient roster: id, English name, category, display colour, shape hint
# for the picture generator.
INGREDIENTS = [
    (101, "Salmon", "fish", "#F4845F", "fillet"),
    (102, "Tuna", "fish", "#C0392B", "fillet"),
    (103, "Nori", "seaweed", "#1E2B20", "roll-wrap"),
    (104, "Sweet omelette", "egg", "#F7D154", "egg-block"),
    (105, "Shrimp", "crustacean", "#F59E7A", "shrimp"),
    (106, "Yellowtail", "fish", "#F3D9C6", "fillet"),
    (107, "Salmon roe", "roe", "#F05A28", "roe"),
    (108, "Avocado", "vegetable", "#7BA05B", "half"),
    (109, "Crab stick", "crustacean", "#E9574B", "stick"),
    (110, "Mayonnaise", "sauce", "#F8F1D8", "sauce"),
    (111, "Squid", "cephalopod", "#F2EFE6", "tentacle"),
    (112, "Octopus", "cephalopod", "#B83B5E", "tentacle"),
    (113, "Freshwater eel", "fish", "#8B5A2B", "fillet"),
    (114, "Eel sauce", "sauce", "#5B3A1A", "sauce"),
    (115, "Cucumber", "vegetable", "#4C8C3A", "stick"),
    (116, "Sesame seeds", "seasoning", "#E8D9B0", "seed"),
    (117, "Sea bream", "fish", "#F6C9C2", "fillet"),
    (118, "Scallop", "shellfish", "#F3E6D3", "shell"),
    (119, "Wasabi", "seasoning", "#8DB600", "paste"),
    (120, "Spring onion", "herb", "#6BBF59", "stalk"),
    (121, "Flying fish roe", "roe", "#FF7F27", "roe"),
    (122, "Mackerel", "fish", "#8FA3AD", "fillet"),
    (123, "Daikon radish", "vegetable", "#F5F5F0", "root"),
    (124, "Shiso leaf", "herb", "#3F8F3F", "leaf"),
    (125, "Sea urchin", "shellfish", "#E8A33D", "roe"),
    (126, "Pickled ginger", "pickle", "#F7C6C7", "slice"),
    (127, "Soy sauce", "sauce", "#3B1F0E", "sauce"),
    (128, "Tofu", "soy", "#F4F0E0", "block"),
    (129, "Fried tofu pouch", "soy", "#D9A441", "pouch"),
    (130, "Shiitake", "mushroom", "#7B4B2A", "mushroom"),
    (131, "Carrot", "vegetable", "#F08A24", "root"),
    (132, "Lemon", "citrus", "#F7E04B", "slice"),
    (133, "Garlic", "vegetable", "#F2EBD9", "bulb"),
    (134, "Asparagus", "vegetable", "#6E9F3A", "stalk"),
    (135, "Beef", "meat", "#B03A2E", "steak"),
    (136, "Enoki", "mushroom", "#F1E9D2", "mushroom"),
    (137, "Chicken", "meat", "#F2C6A0", "steak"),
    (138, "Pork", "meat", "#F0A8A0", "steak"),
    (139, "Cabbage", "vegetable", "#B8D98B", "leaf"),
    (140, "Tonkatsu sauce", "sauce", "#5A2E12", "sauce"),
    (141, "Panko breadcrumbs", "batter", "#E8C27A", "powder"),
    (142, "Sweet potato", "vegetable", "#8E3F6E", "root"),
    (143, "Onion", "vegetable", "#E6D3A3", "bulb"),
    (144, "Butter", "dairy", "#F9E27D", "cube"),
    (145, "Mirin", "sauce", "#E9C46A", "sauce"),
    (146, "Black pepper", "seasoning", "#3A3A3A", "powder"),
    (147, "Cooking sake", "sauce", "#EDEBE0", "sauce"),
    (148, "Ponzu", "sauce", "#C98A3B", "sauce"),
    (149, "Horse mackerel", "fish", "#9DB4C0", "fillet"),
    (150, "Miso", "sauce", "#C68E3F", "paste"),
    (151, "Bonito", "fish", "#9E2A2B", "fillet"),
    (152, "Yuzu", "citrus", "#F2C300", "slice"),
    (153, "Lotus root", "vegetable", "#EADBC8", "slice"),
    (154, "Bamboo shoot", "vegetable", "#E3CF9A", "stalk"),
    (155, "Snow peas", "vegetable", "#8BC34A", "pod"),
    (156, "Abalone", "shellfish", "#B7A58B", "shell"),
    (157, "Sea salt", "seasoning", "#F2F2F2", "powder"),
    (158, "Clam", "shellfish", "#D8C3A5", "shell"),
    (159, "Cream cheese", "dairy", "#FBF6EA", "cube"),
    (160, "Sweet shrimp", "crustacean", "#FF9E80", "shrimp"),
    (161, "Spinach", "vegetable", "#2E7D32", "leaf"),
    (162, "Eggplant", "vegetable", "#5B2A6E", "half"),
    (163, "Mountain yam", "vegetable", "#EDE3D0", "root"),
    (164, "Natto", "soy", "#B8860B", "bean"),
    (165, "Pumpkin", "vegetable", "#E98A15", "slice"),
    (166, "Flounder", "fish", "#F1E7DA", "fillet"),
    (167, "Spicy cod roe", "roe", "#E8505B", "roe"),
    (168, "Kimchi", "pickle", "#D1453B", "leaf"),
    (169, "Duck", "meat", "#8E3B2F", "steak"),
    (170, "Mitsuba", "herb", "#5DA34B", "leaf"),
    (171, "Okra", "vegetable", "#4E8B2E", "pod"),
    (172, "Herring roe", "roe", "#F2D16B", "roe"),
    (173, "Tempura batter", "batter", "#F6E7B0", "powder"),
    (174, "Shishito pepper", "vegetable", "#3C8D2F", "pod"),
    (175, "Ginger", "vegetable", "#E3B96A", "root"),
    (176, "Sea bass", "fish", "#E7E2DA", "fillet"),
    (177, "Pacific saury", "fish", "#7F8C99", "fillet"),
    (178, "Snow crab", "crustacean", "#E55B3C", "claw"),
    (179, "Tiger prawn", "crustacean", "#E2725B", "shrimp"),
    (180, "Quail egg", "egg", "#F0E2C8", "egg"),
    (181, "Medium fatty tuna", "fish", "#E8837E", "fillet"),
    (182, "Kelp", "seaweed", "#3E4A2B", "leaf"),
    (183, "Sesame oil", "oil", "#C8922B", "sauce"),
    (184, "Oyster", "shellfish", "#C9C2B5", "shell"),
    (185, "Sweet corn", "vegetable", "#F6D23C", "kernel"),
    (186, "Tomato", "vegetable", "#E53935", "round"),
    (187, "Potato", "vegetable", "#D9B36C", "round"),
    (188, "Cheese", "dairy", "#F7C948", "slice"),
    (189, "Cream", "dairy", "#FFF8E7", "sauce"),
    (190, "Maitake", "mushroom", "#8D6E63", "mushroom"),
    (191, "Golden eye snapper", "fish", "#E35D4F", "fillet"),
    (192, "Burdock root", "vegetable", "#7A5C3E", "root"),
    (193, "Cod", "fish", "#F3EEE7", "fillet"),
    (194, "Yuzu pepper paste", "seasoning", "#9CB53B", "paste"),
    (195, "Seven-spice pepper", "seasoning", "#C0392B", "powder"),
    (196, "Turban shell", "shellfish", "#6D5D4B", "shell"),
    (197, "Surf clam", "shellfish", "#F28B66", "shell"),
    (198, "Gizzard shad", "fish", "#B0BEC5", "fillet"),
    (199, "Sudachi lime", "citrus", "#7CB342", "slice"),
    (200, "Conger eel", "fish", "#A1887F", "fillet"),
    (201, "Firefly squid", "cephalopod", "#7E57C2", "tentacle"),
    (202, "Matsutake", "mushroom", "#C19A6B", "mushroom"),
    (203, "Sea grapes", "seaweed", "#66BB6A", "sprig"),
    (204, "Wakame", "seaweed", "#2E5E2E", "leaf"),
    (205, "Pufferfish", "fish", "#F5F5F5", "fillet"),
    (206, "Hijiki", "seaweed", "#212121", "sprig"),
    (207, "Dashi broth", "sauce", "#D7B56D", "sauce"),
    (208, "Pickled plum", "pickle", "#C2185B", "round"),
    (209, "King crab", "crustacean", "#D84315", "claw"),
    (210, "Crab miso", "roe", "#8D6E3F", "paste"),
    (211, "Ark shell", "shellfish", "#E64A19", "shell"),
    (212, "Chives", "herb", "#558B2F", "stalk"),
    (213, "Caviar", "roe", "#263238", "roe"),
    (214, "Pork belly", "meat", "#E57373", "steak"),
    (215, "Leek", "vegetable", "#9CCC65", "stalk"),
    (216, "Teriyaki sauce", "sauce", "#6D3B1E", "sauce"),
    (217, "Ginkgo nut", "vegetable", "#CDDC39", "nut"),
    (218, "Chestnut", "vegetable", "#8D5524", "nut"),
    (219, "Sea cucumber", "shellfish", "#5D4037", "log"),
    (220, "Monkfish liver", "fish", "#F4A460", "block"),
    (221, "Botan shrimp", "crustacean", "#FF8A65", "shrimp"),
    (222, "Striped jack", "fish", "#DCE3E8", "fillet"),
    (223, "Myoga ginger", "herb", "#E8A0BF", "bud"),
    (224, "Cod milt", "roe", "#FFF3E0", "roe"),
    (225, "Blackthroat seaperch", "fish", "#FF7043", "fillet"),
    (226, "Gold leaf", "luxury", "#FFD700", "flake"),
    (227, "Spiny lobster", "crustacean", "#C62828", "shrimp"),
    (228, "Sansho pepper", "seasoning", "#7CB342", "powder"),
    (229, "Beef tongue", "meat", "#C48B7B", "steak"),
    (230, "Whitebait", "fish", "#F5F5DC", "tiny-fish"),
    (231, "Black truffle", "luxury", "#3E2723", "round"),
    (232, "Hairy crab", "crustacean", "#BF5B30", "claw"),
    (233, "Fatty tuna belly", "fish", "#F8A5A0", "fillet"),
    (234, "Thornhead", "fish", "#E53935", "fillet"),
    (235, "Wagyu sirloin", "meat", "#A93226", "steak"),
    (236, "Truffle oil", "oil", "#B8860B", "sauce"),
    (237, "Chrysanthemum petals", "herb", "#FFC107", "petal"),
]

BASE_ITEM = (100, "Rice", "base", "#F4F1E8", "rice")

# First stage of every ingredient (the stage index from which it may appear).
FIRST_STAGE = {
    101: 1, 102: 3, 103: 6, 104: 11, 105: 17, 106: 23, 107: 29, 108: 33, 109: 38,
    110: 38, 111: 44, 112: 47, 113: 53, 114: 53, 115: 6, 116: 45, 117: 91, 118: 103,
    119: 112, 120: 115, 121: 115, 122: 121, 123: 124, 124: 124, 125: 139, 126: 142,
    127: 154, 128: 157, 129: 160, 130: 163, 131: 169, 132: 175, 133: 178, 134: 181,
    135: 187, 136: 196, 137: 199, 138: 211, 139: 211, 140: 211, 141: 214, 142: 220,
    143: 223, 144: 232, 145: 241, 146: 262, 147: 262, 148: 271, 149: 274, 150: 277,
    151: 289, 152: 295, 153: 316, 154: 325, 155: 325, 156: 334, 157: 334, 158: 340,
    159: 349, 160: 361, 161: 367, 162: 383, 163: 406, 164: 412, 165: 424, 166: 439,
    167: 454, 168: 454, 169: 475, 170: 484, 171: 490, 172: 502, 173: 535, 174: 541,
    175: 541, 176: 550, 177: 565, 178: 592, 179: 607, 180: 619, 181: 676, 182: 679,
    183: 694, 184: 706, 185: 727, 186: 733, 187: 739, 188: 745, 189: 751, 190: 757,
    191: 811, 192: 823, 193: 841, 194: 847, 195: 847, 196: 862, 197: 868, 198: 874,
    199: 874, 200: 901, 201: 907, 202: 913, 203: 964, 204: 964, 205: 997, 206: 1003,
    207: 1009, 208: 1027, 209: 1048, 210: 1048, 211: 1054, 212: 1054, 213: 1072,
    214: 1087, 215: 1087, 216: 1087, 217: 1099, 218: 1105, 219: 1189, 220: 1207,
    221: 1222, 222: 1234, 223: 1234, 224: 1261, 225: 1279, 226: 1330, 227: 1351,
    228: 1351, 229: 1357, 230: 1363, 231: 1381, 232: 1414, 233: 1537, 234: 1722,
    235: 1780, 236: 1780, 237: 1780,
}

# Cooking stations: item id, kitchenware number, display name, kind of cooking,
# whether the dish comes out hot.
STATIONS = [
    (301, 7, "Sushi board", "hand-pressed", False),
    (302, 8, "Bamboo rolling mat", "rolled", False),
    (303, 10, "Frying pan", "pan-fried", True),
    (304, 11, "Charcoal grill", "grilled", True),
    (305, 12, "Sashimi knife", "knife-cut", False),
    (306, 13, "Oven", "baked", True),
]

# The other kitchenware numbers and their roles in a shift.
KITCHENWARE_ROLES = {
    1: ("Green tea urn", "drink station 1"),
    2: ("Juice dispenser", "drink station 2"),
    3: ("Sake warmer", "drink station 3"),
    4: ("Lucky cat", "adds coins to every payment"),
    5: ("Snack shelf", "snacks that calm waiting guests"),
    6: ("Phone", "orders ingredient deliveries"),
    9: ("Conveyor belt", "carries dishes past the guests in stage 3"),
}

# Dish kinds: number, English name, stations a dish of this kind is made at,
# whether it is built on rice (True always, False never, None either way),
# the menu tab it is listed under when made at a cold station.
KINDS = [
    (1, "Nigiri", [301], True),
    (2, "Gunkan", [301], True),
    (3, "Temari", [301], True),
    (4, "Maki roll", [302], True),
    (5, "Inari", [301], True),
    (6, "Inside-out roll", [302], True),
    (7, "Hot pot", [], None),  # kept for the text table; no dish is of this kind
    (8, "Sashimi", [305], False),
    (9, "Hot dish", [303, 304, 306], None),
    (10, "Onigiri", [301], True),
    (11, "Tataki", [305, 304], False),
    (12, "Pressed sushi", [305], True),  # pressed in a mould, cut with the knife
]

# Recipe-menu tabs: sushi (rice dishes from the cold stations), sashimi and
# other cold plates without rice, and the hot kitchen.
MENU_TABS = [
    (0, "Sushi"),
    (1, "Sashimi & cold plates"),
    (2, "Hot kitchen"),
]

# The word every dish name of a kind carries; hot dishes instead carry one of
# their station's words.
KIND_NAME_WORD = {1: "nigiri", 2: "gunkan", 3: "temari", 4: "maki", 5: "inari",
                  6: "inside-out roll", 8: "sashimi", 10: "onigiri", 11: "tataki",
                  12: "pressed sushi"}
STATION_NAME_WORDS = {303: ["pan-fried", "fried rice", "tempura", "katsu", "teriyaki"],
                      304: ["grilled", "from the grill"], 306: ["baked", "gratin"]}

HOT_STATIONS = {s[0] for s in STATIONS if s[4]}
SUSHI_KINDS = {k[0] for k in KINDS if k[3] is True}


def menu_tab(kind, station):
    """The tab a dish is listed under, from its kind and station."""
    if station in HOT_STATIONS:
        return 2
    return 0 if kind in SUSHI_KINDS else 1


def ingredient(item_id):
    for row in INGREDIENTS:
        if row[0] == item_id:
            return row
    if item_id == BASE_ITEM[0]:
        return BASE_ITEM
    raise KeyError(item_id)


def world_dict(dishes=None):
    """The world as written to content/world.json."""
    items = []
    for item_id, name, category, colour, shape in [BASE_ITEM] + INGREDIENTS:
        items.append({
            "id": item_id,
            "name": name,
            "category": category,
            "colour": colour,
            "shape": shape,
            "firstStage": 0 if item_id == 100 else FIRST_STAGE[item_id],
        })
    world = {
        "items": items,
        "stations": [
            {"id": sid, "kitchenware": ware, "name": name, "cooking": cooking, "hot": hot,
             "nameWords": STATION_NAME_WORDS.get(sid, [])}
            for sid, ware, name, cooking, hot in STATIONS
        ],
        "kitchenware": [
            {"number": n, "name": name, "role": role}
            for n, (name, role) in sorted(KITCHENWARE_ROLES.items())
        ],
        "kinds": [
            {"kind": k, "name": name, "stations": st, "rice": rice,
             "nameWord": KIND_NAME_WORD.get(k, "")}
            for k, name, st, rice in KINDS
        ],
        "menuTabs": [{"tab": t, "name": name} for t, name in MENU_TABS],
    }
    if dishes is not None:
        world["dishes"] = dishes
    return world


def _check_roster():
    ids = [r[0] for r in INGREDIENTS]
    assert ids == list(range(101, 238)), "ingredient ids must be 101..237 in order"
    names = [r[1] for r in INGREDIENTS] + [BASE_ITEM[1]]
    assert len(set(names)) == len(names), "ingredient names must be unique"
    assert set(FIRST_STAGE) == set(ids)


_check_roster()

if __name__ == "__main__":
    import tables
    tables.main()
