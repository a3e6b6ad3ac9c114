#!/usr/bin/env python3
"""Builds every UI picture of the game: the 71 atlas sets, the loose images, contact sheets.

    build.py --out DIR [--jobs N] [--only SET ...]

Writes DIR/pvr/NAME.plist + DIR/pvr/NAME.pvr.ccz for every atlas set, the loose
images at their resource names, and one contact sheet per atlas set into
DIR/contact/ (plus the loose images and the joined map strip) for review.
The food, guest, kitchenware and encyclopedia pictures come from the module in
food/ (FRAMES: {set: {frame: function returning an RGBA image}}) and are packed
into the sets it names; without that module the sets are built from the UI
pictures alone.
"""
import argparse
import multiprocessing
import os
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.dirname(HERE))

from PIL import Image  # noqa: E402

# the atlas-set name table, by set number
SET_NAMES = (
    "welcome more_game loading level_bg_ui_1 level_bg_1 level_bg_2 level_bg_3 level_bg_4 level_bg_5 "
    "level_bg_6 level_bg_7 level_bg_8 level_bg_9 level_bg_10 level_bg_11 level_bg_12 level_bg_13 level_bg_14 "
    "top_information level_btn level_ui lock lock_poup sign_in public_ui_1 setting layer_top store more_btn "
    "level_public_1 finish_food_1 finish_food_2 finish_food_3 finish_food_4 food_menu study studying studyed "
    "study_checked kitchen_upgrade_public chengjiu baike baike_img_public upgrade_food public_food_btn "
    "upgrade_kitchen hints_box checked guide level_free game_ui game_btn public_guest_1 public_guest_2 "
    "public_guest_3 public_guest_4 game_box add_snack game_smoke star_action closing estimate pause phone "
    "add_time ready study_hint reward sj_level sj_close selfeAd").split()
assert len(SET_NAMES) == 71


def load_registry():
    """Imports the screens' modules (which register their frames) and the food-art module."""
    import kit
    import ui_backgrounds  # noqa: F401
    import ui_effects  # noqa: F401
    import ui_map  # noqa: F401
    import ui_map_strip  # noqa: F401
    import ui_menus  # noqa: F401
    import ui_shift  # noqa: F401
    import ui_video  # noqa: F401
    import ui_welcome  # noqa: F401
    frames = {s: dict(kit.FRAMES.get(s, {})) for s in SET_NAMES}
    unknown = set(kit.FRAMES) - set(SET_NAMES)
    if unknown:
        raise SystemExit(f"frames registered for unknown sets: {sorted(unknown)}")
    notes = []
    try:
        import food
        food_frames = getattr(food, "FRAMES", {})
    except ImportError as e:
        food_frames = {}
        if os.path.isdir(os.path.join(HERE, "food")):
            notes.append(f"food module not importable: {e}")
        else:
            notes.append("food module not present: food, guest, kitchenware and encyclopedia frames not built")
    for s, fr in food_frames.items():
        if s not in frames:
            notes.append(f"food module names unknown set {s}: skipped")
            continue
        for name, fn in fr.items():
            frames[s][name] = ("food", fn)
    return frames, kit.FILES, notes


_REG = None


def _registry():
    global _REG
    if _REG is None:
        _REG = load_registry()
    return _REG


def _draw(name, fn):
    if isinstance(fn, tuple):
        img = fn[1]()
    else:
        img = fn()
    if not isinstance(img, Image.Image):
        raise TypeError(f"{name}: drawing returned {type(img).__name__}, not an image")
    return img.convert("RGBA")


