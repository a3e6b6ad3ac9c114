"""The level map's scenic strip: 28 tiles "level_background0..27.png", 640 x 1136 each.

The map stacks the tiles from the bottom (tile 0 lowest) and repeats them after
tile 27, so the strip is drawn as one cyclic landscape in global coordinates
(Y up from the bottom of tile 0, wrapping at 28 tiles): ground colour by zone,
a river and a path that meander across tile seams, and decorations (trees,
blossoms, houses, shrines, bamboo, waves, snow pines) placed once for the whole
strip. Each tile renders only its own rows of that landscape, so neighbours
join without a seam, including tile 27 to tile 0.
"""
import math

import numpy as np
from PIL import Image, ImageDraw

from common import style as st

import kit

W, H, N = 640, 1136, 28
TOTAL = H * N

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


_RNG = np.random.default_rng(2024)
_GRID = _RNG.random((TOTAL // 24 + 1, W // 24 + 3))


def _vnoise(X, Y, cell=24):
    gx, gy = X / cell, (Y % TOTAL) / cell
    x0, y0 = np.floor(gx).astype(int), np.floor(gy).astype(int)
    fx, fy = gx - x0, gy - y0
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    rows = _GRID.shape[0]
    g = lambda yy, xx: _GRID[yy % rows, xx % _GRID.shape[1]]
    a = g(y0, x0) * (1 - fx) + g(y0, x0 + 1) * fx
    b = g(y0 + 1, x0) * (1 - fx) + g(y0 + 1, x0 + 1) * fx
    return a * (1 - fy) + b * fy


def river_x(Y):
    p = 2 * math.pi * Y / TOTAL
    return 330 + 170 * np.sin(p * 5) + 50 * np.sin(p * 13 + 1.0)


def path_x(Y):
    p = 2 * math.pi * Y / TOTAL
    return 300 - 150 * np.sin(p * 7 + 2.0) + 40 * np.sin(p * 19)


def _ground(tile):
    rows = np.arange(H)
    Y = (tile + 1) * H - rows - 0.5                       # global Y of each row
    X = np.arange(W) + 0.5
    YY, XX = np.meshgrid(Y, X, indexing="ij")
    w = _zone_weights(Y)                                  # zones x rows
    base = np.zeros((H, 3))
    for k, (_, col, _) in enumerate(ZONES):
        base += w[k][:, None] * np.array(col, float)
    n = np.round((_vnoise(XX, YY) * 0.6 + _vnoise(XX, YY, cell=7) * 0.4) * 5) / 5
    img = base[:, None, :] * (0.9 + 0.16 * n[..., None])
    # paddies: a soft checker of wetter squares in the paddy zone
    wp = w[2][:, None]
    check = ((np.floor(XX / 80) + np.floor(YY / 80)) % 2)[..., None]
    img = img * (1 - 0.12 * wp[..., None] * check) + np.array([90, 150, 170]) * 0.12 * wp[..., None] * check
    # sea on the right side of the seaside zone
    ws = w[3][:, None]
    shore = 420 + 40 * np.sin(YY / 90.0)
    sea = np.clip((XX - shore) / 20, 0, 1) * ws
    seacol = np.array([92, 176, 220]) * (0.92 + 0.1 * n[..., None])
    img = img * (1 - sea[..., None]) + seacol * sea[..., None]
    # river: blue band with lighter banks
    d = np.abs(XX - river_x(YY))
    bank = np.clip((44 - d) / 6, 0, 1)
    water = np.clip((34 - d) / 4, 0, 1)
    img = img * (1 - bank[..., None]) + np.array([196, 176, 128]) * bank[..., None]
    wcol = np.array([86, 168, 214]) + 30 * (np.sin(YY / 9 + XX / 13) > 0.6)[..., None] * (d < 20)[..., None]
    img = img * (1 - water[..., None]) + wcol * water[..., None]
    # path: sandy ribbon with darker edges
    dp = np.abs(XX - path_x(YY))
    edge = np.clip((26 - dp) / 3, 0, 1)
    road = np.clip((21 - dp) / 3, 0, 1)
    img = img * (1 - edge[..., None]) + np.array([150, 110, 70]) * edge[..., None]
    img = img * (1 - road[..., None]) + np.array([236, 206, 150]) * (0.95 + 0.08 * n[..., None]) * road[..., None]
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


def _decorations():
    """The whole strip's decorations: list of (global x, global Y of the base, kind, size)."""
    rng = np.random.default_rng(77)
    out = []
    Y = 40.0
    while Y < TOTAL:
        z = zone_at(Y)
        for _ in range(3):
            x = float(rng.uniform(20, 620))
            yy = Y + float(rng.uniform(-40, 40))
            if abs(x - float(river_x(yy))) < 70 or abs(x - float(path_x(yy))) < 50:
                continue
            if z == 3 and x > 400:
                kind = "wave" if rng.random() < 0.8 else "boat"
            else:
                choices = {0: ["tree", "tree", "flowers", "rock", "house"],
                           1: ["blossom", "blossom", "flowers", "torii", "house"],
                           2: ["tree", "house", "flowers", "rock"],
                           3: ["palm", "rock", "house"],
                           4: ["bamboo", "bamboo", "rock", "torii"],
                           5: ["maple", "maple", "house", "rock"],
                           6: ["snowpine", "snowpine", "house", "rock"]}[z]
                kind = choices[int(rng.integers(0, len(choices)))]
            out.append((x, yy % TOTAL, kind, float(rng.uniform(0.8, 1.2))))
        Y += 150
    return out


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
        img.alpha_composite(spr, (int(x - spr.width / 2), int(row - spr.height))) if (
            row - spr.height > 0 and x - spr.width / 2 > 0 and x + spr.width / 2 < W and row < H) else \
            _composite_clipped(img, spr, int(x - spr.width / 2), int(row - spr.height))
    return img


def _composite_clipped(base, spr, x, y):
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(spr, (x, y))
    base.alpha_composite(layer)


for _k in range(N):
    kit.frame("level_bg_%d" % (_k // 2 + 1), "level_background%d.png" % _k)(
        (lambda k: (lambda: tile(k)))(_k))
