"""Checks of the food, guest, kitchenware and encyclopedia pictures.

    cd assets/images && /usr/bin/python3 -m unittest food.test_food
"""
import os
import unittest

from PIL import ImageChops, ImageStat

from . import FRAMES, content, kitchenware

MANIFEST = os.path.join(content.ROOT, "assets", "manifest", "images_food.txt")

SIZES = {
    "guest_": (150, 220),
    "ss_": (150, 120),
    "btn_food_100.png": (150, 80),
    "btn_food_": (84, 76),
    "tickDrink_": (56, 62),
    "baike_": (150, 140),
}


def manifest():
    out = set()
    with open(MANIFEST, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("frame "):
                _, set_name, frame = line.split()
                out.add((set_name, frame))
    return out


def find(frame):
    for set_name, frames in FRAMES.items():
        if frame in frames:
            return frames[frame]()
    raise KeyError(frame)


def difference(a, b):
    """Mean absolute difference over RGBA, 0..255."""
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 4


def overlap(a, b):
    """Intersection over union of the two pictures' opaque parts."""
    ma = a.getchannel("A").point(lambda v: 255 if v > 128 else 0)
    mb = b.getchannel("A").point(lambda v: 255 if v > 128 else 0)
    both = ImageStat.Stat(ImageChops.multiply(ma, mb)).sum[0]
    either = ImageStat.Stat(ImageChops.lighter(ma, mb)).sum[0]
    return both / max(1.0, either)


def opaque_mean(img):
    """Mean RGB of the clearly opaque pixels."""
    mask = img.getchannel("A").point(lambda v: 255 if v > 200 else 0)
    return ImageStat.Stat(img.convert("RGB"), mask).mean


class ManifestTest(unittest.TestCase):
    def test_every_listed_frame_is_drawn_in_its_set(self):
        have = {(s, f) for s, frames in FRAMES.items() for f in frames}
        missing = sorted(manifest() - have)
        self.assertEqual(missing, [])

    def test_each_frame_name_lives_in_one_set(self):
        seen = {}
        for s, frames in FRAMES.items():
            for f in frames:
                self.assertNotIn(f, seen, "%s in %s and %s" % (f, seen.get(f), s))
                seen[f] = s


class DrawingTest(unittest.TestCase):
    def test_frames_are_rgba_of_their_family_size_and_not_empty(self):
        for set_name, frames in FRAMES.items():
            for name, fn in frames.items():
                img = fn()
                self.assertEqual(img.mode, "RGBA", name)
                size = next((v for k, v in SIZES.items() if name.startswith(k)), None)
                if size:
                    self.assertEqual(img.size, size, name)
                covered = ImageStat.Stat(img.getchannel("A")).mean[0] / 255
                self.assertGreater(covered, 0.08, "%s is nearly empty" % name)

    def test_drawing_is_deterministic(self):
        for name in ("guest_3_12.png", "ss_1088.png", "btn_food_107.png", "upgrade_4_8.png", "baike_120.png",
                     "tickDrink_2027.png"):
            a, b = find(name), find(name)
            self.assertEqual(a.tobytes(), b.tobytes(), name)


class KitchenwareTest(unittest.TestCase):
    def test_each_level_looks_different_from_the_one_before(self):
        for n, top in kitchenware.MAX_LEVEL.items():
            for level in range(2, top + 1):
                a = find("upgrade_%d_%d.png" % (n, level - 1))
                b = find("upgrade_%d_%d.png" % (n, level))
                self.assertGreater(difference(a, b), 2.0, "upgrade_%d_%d vs level %d" % (n, level, level - 1))

    def test_poured_drink_follows_station(self):
        tea, juice, sake = (find("tickDrink_%d.png" % d) for d in (2011, 2021, 2031))
        self.assertGreater(difference(tea, juice), 5)
        self.assertGreater(difference(juice, sake), 5)


class GuestTest(unittest.TestCase):
    MOODS = [(1, 4), (1, 7), (4, 7), (1, 10), (10, 14)]

    def test_moods_are_told_apart(self):
        for kind in range(1, 8):
            for f1, f2 in self.MOODS:
                a = find("guest_%d_%d.png" % (kind, f1))
                b = find("guest_%d_%d.png" % (kind, f2))
                self.assertGreater(difference(a, b), 1.0, "guest %d frames %d/%d" % (kind, f1, f2))

    def test_kinds_are_distinct_characters(self):
        for k1 in range(1, 8):
            for k2 in range(k1 + 1, 8):
                a = find("guest_%d_1.png" % k1)
                b = find("guest_%d_1.png" % k2)
                self.assertGreater(difference(a, b), 8, "guest kinds %d and %d" % (k1, k2))


class FoodTest(unittest.TestCase):
    def test_button_colour_follows_the_ingredient(self):
        items = content.items()
        for item_id in (101, 102, 135, 186, 213):
            rgb = items[item_id]["rgb"]
            img = find("btn_food_%d.png" % item_id)
            centre = img.crop((27, 22, 57, 50))
            mean = opaque_mean(centre)
            dist = sum(abs(m - c) for m, c in zip(mean, rgb)) / 3
            self.assertLess(dist, 70, "btn_food_%d centre %s vs %s" % (item_id, mean, rgb))

    def test_look_alikes_differ_in_outline_at_shift_size(self):
        # onion, cucumber, nori and sudachi lime were round spots on the same plate
        import itertools
        small = {i: find("btn_food_%d.png" % i).resize((44, 40)) for i in (143, 115, 103, 199, 132, 152)}
        for a, b in itertools.combinations(small, 2):
            self.assertLess(overlap(small[a], small[b]), 0.8, (a, b))

    def test_few_ingredient_buttons_share_outline_and_colour(self):
        import itertools
        small = {i: find("btn_food_%d.png" % i).resize((44, 40)) for i in range(101, 238)}
        alike = [(a, b) for a, b in itertools.combinations(small, 2)
                 if overlap(small[a], small[b]) > 0.85 and difference(small[a], small[b]) < 6]
        self.assertLess(len(alike), len(small) // 4, alike[:10])

    def test_recipes_that_differ_look_different(self):
        # another topping, another portion count, another form
        for a, b in ((1001, 1002), (1001, 1004), (1001, 1003), (1062, 1063)):
            self.assertGreater(difference(find("ss_%d.png" % a), find("ss_%d.png" % b)), 1.0, (a, b))

    def test_burnt_dish_is_darker_than_real_dishes(self):
        def lum(img):
            r, g, b = opaque_mean(img)
            return 0.3 * r + 0.59 * g + 0.11 * b
        burnt = lum(find("ss_10000.png").crop((45, 44, 105, 78)))
        for d in (1001, 1062, 1088, 1390):
            self.assertLess(burnt + 40, lum(find("ss_%d.png" % d).crop((45, 44, 105, 78))), d)


if __name__ == "__main__":
    unittest.main()
