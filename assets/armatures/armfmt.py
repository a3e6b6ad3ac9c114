"""Writing, reading, checking and posing armature file sets (docs/formats.md).

A file set is NAME.png (one texture), NAME.plist (its frame list) and one or more
skeleton XML files. The reader and the posing code here are what the review
sheet is drawn with, so drawing it also proves that the written files are whole.
"""
import math
import os
import re
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr

import numpy as np
from PIL import Image

NUM_ATTRS = ("x", "y", "sx", "sy", "r", "a")
DEFAULTS = {"x": 0.0, "y": 0.0, "sx": 1.0, "sy": 1.0, "r": 0.0, "a": 255.0}


# ---------------------------------------------------------------- model

class Movement:
    def __init__(self, name, duration, loop, fps):
        self.name, self.duration, self.loop, self.fps = name, duration, loop, fps
        self.tracks = {}  # bone name -> list of key dicts, each with "f"

    def track(self, bone, *keys):
        self.tracks[bone] = sorted((dict(k) for k in keys), key=lambda k: k["f"])
        return self


def K(f, **attrs):
    """One key pose; attrs among x, y, sx, sy, r, a, frame (picture name)."""
    attrs["f"] = f
    return attrs


class Armature:
    def __init__(self, name):
        self.name = name
        self.bones = []       # dicts: name, parent, frame, x, y, sx, sy, r, a, z
        self.movements = []

    def bone(self, name, frame="", parent=None, x=0, y=0, sx=1, sy=1, r=0, a=255, z=0):
        self.bones.append(dict(name=name, parent=parent, frame=frame, x=x, y=y, sx=sx, sy=sy, r=r, a=a, z=z))
        return self

    def movement(self, name, duration, loop, fps=24):
        m = Movement(name, duration, loop, fps)
        self.movements.append(m)
        return m


class FileSet:
    """base: file set name under gl/ ("Yyanwudonghua_1007new"); pictures: name -> RGBA image;
    skeletons: xml file base name -> list of Armature."""

    def __init__(self, base, pictures, skeletons):
        self.base, self.pictures, self.skeletons = base, pictures, skeletons

    def frame_name(self, pic):
        return f"{self.base}_{pic}.png" if pic else ""


# ---------------------------------------------------------------- writing

def fmt(v):
    v = round(float(v), 3)
    if v == int(v):
        return str(int(v))
    return f"{v:.3f}".rstrip("0").rstrip(".")


def pack(pictures, pad=2):
    """Shelf packing, tallest first; returns ({name: (x, y, w, h)}, width, height)."""
    order = sorted(pictures, key=lambda n: (-pictures[n].size[1], -pictures[n].size[0], n))
    total = sum((im.size[0] + pad) * (im.size[1] + pad) for im in pictures.values())
    width = 256
    while width * width < total * 1.3 or width < max(im.size[0] for im in pictures.values()) + 2 * pad:
        width *= 2
    x, y, row_h, rects = pad, pad, 0, {}
    for n in order:
        w, h = pictures[n].size
        if x + w + pad > width:
            x, y, row_h = pad, y + row_h + pad, 0
        rects[n] = (x, y, w, h)
        x += w + pad
        row_h = max(row_h, h)
    height = 1 << (y + row_h + pad - 1).bit_length()
    return rects, width, height


def write_plist(path, texture_name, frames, size):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "  <key>frames</key>", "  <dict>"]
    for name in sorted(frames):
        x, y, w, h = frames[name]
        out += [f"    <key>{escape(name)}</key>", "    <dict>",
                f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>",
                "      <key>offset</key><string>{0,0}</string>",
                "      <key>rotated</key><false/>",
                f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>",
                f"      <key>sourceSize</key><string>{{{w},{h}}}</string>",
                "    </dict>"]
    out += ["  </dict>", "  <key>metadata</key>", "  <dict>",
            "    <key>format</key><integer>2</integer>",
            f"    <key>size</key><string>{{{size[0]},{size[1]}}}</string>",
            f"    <key>textureFileName</key><string>{escape(texture_name)}</string>",
            "  </dict>", "</dict>", "</plist>"]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def skeleton_xml(fs, armatures):
    out = ['<armatureData version="1">']
    for arm in armatures:
        out.append(f"  <armature name={quoteattr(arm.name)}>")
        for b in arm.bones:
            attrs = [f"name={quoteattr(b['name'])}"]
            if b["parent"]:
                attrs.append(f"parent={quoteattr(b['parent'])}")
            attrs.append(f"frame={quoteattr(fs.frame_name(b['frame']))}")
            attrs += [f'{k}="{fmt(b[k])}"' for k in NUM_ATTRS] + [f'z="{b["z"]}"']
            out.append("    <bone " + " ".join(attrs) + "/>")
        for m in arm.movements:
            out.append(f'    <movement name={quoteattr(m.name)} duration="{m.duration}" fps="{m.fps}" '
                       f'loop="{1 if m.loop else 0}">')
            for b in arm.bones:  # tracks in bone order
                keys = m.tracks.get(b["name"])
                if not keys:
                    continue
                out.append(f"      <track bone={quoteattr(b['name'])}>")
                for k in keys:
                    attrs = [f'f="{k["f"]}"'] + [f'{a}="{fmt(k[a])}"' for a in NUM_ATTRS if a in k]
                    if "frame" in k:
                        attrs.append(f"frame={quoteattr(fs.frame_name(k['frame']))}")
                    out.append("        <key " + " ".join(attrs) + "/>")
                out.append("      </track>")
            out.append("    </movement>")
        out.append("  </armature>")
    out.append("</armatureData>")
    return "\n".join(out) + "\n"


