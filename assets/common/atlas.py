"""Builds one atlas set: packs its frames and writes the frame list and texture."""
import os

from PIL import Image

from . import klbt, packer, plist


def build_set(name, frames, out_dir, padding=2):
    """frames: dict {frame name: RGBA image}. Writes pvr/NAME.plist and pvr/NAME.pvr.ccz.

    Returns (texture width, texture height, bytes written).
    """
    names = sorted(frames)
    if not names:
        raise ValueError(f"atlas set {name} has no frames")
    sizes = [frames[n].size for n in names]
    tw, th, places = packer.pack(sizes, padding)
    sheet = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    rects = []
    for n, (x, y) in zip(names, places):
        sheet.paste(frames[n].convert("RGBA"), (x, y))
        rects.append((n, x, y) + frames[n].size)
    pvr = os.path.join(out_dir, "pvr")
    os.makedirs(pvr, exist_ok=True)
    tex_name = name + ".pvr.ccz"
    data = klbt.encode(sheet)
    with open(os.path.join(pvr, tex_name), "wb") as f:
        f.write(data)
    text = plist.frame_list(rects, (tw, th), tex_name)
    with open(os.path.join(pvr, name + ".plist"), "w", encoding="utf-8") as f:
        f.write(text)
    return tw, th, len(data) + len(text)