def build_set_task(args):
    set_name, out = args
    from common import atlas, contact
    start = time.time()
    frames, _, _ = _registry()
    drawn, warnings = {}, []
    for name, fn in sorted(frames[set_name].items()):
        try:
            drawn[name] = _draw(name, fn)
        except Exception:
            if isinstance(fn, tuple):   # a broken food picture must not stop the UI build
                warnings.append(f"{set_name}/{name}: food drawing failed:\n{traceback.format_exc(limit=3)}")
                continue
            raise
    if not drawn:
        warnings.append(f"{set_name}: no frames (written as an empty set)")
        from common import klbt, plist
        os.makedirs(os.path.join(out, "pvr"), exist_ok=True)
        klbt.write(os.path.join(out, "pvr", set_name + ".pvr.ccz"), Image.new("RGBA", (16, 16)))
        with open(os.path.join(out, "pvr", set_name + ".plist"), "w", encoding="utf-8") as f:
            f.write(plist.frame_list([], (16, 16), set_name + ".pvr.ccz"))
        return set_name, (16, 16), 0, time.time() - start, warnings
    tw, th, size = atlas.build_set(set_name, drawn, out)
    os.makedirs(os.path.join(out, "contact"), exist_ok=True)
    sheet = contact.sheet(f"{SET_NAMES.index(set_name)} {set_name}  texture {tw}x{th}",
                          sorted(drawn.items()), cell=160 if len(drawn) > 40 else 200)
    _save_sheet(sheet, os.path.join(out, "contact", set_name + ".png"))
    return set_name, (tw, th), size, time.time() - start, warnings


def _save_sheet(sheet, path):
    # review pictures only: 256 colours keep the resource folder small
    sheet.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT).save(path, optimize=True)


def build_file_task(args):
    path, out = args
    start = time.time()
    _, files, _ = _registry()
    img = _draw(path, files[path])
    dest = os.path.join(out, path)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    img.save(dest, compress_level=9)
    return path, img.size, os.path.getsize(dest), time.time() - start, []


def _task(job):
    kind, arg = job
    return build_set_task(arg) if kind == "set" else build_file_task(arg)


def map_strip_sheet(out):
    """Joins the 28 map tiles, read back from the written atlases, into one review picture."""
    from common import klbt, plist
    tiles = {}
    for k in range(14):
        name = f"level_bg_{k + 1}"
        with open(os.path.join(out, "pvr", name + ".plist"), encoding="utf-8") as f:
            rects = plist.parse_frames(f.read())
        tex = klbt.read_image(os.path.join(out, "pvr", name + ".pvr.ccz"))
        for fname, (x, y, w, h) in rects.items():
            tiles[fname] = tex.crop((x, y, x + w, y + h))
    tw, th = tiles["level_background0.png"].size
    cols, per = 7, 4
    scale = 0.25
    sw, sh = int(tw * scale), int(th * scale)
    sheet = Image.new("RGBA", (cols * (sw + 8), per * sh + 8), (250, 250, 250, 255))
    for i in range(28):
        col, row = i // per, per - 1 - i % per     # each column runs upward, bottom tile first
        sheet.paste(tiles[f"level_background{i}.png"].resize((sw, sh), Image.LANCZOS), (col * (sw + 8), row * sh))
    _save_sheet(sheet, os.path.join(out, "contact", "map_strip.png"))


def loose_sheet(out, paths):
    from common import contact
    items = [(p, Image.open(os.path.join(out, p)).convert("RGBA")) for p in paths]
    _save_sheet(contact.sheet("loose images", items, cell=300), os.path.join(out, "contact", "loose_images.png"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--jobs", type=int, default=0)
    ap.add_argument("--only", nargs="*", help="build only these sets (and no loose files)")
    args = ap.parse_args()
    out = os.path.abspath(args.out)
    frames, files, notes = _registry()
    sets = args.only or SET_NAMES
    jobs = [("set", (s, out)) for s in sets]
    if not args.only:
        jobs += [("file", (p, out)) for p in sorted(files)]
    # heavy sets first so the pool stays busy to the end
    jobs.sort(key=lambda j: 0 if j[1][0].startswith("level_bg_") and j[1][0] != "level_bg_ui_1" else 1)
    n = args.jobs or os.cpu_count() or 2
    start = time.time()
    total = 0
    warnings = []
    ctx = multiprocessing.get_context("fork")
    with ctx.Pool(n) as pool:
        for name, size, nbytes, took, warn in pool.imap_unordered(_task, jobs):
            total += nbytes
            warnings += warn
    if not args.only:
        map_strip_sheet(out)
        loose_sheet(out, sorted(files))
    for msg in notes + warnings:
        print("note:", msg)
    print(f"images: {len(jobs)} outputs, {total / 1e6:.1f} MB, {time.time() - start:.1f} s on {n} workers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
