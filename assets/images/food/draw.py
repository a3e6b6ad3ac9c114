"""Small vector-style drawing kit on top of Pillow.

Shapes are rasterised at `ss` times the final size into an L mask, tinted and
alpha-composited onto the canvas, so every shape is antialiased and blends
correctly with what lies beneath, including transparent parts. `Canvas.image()`
scales down with premultiplied alpha (no dark fringes) and can add one soft
outline around the whole silhouette, the sticker edge all our content pictures
share.

Coordinates are floats in final pixels, origin top-left, y down.
"""
import math
import random
import zlib

from PIL import Image, ImageChops, ImageDraw, ImageFilter

# The house palette: wood, cream, lantern red, indigo cloth, ink for outlines.
INK = (74, 44, 32)
CREAM = (250, 240, 214)
WOOD = (196, 140, 86)
WOOD_DARK = (150, 98, 56)
LANTERN = (212, 58, 46)
INDIGO = (46, 62, 112)
GOLD = (236, 186, 64)
WHITE = (255, 255, 255)


def rng_for(name):
    """A random generator seeded from a frame name, stable across runs and machines."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


def mix(a, b, t):
    """Linear blend of two RGB(A) colours, t = 0 gives a."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def shade(c, t):
    """Darken (t < 0) towards a warm brown or lighten (t > 0) towards cream."""
    if t < 0:
        return mix(c[:3], (60, 34, 26), -t)
    return mix(c[:3], (255, 250, 236), t)


def outline_of(c):
    """The outline colour that goes with a fill: a dark, warm version of it."""
    return mix(c[:3], INK, 0.62)


def rgba(c, a=255):
    if len(c) == 4:
        return c
    return (c[0], c[1], c[2], a)


