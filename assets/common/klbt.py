"""The "KLBT" texture container stored in the game's *.pvr.ccz files.

Layout (little-endian): magic "KLBT", u16 version 1, u16 pixel format 0
(RGBA8888, straight alpha), u32 width, u32 height, u32 payload length, then a
zlib stream of width * height * 4 bytes, rows top to bottom.
"""
import struct
import zlib

MAGIC = b"KLBT"
VERSION = 1
FORMAT_RGBA8888 = 0
HEADER = struct.Struct("<4sHHIII")
MAX_SIDE = 8192


def encode(image, level=9):
    """Returns the container bytes for a PIL image (converted to RGBA)."""
    rgba = image.convert("RGBA")
    w, h = rgba.size
    if not (1 <= w <= MAX_SIDE and 1 <= h <= MAX_SIDE):
        raise ValueError(f"texture size {w}x{h} out of range")
    payload = zlib.compress(rgba.tobytes(), level)
    return HEADER.pack(MAGIC, VERSION, FORMAT_RGBA8888, w, h, len(payload)) + payload


def write(path, image, level=9):
    with open(path, "wb") as f:
        f.write(encode(image, level))


def decode(data):
    """Parses container bytes; returns (width, height, rgba bytes). Raises ValueError."""
    if len(data) < HEADER.size:
        raise ValueError("short header")
    magic, version, fmt, w, h, n = HEADER.unpack_from(data)
    if magic != MAGIC or version != VERSION or fmt != FORMAT_RGBA8888:
        raise ValueError("not a KLBT texture")
    if not (1 <= w <= MAX_SIDE and 1 <= h <= MAX_SIDE):
        raise ValueError("bad size")
    if HEADER.size + n != len(data):
        raise ValueError("payload length mismatch")
    pixels = zlib.decompress(data[HEADER.size:])
    if len(pixels) != w * h * 4:
        raise ValueError("payload size mismatch")
    return w, h, pixels


def read_image(path):
    from PIL import Image
    with open(path, "rb") as f:
        w, h, pixels = decode(f.read())
    return Image.frombytes("RGBA", (w, h), pixels)
