"""Contact sheets: every frame of a set on a checkerboard with its name below."""
from PIL import Image, ImageDraw, ImageFont

_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def _checker(w, h, c=12):
    img = Image.new("RGBA", (w, h), (236, 236, 236, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, c):
        for x in range((y // c % 2) * c, w, 2 * c):
            d.rectangle([x, y, x + c - 1, y + c - 1], fill=(206, 206, 206, 255))
    return img


def sheet(title, frames, cell=200, columns=None, max_width=2400):
    """frames: list of (name, PIL image). Large frames are shown scaled down to the cell."""
    font = ImageFont.truetype(_FONT, 12)
    big = ImageFont.truetype(_FONT, 20)
    n = max(1, len(frames))
    columns = columns or max(1, min(n, max_width // (cell + 10)))
    rows = (n + columns - 1) // columns
    label_h = 30
    W = columns * (cell + 10) + 10
    H = 40 + rows * (cell + label_h + 10)
    out = Image.new("RGBA", (W, H), (250, 250, 250, 255))
    d = ImageDraw.Draw(out)
    d.text((10, 8), f"{title}  ({len(frames)} frames)", fill=(30, 30, 30, 255), font=big)
    bg = _checker(cell, cell)
    for i, (name, img) in enumerate(frames):
        x = 10 + (i % columns) * (cell + 10)
        y = 40 + (i // columns) * (cell + label_h + 10)
        out.paste(bg, (x, y))
        f = min(1.0, cell / img.width, cell / img.height)
        shown = img if f == 1.0 else img.resize((max(1, int(img.width * f)), max(1, int(img.height * f))),
                                               Image.LANCZOS)
        out.alpha_composite(shown, (x + (cell - shown.width) // 2, y + (cell - shown.height) // 2))
        label = name if len(name) <= 30 else name[:28] + "…"
        d.text((x, y + cell + 2), label, fill=(20, 20, 20, 255), font=font)
        d.text((x, y + cell + 15), f"{img.width}x{img.height}", fill=(110, 110, 110, 255), font=font)
    return out
