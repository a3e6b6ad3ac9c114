"""Frame-list property lists (format 2) as the engine's sprite-frame cache reads them."""
from xml.sax.saxutils import escape

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n<dict>\n')


def frame_list(frames, texture_size, texture_file):
    """frames: list of (name, x, y, w, h) in texture pixels, untrimmed and unrotated."""
    out = [HEAD, "  <key>frames</key>\n  <dict>\n"]
    for name, x, y, w, h in frames:
        out.append(
            f"    <key>{escape(name)}</key>\n"
            "    <dict>\n"
            f"      <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>\n"
            "      <key>offset</key><string>{0,0}</string>\n"
            "      <key>rotated</key><false/>\n"
            f"      <key>sourceColorRect</key><string>{{{{0,0}},{{{w},{h}}}}}</string>\n"
            f"      <key>sourceSize</key><string>{{{w},{h}}}</string>\n"
            "    </dict>\n")
    tw, th = texture_size
    out.append("  </dict>\n  <key>metadata</key>\n  <dict>\n"
               "    <key>format</key><integer>2</integer>\n"
               f"    <key>size</key><string>{{{tw},{th}}}</string>\n"
               f"    <key>textureFileName</key><string>{escape(texture_file)}</string>\n"
               "  </dict>\n</dict>\n</plist>\n")
    return "".join(out)


def parse_frames(text):
    """Reads back {name: (x, y, w, h)} from a frame list written by frame_list."""
    import re
    import xml.etree.ElementTree as ET
    root = ET.fromstring(text.encode("utf-8"))
    top = root.find("dict")
    items = list(top)
    frames = {}
    for i in range(0, len(items), 2):
        if items[i].text == "frames":
            entries = list(items[i + 1])
            for j in range(0, len(entries), 2):
                d = list(entries[j + 1])
                for k in range(0, len(d), 2):
                    if d[k].text == "frame":
                        nums = [int(v) for v in re.findall(r"-?\d+", d[k + 1].text)]
                        frames[entries[j].text] = tuple(nums)
    return frames
