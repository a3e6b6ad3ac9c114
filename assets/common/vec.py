"""Vector drawing with cairo: gradients, soft shadows and true anti-aliasing.

A `Pen` wraps one cairo image surface in final pixels (origin top-left, y
down). Paths are built with cairo's own calls on `pen.cr` or with the shape
helpers here; fills take a colour, an RGBA tuple or a gradient made by
`linear` / `radial`. `pen.image()` returns a straight-alpha Pillow image.
Cairo rasterises with exact coverage, so edges are smooth without drawing
at a larger size, and the same input always gives the same pixels.
"""
import math

import cairo
import numpy as np
from PIL import Image, ImageFilter


def _rgba(c, a=None):
    """(r, g, b[, a]) in 0..255 -> cairo's 0..1 floats."""
    alpha = c[3] if len(c) > 3 else 255
    if a is not None:
        alpha = a
    return c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, alpha / 255.0


def linear(x0, y0, x1, y1, stops):
    """A linear gradient; stops: [(offset 0..1, colour), ...]."""
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *_rgba(c))
    return g


def radial(cx, cy, r, stops, fx=None, fy=None, r0=0.0):
    """A radial gradient from (fx, fy) (default the centre) out to radius r."""
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r)
    for t, c in stops:
        g.add_color_stop_rgba(t, *_rgba(c))
    return g


def to_pil(surface):
    """A cairo ARGB32 surface (premultiplied, native byte order) -> straight RGBA image."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), np.uint8).reshape(h, stride)[:, :w * 4].reshape(h, w, 4)
    b, g, r, a = (buf[..., i].astype(np.float32) for i in range(4))   # little-endian BGRA
    safe = np.where(a > 0, a, 1.0)
    rgb = np.stack([r, g, b], axis=-1) * (255.0 / safe[..., None])
    out = np.concatenate([np.clip(np.rint(rgb), 0, 255), a[..., None]], axis=-1).astype(np.uint8)
    out[a == 0] = 0
    return Image.fromarray(out, "RGBA")


def from_pil(img):
    """A straight RGBA image -> a cairo ARGB32 surface (for painting pictures into a pen)."""
    arr = np.asarray(img.convert("RGBA")).astype(np.float32)
    a = arr[..., 3:4] / 255.0
    pre = np.rint(arr[..., :3] * a).astype(np.uint8)
    bgra = np.concatenate([pre[..., 2:3], pre[..., 1:2], pre[..., 0:1], arr[..., 3:4].astype(np.uint8)], axis=-1)
    h, w = bgra.shape[:2]
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, w)
    data = np.zeros((h, stride), np.uint8)
    data[:, :w * 4] = bgra.reshape(h, w * 4)
    return cairo.ImageSurface.create_for_data(bytearray(data.tobytes()), cairo.FORMAT_ARGB32, w, h, stride)


class Pen:
    def __init__(self, w, h):
        self.w, self.h = max(1, int(w)), max(1, int(h))
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.cr = cairo.Context(self.surface)
        self.cr.set_line_join(cairo.LINE_JOIN_ROUND)
        self.cr.set_line_cap(cairo.LINE_CAP_ROUND)

    # -- paths ------------------------------------------------------------
    def rrect(self, x0, y0, x1, y1, r):
        cr = self.cr
        r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        cr.new_sub_path()
        cr.arc(x1 - r, y0 + r, r, -math.pi / 2, 0)
        cr.arc(x1 - r, y1 - r, r, 0, math.pi / 2)
        cr.arc(x0 + r, y1 - r, r, math.pi / 2, math.pi)
        cr.arc(x0 + r, y0 + r, r, math.pi, 3 * math.pi / 2)
        cr.close_path()
        return self

    def ellipse(self, cx, cy, rx, ry):
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.scale(max(rx, 1e-3), max(ry, 1e-3))
        cr.new_sub_path()
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        return self

    def poly(self, pts, closed=True):
        cr = self.cr
        cr.move_to(*pts[0])
        for p in pts[1:]:
            cr.line_to(*p)
        if closed:
            cr.close_path()
        return self

    def smooth(self, pts, closed=True, tension=0.5):
        """A Catmull-Rom curve through pts, as cubic Béziers."""
        cr = self.cr
        n = len(pts)
        cr.move_to(*pts[0])
        last = n if closed else n - 1
        for i in range(last):
            p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
            p1, p2 = pts[i], pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
            k = tension / 3.0 * 2
            c1 = (p1[0] + (p2[0] - p0[0]) * k / 2, p1[1] + (p2[1] - p0[1]) * k / 2)
            c2 = (p2[0] - (p3[0] - p1[0]) * k / 2, p2[1] - (p3[1] - p1[1]) * k / 2)
            cr.curve_to(*c1, *c2, *p2)
        if closed:
            cr.close_path()
        return self

    # -- painting ---------------------------------------------------------
    def _source(self, paint, alpha=None):
        if isinstance(paint, cairo.Pattern):
            self.cr.set_source(paint)
        else:
            self.cr.set_source_rgba(*_rgba(paint, alpha))

    def fill(self, paint, keep=False, alpha=None):
        self._source(paint, alpha)
        (self.cr.fill_preserve if keep else self.cr.fill)()
        return self

    def stroke(self, paint, width, keep=False, alpha=None):
        self._source(paint, alpha)
        self.cr.set_line_width(width)
        (self.cr.stroke_preserve if keep else self.cr.stroke)()
        return self

    def fill_stroke(self, paint, line, width):
        """Fills the current path and outlines it (the outline centred on the edge)."""
        self.fill(paint, keep=True)
        return self.stroke(line, width)

    def clip(self):
        self.cr.clip()
        return self

    def save(self):
        self.cr.save()
        return self

    def restore(self):
        self.cr.restore()
        return self

    def picture(self, img, x, y, alpha=1.0):
        """Paints a Pillow image with its top-left at (x, y)."""
        s = from_pil(img)
        self.cr.set_source_surface(s, x, y)
        self.cr.paint_with_alpha(alpha)
        return self

    def image(self):
        return to_pil(self.surface)


def soft_shadow(img, blur=6, offset=(0, 5), alpha=110, color=(50, 26, 10), pad=None):
    """img over a blurred, offset copy of its silhouette; the canvas grows by `pad` on each side."""
    pad = blur * 2 + max(abs(offset[0]), abs(offset[1])) if pad is None else pad
    w, h = img.width + 2 * pad, img.height + 2 * pad
    a = Image.new("L", (w, h), 0)
    a.paste(img.getchannel("A"), (pad + offset[0], pad + offset[1]))
    a = a.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: v * alpha // 255)
    out = Image.new("RGBA", (w, h), tuple(color[:3]) + (0,))
    out.putalpha(a)
    out.alpha_composite(img, (pad, pad))
    return out


def shadow_under(base, shape_alpha, x, y, blur=6, offset=(0, 5), alpha=110, color=(50, 26, 10)):
    """Darkens `base` (in place) under an L mask placed at (x, y): a contact shadow."""
    m = Image.new("L", base.size, 0)
    m.paste(shape_alpha, (int(x + offset[0]), int(y + offset[1])))
    m = m.filter(ImageFilter.GaussianBlur(blur)).point(lambda v: v * alpha // 255)
    layer = Image.new("RGBA", base.size, tuple(color[:3]) + (0,))
    layer.putalpha(m)
    base.alpha_composite(layer)
    return base
