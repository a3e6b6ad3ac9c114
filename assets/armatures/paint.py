"""Drawing helpers for the bone pictures: flat shapes with soft dark outlines,
drawn three times larger and scaled down so that every edge is smooth."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SS = 3

WOOD = (196, 134, 78)
WOOD_D = (140, 88, 46)
WOOD_L = (226, 176, 118)
CREAM = (255, 243, 214)
RED = (212, 64, 46)
RED_D = (160, 40, 32)
INDIGO = (46, 58, 110)
INDIGO_L = (86, 102, 168)
RICE = (252, 250, 240)
SALMON = (246, 140, 92)
SALMON_L = (255, 196, 156)
NORI = (40, 56, 42)
STEEL = (206, 214, 222)
STEEL_D = (120, 130, 144)
SKIN = (255, 214, 180)
SKIN_D = (222, 164, 124)
OUTLINE = (88, 56, 34)
FLAME_O = (255, 146, 40)
FLAME_Y = (255, 222, 96)
COAL = (62, 52, 48)
EMBER = (255, 96, 40)
GOLD = (248, 196, 60)
CLAY = (222, 186, 140)
CHICKEN = (236, 190, 120)
CHICKEN_D = (190, 120, 60)
WHITE = (255, 255, 255)

FONT_FILE = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"


class Pic:
    """A picture of w x h pixels; coordinates are in final pixels, y down."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def _b(self, box):
        return [v * SS for v in box]

    def _pts(self, pts):
        return [(x * SS, y * SS) for x, y in pts]

    def ellipse(self, box, fill, outline=OUTLINE, width=2.5):
        self.d.ellipse(self._b(box), fill=fill, outline=outline, width=int(width * SS) if outline else 0)

    def rrect(self, box, r, fill, outline=OUTLINE, width=2.5):
        self.d.rounded_rectangle(self._b(box), radius=r * SS, fill=fill, outline=outline,
                                 width=int(width * SS) if outline else 0)

    def poly(self, pts, fill, outline=OUTLINE, width=2.5):
        self.d.polygon(self._pts(pts), fill=fill, outline=outline, width=int(width * SS) if outline else 0)

    def line(self, pts, fill, width=2.0):
        self.d.line(self._pts(pts), fill=fill, width=max(1, int(width * SS)), joint="curve")
        r = width * SS / 2
        for x, y in self._pts([pts[0], pts[-1]]):
            self.d.ellipse((x - r, y - r, x + r, y + r), fill=fill)

    def arc(self, box, start, end, fill, width=2.0):
        self.d.arc(self._b(box), start, end, fill=fill, width=max(1, int(width * SS)))

    def text(self, xy, s, size, fill, stroke=0, stroke_fill=OUTLINE):
        font = ImageFont.truetype(FONT_FILE, size * SS)
        self.d.text((xy[0] * SS, xy[1] * SS), s, font=font, fill=fill, anchor="mm",
                    stroke_width=int(stroke * SS), stroke_fill=stroke_fill)

    def paste(self, other, xy):
        self.img.alpha_composite(other.img, (int(xy[0] * SS), int(xy[1] * SS)))

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def radial(w, h, color, power=1.6, peak=255, inner=0.0):
    """A soft round glow: full alpha in the middle (up to `inner` of the radius), fading out."""
    y, x = np.mgrid[0:h, 0:w]
    dx = (x + 0.5 - w / 2) / (w / 2)
    dy = (y + 0.5 - h / 2) / (h / 2)
    d = np.sqrt(dx * dx + dy * dy)
    t = np.clip((d - inner) / max(1e-6, 1 - inner), 0, 1)
    a = (1 - t) ** power * peak
    a[d >= 1] = 0
    arr = np.zeros((h, w, 4), np.uint8)
    arr[..., :3] = color
    arr[..., 3] = a.astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def ring(size, radius, thickness, color, glow=6, peak=255):
    """A glowing ring of the given radius (pixels) centred in a size x size picture."""
    y, x = np.mgrid[0:size, 0:size]
    d = np.sqrt((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2)
    dist = np.abs(d - radius)
    core = np.clip(1 - (dist - thickness / 2) / 1.2, 0, 1)
    halo = np.exp(-(np.maximum(dist - thickness / 2, 0) / glow) ** 2) * 0.55
    a = np.maximum(core, halo) * peak
    arr = np.zeros((size, size, 4), np.uint8)
    arr[..., :3] = color
    arr[..., 3] = np.clip(a, 0, 255).astype(np.uint8)
    return Image.fromarray(arr, "RGBA"), d


def sparkle(size, color=(255, 250, 210), core=WHITE):
    """A four-pointed twinkle star with a soft halo."""
    p = Pic(size, size)
    c, r, t = size / 2, size / 2 - 1, size * 0.09
    p.poly([(c, c - r), (c + t, c - t), (c + r, c), (c + t, c + t), (c, c + r), (c - t, c + t), (c - r, c),
            (c - t, c - t)], fill=color + (255,), outline=None)
    img = p.done()
    halo = radial(size, size, color, power=2.5, peak=150)
    halo.alpha_composite(img)
    dot = radial(size, size, core, power=1.2, peak=255, inner=0.0).resize((size // 3 or 1, size // 3 or 1))
    halo.alpha_composite(dot, (size // 2 - dot.size[0] // 2, size // 2 - dot.size[1] // 2))
    return halo


def star5(size, fill=GOLD, outline=OUTLINE):
    p = Pic(size, size)
    c, R, r = size / 2, size / 2 - 2, size * 0.2
    pts = []
    for i in range(10):
        ang = -math.pi / 2 + i * math.pi / 5
        rad = R if i % 2 == 0 else r
        pts.append((c + rad * math.cos(ang), c + rad * math.sin(ang) + 1))
    p.poly(pts, fill=fill, outline=outline, width=1.8)
    return p.done()


def soft(img, radius=1.0):
    return img.filter(ImageFilter.GaussianBlur(radius))


def cloud(w, h, seed, color=(246, 242, 234), shade=(214, 206, 196)):
    """A puff of smoke: overlapping soft circles, lighter on top."""
    rng = np.random.default_rng(seed)
    p = Pic(w, h)
    blobs = []
    for i in range(7):
        bw = w * (0.35 + 0.2 * rng.random())
        bx = w * 0.1 + (w * 0.8 - bw) * (i / 6)
        by = h * (0.25 + 0.3 * rng.random())
        blobs.append((bx, by, bx + bw, by + bw * h / w * 1.1))
    for bx0, by0, bx1, by1 in blobs:
        p.ellipse((bx0, by0 + 3, bx1, min(h - 1, by1 + 3)), fill=shade + (255,), outline=None)
    for bx0, by0, bx1, by1 in blobs:
        p.ellipse((bx0 + 2, by0, bx1 - 2, min(h - 4, by1)), fill=color + (255,), outline=None)
    img = soft(p.done(), 1.2)
    return img
