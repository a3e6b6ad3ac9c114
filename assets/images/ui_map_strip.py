"""The level map's scenic strip: 28 tiles "level_background0..27.png", 640 x 1136 each.

The map stacks the tiles from the bottom (tile 0 lowest) and repeats them after
tile 27, so the strip is drawn as one cyclic landscape in global coordinates
(Y up from the bottom of tile 0, wrapping at 28 tiles): ground colour by zone,
ponds and a seashore, and decorations (trees, blossoms, houses, shrines,
bamboo, waves, snow pines) placed once for the whole strip. Each tile renders
only its own rows of that landscape, so neighbours join without a seam,
including tile 27 to tile 0; every texture repeats exactly with the strip.

The game draws the trail between the level buttons itself, so the ground has
no road. Water and decorations keep clear of the buttons: the button points
come from the level-position table, and a tile is checked against every place
the map shows it (tiles 0..19 appear twice on the 48-tile map).
"""
import math
import os
import re

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import style as st
from common import vec

import kit

W, H, N = 640, 1136, 28
TOTAL = H * N
MAP_TILES = 48                 # tiles the map stacks: 0..27, then 0..19 again
MAP_TOP = MAP_TILES * H

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
POSITIONS = os.path.join(ROOT, "content", "tables", "level_positions.inc")
# A level button's disc is centred this far under the button's point (its
# stars sit in a band above the disc).
DISC_DROP = 7
DISC_RADIUS = 48
# Farther than this from every button, the ground no longer cares where they are.
FAR = 400.0

# zones along the strip: (centre tile, ground colour, accent colour)
ZONES = [
    (0.0, (146, 202, 96), (120, 180, 80)),      # spring meadow
    (4.0, (170, 206, 110), (244, 178, 196)),    # cherry blossom hills
    (8.0, (128, 190, 96), (96, 160, 70)),       # rice paddies
    (12.0, (232, 214, 160), (120, 196, 226)),   # seaside
    (16.0, (100, 164, 82), (70, 130, 60)),      # bamboo forest
    (20.0, (204, 170, 92), (214, 110, 50)),     # autumn maples
    (24.0, (226, 236, 244), (170, 196, 220)),   # snowy hills
]
SEASIDE, SNOW = 3, 6


def _zone_weights(Y):
    """Per-zone weights (smooth, cyclic) for an array of global Y."""
    t = (Y / H) % N
    ws = []
    for c, _, _ in ZONES:
        d = np.abs(((t - c + N / 2) % N) - N / 2)
        ws.append(np.clip(1.6 - d / 2.4, 0, 1) ** 2)
    ws = np.array(ws)
    return ws / np.maximum(ws.sum(axis=0), 1e-6)