def write_fileset(fs, gl_dir):
    rects, w, h = pack(fs.pictures)
    page = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for n, (x, y, _, _) in rects.items():
        page.paste(fs.pictures[n], (x, y))
    page.save(os.path.join(gl_dir, fs.base + ".png"), optimize=True)
    write_plist(os.path.join(gl_dir, fs.base + ".plist"), fs.base + ".png",
                {fs.frame_name(n): r for n, r in rects.items()}, (w, h))
    for xml_name, arms in fs.skeletons.items():
        with open(os.path.join(gl_dir, xml_name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
            f.write(skeleton_xml(fs, arms))


# ---------------------------------------------------------------- reading and checking

def read_plist(path):
    root = ET.parse(path).getroot()

    def value(node):
        if node.tag == "dict":
            items = list(node)
            return {items[i].text: value(items[i + 1]) for i in range(0, len(items), 2)}
        if node.tag == "integer":
            return int(node.text)
        if node.tag in ("true", "false"):
            return node.tag == "true"
        return node.text or ""

    return value(root[0])


def rect_of(text):
    nums = [int(n) for n in re.findall(r"-?\d+", text)]
    return tuple(nums)


def read_skeleton(path):
    """Returns {armature name: {"bones": [...], "movements": [...]}} with numbers parsed."""
    root = ET.parse(path).getroot()
    if root.tag != "armatureData":
        raise ValueError(f"{path}: root is {root.tag}")
    arms = {}
    for a in root.findall("armature"):
        bones = []
        for b in a.findall("bone"):
            d = {"name": b.get("name"), "parent": b.get("parent"), "frame": b.get("frame", ""),
                 "z": int(b.get("z", "0"))}
            for k in NUM_ATTRS:
                d[k] = float(b.get(k, DEFAULTS[k]))
            bones.append(d)
        movements = []
        for m in a.findall("movement"):
            tracks = {}
            for t in m.findall("track"):
                keys = []
                for k in t.findall("key"):
                    d = {"f": int(k.get("f"))}
                    for at in NUM_ATTRS:
                        if k.get(at) is not None:
                            d[at] = float(k.get(at))
                    if k.get("frame") is not None:
                        d["frame"] = k.get("frame")
                    keys.append(d)
                tracks[t.get("bone")] = keys
            movements.append({"name": m.get("name"), "duration": int(m.get("duration")),
                              "fps": int(m.get("fps")), "loop": m.get("loop") == "1", "tracks": tracks})
        arms[a.get("name")] = {"bones": bones, "movements": movements}
    return arms


def load_fileset(gl_dir, base, xml_names):
    """Reads a written file set back and checks it; raises ValueError on any inconsistency."""
    plist = read_plist(os.path.join(gl_dir, base + ".plist"))
    tex_name = plist["metadata"]["textureFileName"]
    texture = Image.open(os.path.join(gl_dir, tex_name)).convert("RGBA")
    errors = []
    if tex_name != base + ".png":
        errors.append(f"textureFileName {tex_name}")
    if rect_of(plist["metadata"]["size"]) != texture.size:
        errors.append("metadata size differs from the PNG")
    frames = {}
    for name, fr in plist["frames"].items():
        x, y, w, h = rect_of(fr["frame"])
        if not name.startswith(base + "_"):
            errors.append(f"frame {name} does not start with {base}_")
        if x < 0 or y < 0 or x + w > texture.size[0] or y + h > texture.size[1] or fr["rotated"]:
            errors.append(f"frame {name} outside the texture")
        frames[name] = texture.crop((x, y, x + w, y + h))
    arms = {}
    for xml_name in xml_names:
        for aname, arm in read_skeleton(os.path.join(gl_dir, xml_name + ".xml")).items():
            seen = set()
            for b in arm["bones"]:
                if b["parent"] and b["parent"] not in seen:
                    errors.append(f"{aname}: bone {b['name']} names a parent that is not an earlier bone")
                if b["frame"] and b["frame"] not in frames:
                    errors.append(f"{aname}: bone {b['name']} shows unknown frame {b['frame']}")
                seen.add(b["name"])
            if not arm["movements"]:
                errors.append(f"{aname}: no movement")
            for m in arm["movements"]:
                if m["duration"] <= 0 or m["fps"] <= 0:
                    errors.append(f"{aname}/{m['name']}: bad duration or fps")
                for bone, keys in m["tracks"].items():
                    if bone not in seen:
                        errors.append(f"{aname}/{m['name']}: track of unknown bone {bone}")
                    fs_ = [k["f"] for k in keys]
                    if fs_ != sorted(set(fs_)) or fs_[0] < 0 or fs_[-1] > m["duration"]:
                        errors.append(f"{aname}/{m['name']}/{bone}: key frames not increasing in 0..duration")
                    for k in keys:
                        if k.get("frame") and k["frame"] not in frames:
                            errors.append(f"{aname}/{m['name']}/{bone}: unknown frame {k['frame']}")
            arms[aname] = arm
    if errors:
        raise ValueError(f"{base}: " + "; ".join(errors))
    return frames, arms


# ---------------------------------------------------------------- posing and drawing

def pose(arm, movement, f):
    """World pose of every bone at frame f of a movement: list of (bone, 3x3 matrix, alpha, frame)."""
    out, world = [], {}
    for b in arm["bones"]:
        v = {k: b[k] for k in NUM_ATTRS}
        v["frame"] = b["frame"]
        keys = movement["tracks"].get(b["name"], []) if movement else []
        if keys:
            resolved, prev = [], dict(v)
            for k in keys:  # attributes left out keep the previous key's value
                cur = dict(prev)
                cur.update({a: k[a] for a in list(NUM_ATTRS) + ["frame"] if a in k})
                cur["f"] = k["f"]
                resolved.append(cur)
                prev = cur
            if f <= resolved[0]["f"]:
                v = resolved[0]
            elif f >= resolved[-1]["f"]:
                v = resolved[-1]
            else:
                i = max(j for j, k in enumerate(resolved) if k["f"] <= f)
                k0, k1 = resolved[i], resolved[i + 1]
                t = (f - k0["f"]) / (k1["f"] - k0["f"])
                v = {a: k0[a] + (k1[a] - k0[a]) * t for a in NUM_ATTRS}
                v["frame"] = k0["frame"]
        r = math.radians(v["r"])
        c, s = math.cos(r), math.sin(r)
        local = np.array([[c * v["sx"], s * v["sy"], v["x"]],
                          [-s * v["sx"], c * v["sy"], v["y"]],
                          [0, 0, 1.0]])
        m = world[b["parent"]] @ local if b["parent"] else local
        world[b["name"]] = m
        out.append((b, m, v["a"], v["frame"]))
    return out


def setup_bounds(arm, frames):
    """Bounding box (x0, y0, x1, y1) of the setup pose, y up."""
    pts = []
    for b, m, a, fr in pose(arm, None, 0):
        if fr and fr in frames:
            w, h = frames[fr].size
            for cx, cy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)):
                p = m @ np.array([cx, cy, 1.0])
                pts.append(p[:2])
    pts = np.array(pts)
    return tuple(pts.min(axis=0)) + tuple(pts.max(axis=0))


def draw_pose(canvas, frames, arm, movement, f, origin, scale=1.0):
    """Draws the armature onto an RGBA canvas; origin is the canvas pixel of the armature origin."""
    items = pose(arm, movement, f)
    order = sorted(range(len(items)), key=lambda i: (items[i][0]["z"], i))
    to_canvas = np.array([[scale, 0, origin[0]], [0, -scale, origin[1]], [0, 0, 1.0]])
    for i in order:
        b, m, alpha, fr = items[i]
        if not fr or alpha <= 0:
            continue
        img = frames[fr]
        w, h = img.size
        # sprite pixel (u, v) -> bone point (u - w/2, h/2 - v)
        pix_to_bone = np.array([[1, 0, -w / 2], [0, -1, h / 2], [0, 0, 1.0]])
        full = to_canvas @ m @ pix_to_bone
        if abs(np.linalg.det(full[:2, :2])) < 1e-6:
            continue
        inv = np.linalg.inv(full)
        layer = img.transform(canvas.size, Image.AFFINE, tuple(inv[:2].flatten()), resample=Image.BILINEAR)
        if alpha < 255:
            a = layer.getchannel("A").point(lambda p: int(p * alpha / 255))
            layer.putalpha(a)
        canvas.alpha_composite(layer)
