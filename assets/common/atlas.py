"""Builds one atlas set: packs its frames and writes the frame list and texture.

Each frame is pasted with its edge pixels repeated outwards into half of the
padding around it. A sprite drawn with linear filtering samples up to half a
texel beyond its frame rectangle; without the repeated edge that half texel is
the sheet's transparent black, which darkens and thins every opaque frame's
outermost pixels (a dark line where two map tiles meet).
"""
import os

import numpy as np
from PIL import Image

from . import klbt, packer, plist


def extruded(img, border):
    """The image grown by `border` pixels on every side, each new pixel a copy of the nearest edge pixel."""
    if border <= 0:
        return img
    return Image.fromarray(np.pad(np.asarray(img), ((border, border), (border, border), (0, 0)), mode="edge"), "RGBA")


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
    border = padding // 2
    for n, (x, y) in zip(names, places):
        sheet.paste(extruded(frames[n].convert("RGBA"), border), (x - border, y - border))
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