class Canvas:
    def __init__(self, w, h, ss=3):
        self.w, self.h, self.ss = int(w), int(h), ss
        self.im = Image.new("RGBA", (self.w * ss, self.h * ss), (0, 0, 0, 0))
        self._clip = []

    # -- low level -------------------------------------------------------
    def _box(self, pts, pad):
        s = self.ss
        xs = [p[0] * s for p in pts]
        ys = [p[1] * s for p in pts]
        x0 = max(0, int(math.floor(min(xs) - pad)))
        y0 = max(0, int(math.floor(min(ys) - pad)))
        x1 = min(self.im.width, int(math.ceil(max(xs) + pad)) + 1)
        y1 = min(self.im.height, int(math.ceil(max(ys) + pad)) + 1)
        return x0, y0, x1, y1

    def _paint(self, box, draw_fn, color):
        """Rasterise draw_fn(ImageDraw, ox, oy) into a mask over box and composite color."""
        x0, y0, x1, y1 = box
        if x1 <= x0 or y1 <= y0:
            return
        mask = Image.new("L", (x1 - x0, y1 - y0), 0)
        draw_fn(ImageDraw.Draw(mask), x0, y0)
        self._apply(mask, (x0, y0), color)

    def _apply(self, mask, origin, color):
        color = rgba(color)
        x0, y0 = origin
        if self._clip:
            clip = self._clip[-1].crop((x0, y0, x0 + mask.width, y0 + mask.height))
            mask = ImageChops.multiply(mask, clip)
        if color[3] < 255:
            mask = mask.point(lambda v, a=color[3]: v * a // 255)
        patch = Image.new("RGBA", mask.size, color[:3] + (0,))
        patch.putalpha(mask)
        region = self.im.crop((x0, y0, x0 + mask.width, y0 + mask.height))
        self.im.paste(Image.alpha_composite(region, patch), (x0, y0))

    def _sc(self, pts, ox, oy):
        s = self.ss
        return [(p[0] * s - ox, p[1] * s - oy) for p in pts]

    # -- clipping --------------------------------------------------------
    def push_clip(self, shape_fn):
        """Restrict painting to the area shape_fn(mask_canvas) paints (until pop_clip)."""
        sub = Canvas(self.w, self.h, self.ss)
        shape_fn(sub)
        mask = sub.im.getchannel("A")
        if self._clip:
            mask = ImageChops.multiply(mask, self._clip[-1])
        self._clip.append(mask)

    def pop_clip(self):
        self._clip.pop()

    # -- shapes ----------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, ow=1.4):
        pts = [(cx - rx, cy - ry), (cx + rx, cy + ry)]
        pad = ow * self.ss + 2
        w = max(1, int(round(ow * self.ss)))
        if outline is not None and (fill is None or rgba(fill)[3] < 255):
            def ring(d, ox, oy):
                b = self._sc(pts, ox, oy)
                d.ellipse(self._grow(b, w / 2), fill=255)
                d.ellipse(self._grow(b, -w / 2), fill=0)
            if fill is not None:
                self._paint(self._box(pts, pad), lambda d, ox, oy: d.ellipse(
                    self._sc(pts, ox, oy), fill=255), fill)
            self._paint(self._box(pts, pad), ring, outline)
        elif outline is not None:
            self._paint(self._box(pts, pad), lambda d, ox, oy: d.ellipse(
                self._grow(self._sc(pts, ox, oy), w / 2), fill=255), outline)
            if fill is not None:
                self._paint(self._box(pts, pad), lambda d, ox, oy: d.ellipse(
                    self._grow(self._sc(pts, ox, oy), -w / 2), fill=255), fill)
        elif fill is not None:
            self._paint(self._box(pts, pad), lambda d, ox, oy: d.ellipse(
                self._sc(pts, ox, oy), fill=255), fill)

    def circle(self, cx, cy, r, fill=None, outline=None, ow=1.4):
        self.ellipse(cx, cy, r, r, fill, outline, ow)

    @staticmethod
    def _grow(box, d):
        (a, b), (c, e) = box
        return [(a - d, b - d), (max(a - d, c + d), max(b - d, e + d))]

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, ow=1.4):
        pts = [(x0, y0), (x1, y1)]
        pad = ow * self.ss + 2
        w = max(1, int(round(ow * self.ss)))
        rs = r * self.ss
        if outline is not None and (fill is None or rgba(fill)[3] < 255):
            def ring(d, ox, oy):
                b = self._sc(pts, ox, oy)
                d.rounded_rectangle(self._grow(b, w / 2), radius=rs + w / 2, fill=255)
                d.rounded_rectangle(self._grow(b, -w / 2), radius=max(0, rs - w / 2), fill=0)
            if fill is not None:
                self._paint(self._box(pts, pad), lambda d, ox, oy: d.rounded_rectangle(
                    self._sc(pts, ox, oy), radius=rs, fill=255), fill)
            self._paint(self._box(pts, pad), ring, outline)
        elif outline is not None:
            self._paint(self._box(pts, pad), lambda d, ox, oy: d.rounded_rectangle(
                self._grow(self._sc(pts, ox, oy), w / 2), radius=rs + w / 2, fill=255), outline)
            if fill is not None:
                self._paint(self._box(pts, pad), lambda d, ox, oy: d.rounded_rectangle(
                    self._grow(self._sc(pts, ox, oy), -w / 2), radius=max(0, rs - w / 2), fill=255), fill)
        elif fill is not None:
            self._paint(self._box(pts, pad), lambda d, ox, oy: d.rounded_rectangle(
                self._sc(pts, ox, oy), radius=rs, fill=255), fill)

    def poly(self, pts, fill=None, outline=None, ow=1.4):
        pts = [tuple(p) for p in pts]
        pad = ow * self.ss + 2
        if fill is not None:
            self._paint(self._box(pts, pad), lambda d, ox, oy: d.polygon(
                self._sc(pts, ox, oy), fill=255), fill)
        if outline is not None:
            self.line(pts + [pts[0]], outline, ow)

    def line(self, pts, color, width=1.4):
        """A polyline with round joins and caps."""
        pts = [tuple(p) for p in pts]
        w = width * self.ss
        pad = w + 2

        def fn(d, ox, oy):
            sp = self._sc(pts, ox, oy)
            if len(sp) > 1:
                d.line(sp, fill=255, width=max(1, int(round(w))), joint="curve")
            r = w / 2
            for x, y in sp:
                d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        self._paint(self._box(pts, pad), fn, color)

    def stroke(self, pts, color, width, ow=1.3):
        """A thick polyline with its own darker edge (arms, handles)."""
        self.line(pts, outline_of(color), width + 2 * ow)
        self.line(pts, color, width)

    def curve(self, p0, p1, p2, color, width=1.4, steps=16):
        """A quadratic Bezier stroke from p0 through control p1 to p2."""
        self.line(bezier(p0, p1, p2, steps), color, width)

    def blob(self, cx, cy, rx, ry, fill, outline=None, ow=1.4, wobble=0.08, seed=0, n=18, rot=0.0):
        """An irregular rounded lump (used for food pieces)."""
        r = random.Random(seed)
        amps = [1 + wobble * (r.random() * 2 - 1) for _ in range(n)]
        pts = []
        steps = n * 4
        for i in range(steps):
            t = i / steps
            k = t * n
            a0 = amps[int(k) % n]
            a1 = amps[(int(k) + 1) % n]
            f = k - int(k)
            f = f * f * (3 - 2 * f)
            amp = a0 + (a1 - a0) * f
            ang = t * 2 * math.pi
            x = math.cos(ang) * rx * amp
            y = math.sin(ang) * ry * amp
            cr, sr = math.cos(rot), math.sin(rot)
            pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
        if outline is not None:
            self.line(pts + [pts[0]], outline, ow * 2)
        self.poly(pts, fill)
        return pts

    def paste(self, other, x, y):
        """Composite another canvas of the same ss at final-pixel offset (x, y)."""
        s = self.ss
        layer = Image.new("RGBA", self.im.size, (0, 0, 0, 0))
        layer.paste(other.im, (int(round(x * s)), int(round(y * s))))
        if self._clip:
            a = ImageChops.multiply(layer.getchannel("A"), self._clip[-1])
            layer.putalpha(a)
        self.im = Image.alpha_composite(self.im, layer)

    # -- output ----------------------------------------------------------
    def image(self, outline=INK, ow=1.3, shadow=False):
        im = self.im
        if outline is not None and ow > 0:
            # A blurred and steepened alpha is a cheap, round dilation. Only solid parts
            # get the edge: soft glows and cast shadows stay unoutlined.
            a = im.getchannel("A").point(lambda v: 255 if v >= 160 else 0)
            grown = a.filter(ImageFilter.GaussianBlur(ow * self.ss * 0.9)).point(
                lambda v: min(255, v * 3))
            edge = Image.new("RGBA", im.size, outline[:3] + (0,))
            edge.putalpha(grown)
            im = Image.alpha_composite(edge, im)
        return downsample(im, self.ss)


def downsample(im, ss):
    """Box-filter down by ss in premultiplied alpha, so edges keep their colour."""
    if ss == 1:
        return im
    return im.convert("RGBa").reduce(ss).convert("RGBA")


def bezier(p0, p1, p2, steps=16):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        pts.append((u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
                    u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]))
    return pts


def arc_pts(cx, cy, rx, ry, a0, a1, steps=20):
    """Points along an elliptical arc, angles in degrees, 0 = right, 90 = down."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + math.cos(a) * rx, cy + math.sin(a) * ry))
    return pts


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    return pts


def sparkle(c, x, y, r, color=WHITE):
    """A four-pointed twinkle."""
    c.poly([(x, y - r), (x + r * 0.25, y - r * 0.25), (x + r, y), (x + r * 0.25, y + r * 0.25),
            (x, y + r), (x - r * 0.25, y + r * 0.25), (x - r, y), (x - r * 0.25, y - r * 0.25)], color)