def zone_at(Y):
    t = (Y / H) % N
    return int(((t + 2) // 4) % len(ZONES))


# ---------------------------------------------------------------- noise that repeats with the strip

_GRIDS = {}


def _vnoise(X, Y, cell=28, layer=0):
    """Smooth value noise in [0, 1]; `cell` divides the strip's height, so it wraps without a seam.
    Each (cell, layer) is its own independent field."""
    assert TOTAL % cell == 0, cell
    if (cell, layer) not in _GRIDS:
        _GRIDS[(cell, layer)] = np.random.default_rng((2024, cell, layer)).random((TOTAL // cell, W // cell + 3))
    grid = _GRIDS[(cell, layer)]
    gx, gy = X / cell, (Y % TOTAL) / cell
    x0, y0 = np.floor(gx).astype(int), np.floor(gy).astype(int)
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    rows, cols = grid.shape
    g = lambda yy, xx: grid[yy % rows, np.clip(xx, 0, cols - 1)]
    a = g(y0, x0) * (1 - fx) + g(y0, x0 + 1) * fx
    b = g(y0 + 1, x0) * (1 - fx) + g(y0 + 1, x0 + 1) * fx
    return a * (1 - fy) + b * fy


# ---------------------------------------------------------------- where the level buttons are

def _button_discs():
    with open(POSITIONS, encoding="utf-8") as f:
        rows = re.findall(r"\{(-?\d+), (-?\d+)\}", f.read())
    return np.array([(float(x), float(y) - DISC_DROP) for x, y in rows])


_DISCS = _button_discs()
_SEG_A = _DISCS[:-1]
_SEG_B = _DISCS[1:]
_SEG_LOW = np.minimum(_SEG_A[:, 1], _SEG_B[:, 1])
_SEG_HIGH = np.maximum(_SEG_A[:, 1], _SEG_B[:, 1])


def _path_distance(x, y):
    """Distance (capped at FAR) from map points to the line through the buttons, one button to the next."""
    x, y = np.asarray(x, float).ravel(), np.asarray(y, float).ravel()
    out = np.full(x.shape, FAR)
    order = np.argsort(y)
    for chunk in np.array_split(order, max(1, len(order) // 4096)):
        if len(chunk) == 0:
            continue
        lo, hi = y[chunk].min() - FAR, y[chunk].max() + FAR
        near = np.nonzero((_SEG_HIGH >= lo) & (_SEG_LOW <= hi))[0]
        if len(near) == 0:
            continue
        a, b = _SEG_A[near], _SEG_B[near]
        ab = b - a
        px, py = x[chunk][:, None], y[chunk][:, None]
        t = ((px - a[:, 0]) * ab[:, 0] + (py - a[:, 1]) * ab[:, 1]) / np.maximum((ab ** 2).sum(axis=1), 1e-6)
        t = np.clip(t, 0, 1)
        d = np.hypot(px - (a[:, 0] + t * ab[:, 0]), py - (a[:, 1] + t * ab[:, 1]))
        out[chunk] = np.minimum(d.min(axis=1), FAR)
    return out


def clearance(x, Y):
    """Room around strip points (global Y as in the tiles): the distance to the
    buttons' line at every place the map shows that point."""
    x, Y = np.broadcast_arrays(np.asarray(x, float), np.asarray(Y, float))
    shape = x.shape
    x, Y = x.ravel(), Y.ravel() % TOTAL
    d = _path_distance(x, Y)
    again = Y + TOTAL < MAP_TOP
    if again.any():
        d[again] = np.minimum(d[again], _path_distance(x[again], Y[again] + TOTAL))
    return d.reshape(shape)


def _rows_clearance(Y, cell=8):
    """clearance() for every pixel of rows at global Y (pixel centres), measured on a
    coarse grid fixed in strip coordinates and interpolated: neighbouring tiles
    measure the same points where they meet."""
    g0 = math.floor(Y.min() / cell) * cell
    gy = np.arange(g0, Y.max() + cell, cell, dtype=float)
    gx = np.arange(0, W + cell, cell, dtype=float)
    GY, GX = np.meshgrid(gy, gx, indexing="ij")
    grid = clearance(GX, GY)
    fy = (Y - g0) / cell
    fx = (np.arange(W) + 0.5) / cell
    r0, c0 = np.floor(fy).astype(int), np.floor(fx).astype(int)
    r0 = np.minimum(r0, len(gy) - 2)
    fr, fc = (fy - r0)[:, None], (fx - c0)[None, :]
    lo = grid[r0][:, c0] * (1 - fc) + grid[r0][:, c0 + 1] * fc
    hi = grid[r0 + 1][:, c0] * (1 - fc) + grid[r0 + 1][:, c0 + 1] * fc
    return lo * (1 - fr) + hi * fr


# ---------------------------------------------------------------- water

# How far ponds and the sea keep from the buttons' line, beyond a button's radius.
WATER_ROOM = DISC_RADIUS + 64


def water_depth(X, Y, room, weights=None):
    """Signed depth of water at strip points: > 0 in water, < 0 on land (about design units).

    Ponds lie where a slow noise is high; in the seaside zone the sea fills
    the right-hand side. Both keep `room` (clearance at each point) from the
    buttons, with a wobbling margin so the shore is not a copy of the path.
    """
    w = _zone_weights(Y) if weights is None else weights
    wob = (_vnoise(X, Y, cell=56) - 0.5) * 36
    keep = room - WATER_ROOM + wob
    pond = (_vnoise(X, Y, cell=112, layer=1) - 0.74) * 500
    shore = 420 + 30 * np.sin(2 * math.pi * Y * 350 / TOTAL) + wob
    sea = (X - shore) - (1 - w[SEASIDE]) * 600
    return np.minimum(np.maximum(pond, sea), keep)


# Rows drawn beyond each edge of a tile, so that what looks at its
# neighbourhood (the banks beside water) sees across the tile's edge.
_PAD = 14
# Ripple lines on water, about 7 units apart up the map, a whole number of
# them in the strip's height.
_RIPPLE = 2 * math.pi * 723 / TOTAL


def _ground(tile):
    rows = np.arange(-_PAD, H + _PAD)
    Y = (tile + 1) * H - rows - 0.5                       # global Y of each row
    RH = len(rows)
    X = np.arange(W) + 0.5
    YY, XX = np.meshgrid(Y, X, indexing="ij")
    w = _zone_weights(Y)                                  # zones x rows
    base = np.zeros((RH, 3))
    for k, (_, col, _) in enumerate(ZONES):
        base += w[k][:, None] * np.array(col, float)
    n = np.round((_vnoise(XX, YY) * 0.6 + _vnoise(XX, YY, cell=7) * 0.4) * 5) / 5
    img = base[:, None, :] * (0.9 + 0.16 * n[..., None])
    # relief: rolling hills lit from the upper left, so the land has slopes and hollows
    hills = _vnoise(XX, YY, cell=224, layer=3) * 0.7 + _vnoise(XX, YY, cell=112, layer=4) * 0.3
    gy, gx = np.gradient(hills * 160.0)
    light = np.clip(-gx * 0.7 - gy * 0.7, -1.5, 1.5)
    img = img * (1 + 0.09 * light[..., None]) + 10 * np.clip(light, 0, None)[..., None]
    # paddies: a soft checker of wetter squares in the paddy zone
    wp = w[2][:, None]
    check = ((np.floor(XX / 112) + np.floor((YY + 56) / 112)) % 2)[..., None]   # no edge on a tile edge
    img = img * (1 - 0.12 * wp[..., None] * check) + np.array([90, 150, 170]) * 0.12 * wp[..., None] * check
    # ponds and the sea, with sandy banks; icy blue in the snow
    wz = np.repeat(w[:, :, None], W, axis=2)
    depth = water_depth(XX, YY, _rows_clearance(Y), wz)
    water = np.clip(depth / 3, 0, 1)[..., None]
    # sandy banks, only beside water (not where a pond just fails to form)
    spread = Image.fromarray((water[..., 0] * 255).astype(np.uint8), "L").filter(ImageFilter.BoxBlur(12))
    near = np.clip(np.asarray(spread) / 255.0 * 12, 0, 1)
    bank = (np.clip((depth + 9) / 3, 0, 1) * near)[..., None]
    snow = w[SNOW][:, None, None]
    sand = np.array([226, 206, 150]) * (1 - snow) + np.array([236, 240, 246]) * snow
    img = img * (1 - bank) + sand * (0.96 + 0.06 * n[..., None]) * bank
    deep = np.clip(depth / 40, 0, 1)[..., None]
    wcol = (np.array([120, 196, 230]) * (1 - deep) + np.array([78, 158, 212]) * deep) * (1 - snow) + \
        np.array([170, 210, 236]) * snow
    ripple = ((np.sin(YY * _RIPPLE + XX / 11 + 3 * _vnoise(XX, YY, cell=28)) > 0.93) & (depth > 12))[..., None]
    wcol = wcol + 26 * ripple
    img = img * (1 - water) + wcol * water
    img = img[_PAD:_PAD + H]
    arr = np.concatenate([np.clip(img, 0, 255), np.full((H, W, 1), 255.0)], axis=2)
    return Image.fromarray(arr.astype(np.uint8), "RGBA")


# ---------------------------------------------------------------- decorations

def _tree(r, col, trunk=(120, 80, 50)):
    s = int(r * 2.4)
    def paint(d, k):
        c = s * k / 2
        d.rectangle([c - r * 0.18 * k, c, c + r * 0.18 * k, c + r * 1.1 * k], fill=st.rgba(st.OUTLINE))
        d.rectangle([c - r * 0.1 * k, c, c + r * 0.1 * k, c + r * 1.05 * k], fill=st.rgba(trunk))
        d.ellipse([c - r * k, c - r * 1.05 * k, c + r * k, c + r * 0.55 * k], fill=st.rgba(st.OUTLINE))
        d.ellipse([c - r * 0.92 * k, c - r * 0.97 * k, c + r * 0.92 * k, c + r * 0.47 * k], fill=st.rgba(st.shade(col, 0.8)))
        d.ellipse([c - r * 0.86 * k, c - r * 0.97 * k, c + r * 0.7 * k, c + r * 0.3 * k], fill=st.rgba(col))
        d.ellipse([c - r * 0.5 * k, c - r * 0.8 * k, c - r * 0.05 * k, c - r * 0.35 * k], fill=st.rgba(st.shade(col, 1.25)))
    return st.vector(s, s, paint)


def _pine(r, col=(60, 120, 80), snow=False):
    s = int(r * 2.4)
    def paint(d, k):
        c = s * k / 2
        d.rectangle([c - r * 0.12 * k, c + r * 0.6 * k, c + r * 0.12 * k, c + r * 1.1 * k], fill=st.rgba((110, 70, 40)))
        for j, f in enumerate((1.0, 0.78, 0.55)):
            top = c - r * (1.1 - j * 0.5) * k
            pts = [(c, top - r * 0.2 * k), (c - r * f * k, top + r * 0.95 * k), (c + r * f * k, top + r * 0.95 * k)]
            d.polygon(pts, fill=st.rgba(st.OUTLINE))
            inner = [(c, top - r * 0.05 * k), (c - r * (f - 0.12) * k, top + r * 0.85 * k),
                     (c + r * (f - 0.12) * k, top + r * 0.85 * k)]
            d.polygon(inner, fill=st.rgba(col))
            if snow:
                d.polygon([(c, top - r * 0.05 * k), (c - r * 0.3 * f * k, top + r * 0.3 * k),
                           (c + r * 0.3 * f * k, top + r * 0.3 * k)], fill=st.rgba((250, 252, 255)))
    return st.vector(s, s, paint)


def _house(w, roof=(170, 60, 50)):
    h = int(w * 0.9)
    def paint(d, k):
        W_, H_ = w * k, h * k
        d.rectangle([W_ * 0.12, H_ * 0.42, W_ * 0.88, H_ * 0.96], fill=st.rgba(st.OUTLINE))
        d.rectangle([W_ * 0.15, H_ * 0.45, W_ * 0.85, H_ * 0.93], fill=st.rgba((250, 236, 206)))
        for i in range(3):
            x0 = W_ * (0.22 + i * 0.2)
            d.rectangle([x0, H_ * 0.55, x0 + W_ * 0.12, H_ * 0.8], fill=st.rgba((180, 140, 100)))
        d.polygon([(W_ * 0.0, H_ * 0.5), (W_ * 0.5, H_ * 0.08), (W_ * 1.0, H_ * 0.5)], fill=st.rgba(st.OUTLINE))
        d.polygon([(W_ * 0.06, H_ * 0.46), (W_ * 0.5, H_ * 0.13), (W_ * 0.94, H_ * 0.46)], fill=st.rgba(roof))
        d.polygon([(W_ * 0.06, H_ * 0.46), (W_ * 0.5, H_ * 0.13), (W_ * 0.5, H_ * 0.46)], fill=st.rgba(st.shade(roof, 1.2)))
    return st.vector(w, h, paint)


def _torii(w):
    h = int(w * 0.9)
    red = (210, 60, 40)
    def paint(d, k):
        W_, H_ = w * k, h * k
        for x in (0.22, 0.7):
            d.rectangle([W_ * x, H_ * 0.2, W_ * (x + 0.08), H_], fill=st.rgba(st.OUTLINE))
            d.rectangle([W_ * (x + 0.015), H_ * 0.2, W_ * (x + 0.065), H_ * 0.98], fill=st.rgba(red))
        d.rounded_rectangle([0, H_ * 0.05, W_, H_ * 0.2], radius=6 * k, fill=st.rgba(st.OUTLINE))
        d.rounded_rectangle([W_ * 0.02, H_ * 0.07, W_ * 0.98, H_ * 0.18], radius=5 * k, fill=st.rgba((40, 30, 30)))
        d.rectangle([W_ * 0.1, H_ * 0.3, W_ * 0.9, H_ * 0.38], fill=st.rgba(st.OUTLINE))
        d.rectangle([W_ * 0.11, H_ * 0.31, W_ * 0.89, H_ * 0.37], fill=st.rgba(red))
    return st.vector(w, h, paint)


def _bamboo(h):
    w = int(h * 0.5)
    def paint(d, k):
        for i, x in enumerate((0.2, 0.5, 0.78)):
            top = h * k * (0.05 + 0.1 * (i % 2))
            d.rectangle([w * k * x - 5 * k, top, w * k * x + 5 * k, h * k], fill=st.rgba(st.OUTLINE))
            d.rectangle([w * k * x - 3 * k, top, w * k * x + 3 * k, h * k], fill=st.rgba((120, 180, 80)))
            for j in range(1, 6):
                y = top + (h * k - top) * j / 6
                d.line([(w * k * x - 5 * k, y), (w * k * x + 5 * k, y)], fill=st.rgba(st.OUTLINE), width=int(2 * k))
                d.ellipse([w * k * x, y - 10 * k, w * k * x + 22 * k, y - 2 * k], fill=st.rgba((90, 160, 70)))
    return st.vector(w, h, paint)


def _rock(r):
    def paint(d, k):
        d.ellipse([0, r * 0.5 * k, 2 * r * k, 2 * r * k], fill=st.rgba(st.OUTLINE))
        d.ellipse([3 * k, r * 0.5 * k + 3 * k, 2 * r * k - 3 * k, 2 * r * k - 4 * k], fill=st.rgba((160, 160, 150)))
        d.ellipse([r * 0.4 * k, r * 0.7 * k, r * 1.2 * k, r * 1.2 * k], fill=st.rgba((200, 200, 190)))
    return st.vector(2 * r, 2 * r, paint)


def _flowers(col):
    def paint(d, k):
        for (x, y) in ((8, 10), (22, 6), (16, 20), (30, 18)):
            d.ellipse([(x - 4) * k, (y - 4) * k, (x + 4) * k, (y + 4) * k], fill=st.rgba(col))
            d.ellipse([(x - 1.5) * k, (y - 1.5) * k, (x + 1.5) * k, (y + 1.5) * k], fill=st.rgba((255, 230, 120)))
    return st.vector(40, 28, paint)


def _wave():
    def paint(d, k):
        for i in range(3):
            d.arc([i * 20 * k, 0, (i * 20 + 24) * k, 20 * k], 190, 350, fill=(255, 255, 255, 220), width=int(3 * k))
    return st.vector(70, 20, paint)


def _boat():
    def paint(d, k):
        d.polygon([(4 * k, 20 * k), (76 * k, 20 * k), (64 * k, 34 * k), (14 * k, 34 * k)], fill=st.rgba(st.OUTLINE))
        d.polygon([(8 * k, 22 * k), (72 * k, 22 * k), (62 * k, 32 * k), (16 * k, 32 * k)], fill=st.rgba((170, 110, 60)))
        d.rectangle([38 * k, 0, 41 * k, 21 * k], fill=st.rgba(st.OUTLINE))
        d.polygon([(42 * k, 2 * k), (66 * k, 16 * k), (42 * k, 16 * k)], fill=st.rgba((250, 246, 230)))
    return st.vector(80, 36, paint)


# Rough reach of each decoration from the middle of its picture, at size 1.
_REACH = {"tree": 40, "blossom": 42, "maple": 40, "palm": 34, "snowpine": 40, "house": 42, "torii": 46,
          "bamboo": 66, "rock": 16, "flowers": 20, "wave": 36, "boat": 40}
_HEIGHT = {"tree": 80, "blossom": 86, "maple": 80, "palm": 66, "snowpine": 80, "house": 72, "torii": 80,
           "bamboo": 130, "rock": 32, "flowers": 28, "wave": 20, "boat": 36}
_LAND = {0: ["tree", "tree", "flowers", "rock", "house"],
         1: ["blossom", "blossom", "flowers", "torii", "house"],
         2: ["tree", "house", "flowers", "rock"],
         3: ["palm", "rock", "house"],
         4: ["bamboo", "bamboo", "rock", "torii"],
         5: ["maple", "maple", "house", "rock"],
         6: ["snowpine", "snowpine", "house", "rock"]}


def _decorations():
    """The whole strip's decorations: list of (global x, global Y of the base, kind, size).

    Candidates every 100 units; each keeps its picture clear of the level
    buttons wherever the map shows it, and stands on land (waves and boats on
    water) with a little room from the shore.
    """
    rng = np.random.default_rng(77)
    cand = []
    Y = 40.0
    while Y < TOTAL:
        z = zone_at(Y)
        for _ in range(3):
            x = float(rng.uniform(20, 620))
            yy = Y + float(rng.uniform(-40, 40))
            roll, pick, f = float(rng.random()), int(rng.integers(0, 60)), float(rng.uniform(0.8, 1.2))
            cand.append((x, yy % TOTAL, z, roll, pick, f))
        Y += 100
    xs = np.array([c[0] for c in cand])
    ys = np.array([c[1] for c in cand])
    depth = water_depth(xs, ys, clearance(xs, ys))
    out = []
    for (x, yy, z, roll, pick, f), d in zip(cand, depth):
        if d > 14:
            kind = "boat" if z == SEASIDE and roll > 0.8 else "wave"
        elif d < -14:
            kind = _LAND[z][pick % len(_LAND[z])]
        else:
            continue
        out.append((x, yy, kind, f))
    # room from the buttons, measured at the middle of each picture
    mx = np.array([o[0] for o in out])
    my = np.array([o[1] + _HEIGHT[o[2]] * o[3] / 2 for o in out])
    room = clearance(mx, my)
    return [o for o, r in zip(out, room) if r > DISC_RADIUS + 10 + _REACH[o[2]] * o[3]]


_DECOR = _decorations()


def _sprite(kind, f, z):
    if kind == "tree":
        return _tree(int(34 * f), (86, 160, 70))
    if kind == "blossom":
        return _tree(int(36 * f), (246, 176, 200))
    if kind == "maple":
        return _tree(int(34 * f), (224, 104, 48))
    if kind == "palm":
        return _tree(int(28 * f), (70, 170, 100))
    if kind == "snowpine":
        return _pine(int(34 * f), (70, 120, 100), snow=True)
    if kind == "house":
        return _house(int(80 * f), (170, 60, 50) if z != 6 else (90, 100, 130))
    if kind == "torii":
        return _torii(int(90 * f))
    if kind == "bamboo":
        return _bamboo(int(130 * f))
    if kind == "rock":
        return _rock(int(16 * f))
    if kind == "flowers":
        return _flowers((250, 250, 250) if z == 0 else (240, 120, 150))
    if kind == "wave":
        return _wave()
    return _boat()


def tile(i):
    img = _ground(i)
    top = (i + 1) * H
    items = []
    for (x, Y, kind, f) in _DECOR:
        for shift in (-TOTAL, 0, TOTAL):
            yy = Y + shift
            if i * H - 200 < yy < top + 60:
                items.append((yy, x, kind, f))
    items.sort(key=lambda t: -t[0])   # farther up the map first, so lower ones overlap
    for (yy, x, kind, f) in items:
        spr = _sprite(kind, f, zone_at(yy))
        row = top - yy                   # image row of the base point
        if kind not in ("wave", "boat", "flowers"):
            _contact_shadow(img, x, row, spr.width)
        img.alpha_composite(spr, (int(x - spr.width / 2), int(row - spr.height))) if (
            row - spr.height > 0 and x - spr.width / 2 > 0 and x + spr.width / 2 < W and row < H) else \
            _composite_clipped(img, spr, int(x - spr.width / 2), int(row - spr.height))
    return img


def _contact_shadow(base, x, row, width):
    """A soft shadow on the ground at a decoration's foot, cast to the lower right."""
    rx, ry = max(6, width * 0.42), max(3, width * 0.14)
    pen = vec.Pen(int(rx * 2 + 16), int(ry * 2 + 16))
    pen.ellipse(pen.w / 2, pen.h / 2, rx, ry).fill(vec.radial(pen.w / 2, pen.h / 2, rx, [
        (0, (30, 40, 20, 110)), (0.7, (30, 40, 20, 60)), (1, (30, 40, 20, 0))]))
    _composite_clipped(base, pen.image(), int(x + rx * 0.3 - pen.w / 2), int(row - pen.h / 2 + 2))


def _composite_clipped(base, spr, x, y):
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(spr, (x, y))
    base.alpha_composite(layer)


for _k in range(N):
    kit.frame("level_bg_%d" % (_k // 2 + 1), "level_background%d.png" % _k)(
        (lambda k: (lambda: tile(k)))(_k))
