"""Shared UI pieces: panels, headers, buttons, icons, glyph pictures for the screens."""
import math

from PIL import Image, ImageDraw, ImageFilter

from common import style as st

import kit


def popup(w, h, kind="cream", radius=30):
    return st.panel(w, h, kind, radius=radius, border=8)


def header(w=560, h=120):
    """The title board over list screens: a red lacquer sign with wooden ends."""
    img = st.blank(w, h)
    rib = st.ribbon(w, int(h * 0.86), st.RED)
    img.alpha_composite(rib, (0, int(h * 0.14)))
    board = st.panel(int(w * 0.7), int(h * 0.62), "wood", radius=16, border=4)
    st.paste_center(img, board, w / 2, h * 0.42)
    return img


def frame_overlay(w, h, radius=24, width=14):
    """A frame with a transparent middle, laid over scrolling lists."""
    outer = st.rounded_mask(w, h, radius)
    inner = st.rounded_mask(w, h, radius - 4, width)
    from PIL import ImageChops
    ring = ImageChops.subtract(outer, inner)
    img = st.fill_mask(ring, st.wood(w, h, 31, st.WOOD))
    edge_o = ImageChops.subtract(outer, st.rounded_mask(w, h, radius - 1, 3))
    edge_i = ImageChops.subtract(st.rounded_mask(w, h, radius - 4, width - 3), inner)
    img = Image.alpha_composite(img, st.fill_mask(edge_o, st.OUTLINE))
    img = Image.alpha_composite(img, st.fill_mask(edge_i, st.OUTLINE))
    # soft inner shadow over the list's edge
    sh = ImageChops.subtract(inner, st.rounded_mask(w, h, radius - 8, width + 8)).filter(ImageFilter.GaussianBlur(4))
    return Image.alpha_composite(img, st.fill_mask(sh.point(lambda v: v * 70 // 255), st.OUTLINE))


def white_sheet(w, h, radius=20):
    return st.layered(w, h, lambda ww, hh, i: st.rounded_mask(ww, hh, radius, i),
                      [(0, st.CREAM_DARK), (3, st.paper(w, h, 8, (255, 251, 240)))])


def mask_rect(w, h, radius=16):
    return st.fill_mask(st.rounded_mask(w, h, radius), (255, 255, 255))


def card(w, h, kind="cream", radius=18):
    if kind == "dim":
        return st.paper_card(w, h, radius, base=(232, 222, 206), edge=(200, 186, 166))
    if kind == "gold":
        return st.paper_card(w, h, radius, base=(255, 244, 200), edge=(240, 196, 90))
    return st.paper_card(w, h, radius)


def icon_button(d, color, icon, f=0.6):
    b = st.round_button(d, color)
    return st.paste_center(b, st.fit(icon, int(d * f), int(d * f)), d / 2, d * 0.46)


def pill(w, h, color):
    return st.button(w, h, color)


def music_note(d, off=False):
    def paint(dr, s):
        D = d * s
        col = st.rgba((255, 255, 255))
        dr.ellipse([D * 0.12, D * 0.62, D * 0.42, D * 0.88], fill=col)
        dr.ellipse([D * 0.56, D * 0.52, D * 0.86, D * 0.78], fill=col)
        dr.rectangle([D * 0.34, D * 0.14, D * 0.42, D * 0.75], fill=col)
        dr.rectangle([D * 0.78, D * 0.06, D * 0.86, D * 0.65], fill=col)
        dr.polygon([(D * 0.34, D * 0.14), (D * 0.86, D * 0.04), (D * 0.86, D * 0.2), (D * 0.34, D * 0.3)], fill=col)
    img = st.outline(st.vector(d, d, paint), 3, st.OUTLINE)
    return _slash(img) if off else img


def speaker(d, off=False):
    def paint(dr, s):
        D = d * s
        col = st.rgba((255, 255, 255))
        dr.rectangle([D * 0.1, D * 0.36, D * 0.3, D * 0.64], fill=col)
        dr.polygon([(D * 0.28, D * 0.36), (D * 0.54, D * 0.14), (D * 0.54, D * 0.86), (D * 0.28, D * 0.64)], fill=col)
        if not off:
            for r in (0.2, 0.34):
                dr.arc([D * (0.5 - r), D * (0.5 - r), D * (0.62 + r), D * (0.5 + r)], -50, 50, fill=col,
                       width=int(D * 0.07))
    img = st.outline(st.vector(d, d, paint), 3, st.OUTLINE)
    return _slash(img) if off else img


def _slash(img):
    d = ImageDraw.Draw(img)
    w, h = img.size
    d.line([(w * 0.15, h * 0.85), (w * 0.85, h * 0.15)], fill=st.rgba(st.OUTLINE), width=max(6, w // 7))
    d.line([(w * 0.15, h * 0.85), (w * 0.85, h * 0.15)], fill=st.rgba(st.RED), width=max(3, w // 12))
    return img


def replay_icon(d):
    def paint(dr, s):
        D = d * s
        dr.arc([D * 0.15, D * 0.15, D * 0.85, D * 0.85], 40, 330, fill=st.rgba(st.WHITE), width=int(D * 0.13))
        dr.polygon([(D * 0.62, D * 0.1), (D * 0.92, D * 0.3), (D * 0.6, D * 0.44)], fill=st.rgba(st.WHITE))
    return st.outline(st.vector(d, d, paint), 3, st.OUTLINE)


def map_icon(d):
    """A folded map (back to the level map)."""
    def paint(dr, s):
        D = d * s
        pts = [(D * 0.1, D * 0.2), (D * 0.36, D * 0.1), (D * 0.64, D * 0.2), (D * 0.9, D * 0.1),
               (D * 0.9, D * 0.8), (D * 0.64, D * 0.9), (D * 0.36, D * 0.8), (D * 0.1, D * 0.9)]
        dr.polygon(pts, fill=st.rgba(st.WHITE))
        dr.line([(D * 0.36, D * 0.1), (D * 0.36, D * 0.8)], fill=st.rgba((200, 190, 170)), width=int(D * 0.04))
        dr.line([(D * 0.64, D * 0.2), (D * 0.64, D * 0.9)], fill=st.rgba((200, 190, 170)), width=int(D * 0.04))
        dr.ellipse([D * 0.44, D * 0.36, D * 0.56, D * 0.48], fill=st.rgba(st.RED))
    return st.outline(st.vector(d, d, paint), 3, st.OUTLINE)


def play_icon(d):
    def paint(dr, s):
        D = d * s
        dr.polygon([(D * 0.25, D * 0.12), (D * 0.85, D * 0.5), (D * 0.25, D * 0.88)], fill=st.rgba(st.WHITE))
    return st.outline(st.vector(d, d, paint), 3, st.OUTLINE)


def book_icon(d):
    def paint(dr, s):
        D = d * s
        dr.rounded_rectangle([D * 0.12, D * 0.14, D * 0.88, D * 0.88], radius=D * 0.06, fill=st.rgba(st.OUTLINE))
        dr.rounded_rectangle([D * 0.16, D * 0.18, D * 0.84, D * 0.8], radius=D * 0.05, fill=st.rgba((70, 120, 180)))
        dr.rectangle([D * 0.16, D * 0.76, D * 0.84, D * 0.84], fill=st.rgba((250, 244, 226)))
        dr.rectangle([D * 0.3, D * 0.3, D * 0.7, D * 0.42], fill=st.rgba((250, 244, 226)))
    return st.vector(d, d, paint)


def medal_icon(d, color=st.GOLD, ribbon=st.RED):
    def paint(dr, s):
        D = d * s
        dr.polygon([(D * 0.28, 0), (D * 0.45, 0), (D * 0.55, D * 0.42), (D * 0.38, D * 0.42)], fill=st.rgba(ribbon))
        dr.polygon([(D * 0.72, 0), (D * 0.55, 0), (D * 0.45, D * 0.42), (D * 0.62, D * 0.42)], fill=st.rgba(st.shade(ribbon, 0.75)))
        dr.ellipse([D * 0.14, D * 0.3, D * 0.86, D * 1.0 - 1], fill=st.rgba(st.OUTLINE))
        dr.ellipse([D * 0.19, D * 0.35, D * 0.81, D * 0.95], fill=st.rgba(st.shade(color, 0.8)))
        dr.ellipse([D * 0.22, D * 0.36, D * 0.78, D * 0.9], fill=st.rgba(color))
        dr.polygon(st.star_points(D * 0.5, D * 0.64, D * 0.2, D * 0.09), fill=st.rgba(st.shade(color, 1.35)))
    return st.vector(d, d, paint)


def chef_hat_icon(d):
    """Recipes: a chef's hat over a bowl."""
    def paint(dr, s):
        D = d * s
        for (x, y, r) in ((0.32, 0.32, 0.18), (0.5, 0.24, 0.2), (0.68, 0.32, 0.18)):
            dr.ellipse([D * (x - r), D * (y - r), D * (x + r), D * (y + r)], fill=st.rgba(st.OUTLINE))
        dr.rectangle([D * 0.24, D * 0.3, D * 0.76, D * 0.62], fill=st.rgba(st.OUTLINE))
        for (x, y, r) in ((0.32, 0.32, 0.15), (0.5, 0.24, 0.17), (0.68, 0.32, 0.15)):
            dr.ellipse([D * (x - r), D * (y - r), D * (x + r), D * (y + r)], fill=st.rgba(st.WHITE))
        dr.rectangle([D * 0.27, D * 0.3, D * 0.73, D * 0.58], fill=st.rgba(st.WHITE))
        dr.chord([D * 0.12, D * 0.5, D * 0.88, D * 1.0 - 1], 0, 180, fill=st.rgba(st.OUTLINE))
        dr.chord([D * 0.16, D * 0.52, D * 0.84, D * 0.96], 0, 180, fill=st.rgba(st.RED))
        dr.rectangle([D * 0.12, D * 0.7, D * 0.88, D * 0.76], fill=st.rgba(st.OUTLINE))
    return st.vector(d, d, paint)


def knife_icon(d):
    """Kitchen upgrades: a kitchen knife and a pan."""
    def paint(dr, s):
        D = d * s
        dr.ellipse([D * 0.1, D * 0.36, D * 0.62, D * 0.88], fill=st.rgba(st.OUTLINE))
        dr.ellipse([D * 0.14, D * 0.4, D * 0.58, D * 0.84], fill=st.rgba((80, 80, 90)))
        dr.ellipse([D * 0.2, D * 0.46, D * 0.52, D * 0.78], fill=st.rgba((120, 120, 130)))
        dr.line([(D * 0.56, D * 0.56), (D * 0.92, D * 0.38)], fill=st.rgba(st.OUTLINE), width=int(D * 0.14))
        dr.line([(D * 0.58, D * 0.55), (D * 0.9, D * 0.39)], fill=st.rgba(st.WOOD), width=int(D * 0.08))
        pts = [(D * 0.5, D * 0.1), (D * 0.92, D * 0.05), (D * 0.86, D * 0.2), (D * 0.52, D * 0.22)]
        dr.polygon(pts, fill=st.rgba(st.OUTLINE))
        dr.polygon([(D * 0.53, D * 0.12), (D * 0.88, D * 0.08), (D * 0.84, D * 0.18), (D * 0.54, D * 0.19)],
                   fill=st.rgba((220, 226, 236)))
        dr.rectangle([D * 0.38, D * 0.1, D * 0.52, D * 0.22], fill=st.rgba(st.WOOD_DARK))
    return st.vector(d, d, paint)


def fish_icon(d, color=(250, 140, 90)):
    """Ingredients: a fish."""
    def paint(dr, s):
        D = d * s
        dr.ellipse([D * 0.08, D * 0.26, D * 0.74, D * 0.74], fill=st.rgba(st.OUTLINE))
        dr.polygon([(D * 0.66, D * 0.5), (D * 0.96, D * 0.22), (D * 0.96, D * 0.78)], fill=st.rgba(st.OUTLINE))
        dr.ellipse([D * 0.12, D * 0.3, D * 0.7, D * 0.7], fill=st.rgba(color))
        dr.polygon([(D * 0.68, D * 0.5), (D * 0.92, D * 0.3), (D * 0.92, D * 0.7)], fill=st.rgba(st.shade(color, 0.85)))
        for k in range(3):
            x = D * (0.36 + 0.1 * k)
            dr.arc([x - D * 0.08, D * 0.36, x + D * 0.08, D * 0.64], -60, 60, fill=st.rgba((255, 240, 230)), width=int(D * 0.03))
        dr.ellipse([D * 0.2, D * 0.42, D * 0.28, D * 0.5], fill=st.rgba(st.OUTLINE))
    return st.vector(d, d, paint)


def gift_icon(d):
    def paint(dr, s):
        D = d * s
        dr.rounded_rectangle([D * 0.12, D * 0.36, D * 0.88, D * 0.92], radius=D * 0.06, fill=st.rgba(st.OUTLINE))
        dr.rounded_rectangle([D * 0.16, D * 0.4, D * 0.84, D * 0.88], radius=D * 0.05, fill=st.rgba(st.RED))
        dr.rectangle([D * 0.44, D * 0.4, D * 0.56, D * 0.88], fill=st.rgba(st.GOLD))
        dr.rounded_rectangle([D * 0.08, D * 0.26, D * 0.92, D * 0.42], radius=D * 0.05, fill=st.rgba(st.OUTLINE))
        dr.rectangle([D * 0.12, D * 0.3, D * 0.88, D * 0.39], fill=st.rgba(st.shade(st.RED, 1.2)))
        dr.ellipse([D * 0.26, D * 0.06, D * 0.5, D * 0.3], outline=st.rgba(st.GOLD), width=int(D * 0.07))
        dr.ellipse([D * 0.5, D * 0.06, D * 0.74, D * 0.3], outline=st.rgba(st.GOLD), width=int(D * 0.07))
    return st.vector(d, d, paint)


def calendar_icon(d):
    def paint(dr, s):
        D = d * s
        dr.rounded_rectangle([D * 0.1, D * 0.16, D * 0.9, D * 0.92], radius=D * 0.1, fill=st.rgba(st.OUTLINE))
        dr.rounded_rectangle([D * 0.14, D * 0.2, D * 0.86, D * 0.88], radius=D * 0.08, fill=st.rgba(st.WHITE))
        dr.rectangle([D * 0.14, D * 0.2, D * 0.86, D * 0.38], fill=st.rgba(st.RED))
        for x in (0.3, 0.7):
            dr.rounded_rectangle([D * (x - 0.05), D * 0.06, D * (x + 0.05), D * 0.28], radius=D * 0.03, fill=st.rgba(st.OUTLINE))
        for j in range(2):
            for i in range(3):
                dr.rectangle([D * (0.24 + 0.2 * i), D * (0.48 + 0.18 * j), D * (0.34 + 0.2 * i), D * (0.58 + 0.18 * j)],
                             fill=st.rgba((240, 170, 120)))
    return st.vector(d, d, paint)


def gear_icon(d):
    def paint(dr, s):
        D = d * s
        c = D / 2
        pts = []
        for i in range(16):
            r = D * (0.46 if i % 2 == 0 else 0.36)
            a = math.radians(i * 22.5)
            pts.append((c + r * math.cos(a), c + r * math.sin(a)))
        dr.polygon(pts, fill=st.rgba(st.WHITE))
        dr.ellipse([c - D * 0.14, c - D * 0.14, c + D * 0.14, c + D * 0.14], fill=(0, 0, 0, 0))
    img = st.vector(d, d, paint)
    hole = st.ellipse_mask(d, d, int(d * 0.36))
    from PIL import ImageChops
    img.putalpha(ImageChops.subtract(img.getchannel("A"), hole))
    return st.outline(img, 3, st.OUTLINE)


def phone_icon(d, color=st.RED):
    """An old dial telephone."""
    def paint(dr, s):
        D = d * s
        dr.rounded_rectangle([D * 0.14, D * 0.42, D * 0.86, D * 0.94], radius=D * 0.12, fill=st.rgba(st.OUTLINE))
        dr.rounded_rectangle([D * 0.18, D * 0.46, D * 0.82, D * 0.9], radius=D * 0.1, fill=st.rgba(color))
        dr.ellipse([D * 0.34, D * 0.52, D * 0.66, D * 0.84], fill=st.rgba((250, 240, 220)))
        dr.ellipse([D * 0.45, D * 0.63, D * 0.55, D * 0.73], fill=st.rgba(st.OUTLINE))
        dr.rounded_rectangle([D * 0.06, D * 0.18, D * 0.94, D * 0.38], radius=D * 0.1, fill=st.rgba(st.OUTLINE))
        dr.rounded_rectangle([D * 0.1, D * 0.22, D * 0.9, D * 0.34], radius=D * 0.07, fill=st.rgba(st.shade(color, 0.8)))
        dr.rectangle([D * 0.42, D * 0.34, D * 0.58, D * 0.46], fill=st.rgba(st.OUTLINE))
    return st.vector(d, d, paint)


def clock_icon(d):
    def paint(dr, s):
        D = d * s
        dr.ellipse([0, 0, D - 1, D - 1], fill=st.rgba(st.OUTLINE))
        dr.ellipse([D * 0.08, D * 0.08, D * 0.92, D * 0.92], fill=st.rgba((120, 190, 230)))
        dr.ellipse([D * 0.16, D * 0.16, D * 0.84, D * 0.84], fill=st.rgba(st.WHITE))
        dr.line([(D * 0.5, D * 0.5), (D * 0.5, D * 0.24)], fill=st.rgba(st.OUTLINE), width=int(D * 0.08))
        dr.line([(D * 0.5, D * 0.5), (D * 0.7, D * 0.58)], fill=st.rgba(st.OUTLINE), width=int(D * 0.08))
        dr.ellipse([D * 0.45, D * 0.45, D * 0.55, D * 0.55], fill=st.rgba(st.RED))
    return st.vector(d, d, paint)


def up_arrow(d, color=st.GREEN):
    def paint(dr, s):
        D = d * s
        pts = [(D * 0.5, D * 0.04), (D * 0.95, D * 0.52), (D * 0.68, D * 0.52), (D * 0.68, D * 0.95),
               (D * 0.32, D * 0.95), (D * 0.32, D * 0.52), (D * 0.05, D * 0.52)]
        dr.polygon(pts, fill=st.rgba(st.OUTLINE))
        inner = [(D * 0.5, D * 0.14), (D * 0.82, D * 0.46), (D * 0.6, D * 0.46), (D * 0.6, D * 0.88),
                 (D * 0.4, D * 0.88), (D * 0.4, D * 0.46), (D * 0.18, D * 0.46)]
        dr.polygon(inner, fill=st.rgba(color))
    return st.vector(d, d, paint)


def badge_new(w=64, h=40):
    b = st.layered(w, h, lambda ww, hh, i: st.rounded_mask(ww, hh, h // 2, i),
                   [(0, st.OUTLINE), (2, st.RED_DARK), (2, st.gradient(w, h, (255, 110, 80), st.RED))])
    return st.paste_center(b, kit.plain("NEW", 0, 22, stroke=2, stroke_fill=st.RED_DARK, max_w=w - 10))


def red_dot(d=30):
    def paint(dr, s):
        D = d * s
        dr.ellipse([0, 0, D - 1, D - 1], fill=st.rgba(st.WHITE))
        dr.ellipse([D * 0.12, D * 0.12, D * 0.88, D * 0.88], fill=st.rgba(st.RED))
        dr.ellipse([D * 0.25, D * 0.2, D * 0.5, D * 0.42], fill=(255, 255, 255, 160))
        dr.rectangle([D * 0.44, D * 0.26, D * 0.56, D * 0.58], fill=st.rgba(st.WHITE))
        dr.ellipse([D * 0.44, D * 0.64, D * 0.56, D * 0.76], fill=st.rgba(st.WHITE))
    return st.vector(d, d, paint)


def digit_picture(text, size=40, fill=(255, 236, 120)):
    return kit.number(text, size, fill)


def cash_bundle(n, d=150):
    """A pile of n gems, for shop packs and rewards."""
    img = st.blank(d, d)
    g = int(d * (0.9 if n == 1 else 0.6))
    spots = [(0.5, 0.5), (0.32, 0.6), (0.68, 0.6), (0.5, 0.36), (0.24, 0.42), (0.76, 0.42)][:n]
    for (x, y) in sorted(spots, key=lambda p: p[1]):
        st.paste_center(img, st.gem(g), d * x, d * y)
    return img


def coin_pile(n, d=150):
    img = st.blank(d, d)
    c = int(d * 0.36)
    rows = [(0.5, 0.72)]
    if n >= 2:
        rows = [(0.36, 0.72), (0.64, 0.72)]
    if n >= 3:
        rows += [(0.5, 0.56)]
    if n >= 4:
        rows += [(0.22, 0.7), (0.78, 0.7)]
    if n >= 5:
        rows += [(0.34, 0.42), (0.66, 0.42)]
    if n >= 6:
        rows += [(0.5, 0.28)]
    for (x, y) in sorted(rows, key=lambda p: p[1]):
        for k in range(2):
            st.paste_center(img, st.coin(c), d * x, d * y - k * c * 0.18)
    if n >= 5:
        bag = st.layered(int(d * 0.5), int(d * 0.5), lambda w, h, i: st.ellipse_mask(w, h, i),
                         [(0, st.OUTLINE), (3, (200, 150, 80))])
        img = Image.alpha_composite(st.paste_center(st.blank(d, d), bag, d * 0.5, d * 0.45), img)
    return img
