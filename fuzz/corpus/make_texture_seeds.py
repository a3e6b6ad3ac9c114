#!/usr/bin/env python3
"""Writes the seed inputs of fuzz_texture: a few tiny PNG files covering the
colour types and bit depths the decoder converts, and tiny KLBT containers
(docs/formats.md). Run once; the output is committed.

    python3 fuzz/corpus/make_texture_seeds.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fuzz_texture")


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, depth, colour_type, rows, extra=b""):
    """rows: the raw bytes of each scanline (without the filter byte)."""
    raw = b"".join(b"\x00" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + extra + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def klbt(width, height, rgba):
    payload = zlib.compress(rgba, 9)
    return b"KLBT" + struct.pack("<HHIII", 1, 0, width, height, len(payload)) + payload


def main():
    os.makedirs(OUT, exist_ok=True)
    seeds = {
        # 2 x 2 RGBA, 8 bits
        "rgba8_2x2.png": png(2, 2, 8, 6, [bytes([255, 0, 0, 255, 0, 255, 0, 128]),
                                          bytes([0, 0, 255, 0, 255, 255, 255, 255])]),
        # 3 x 2 palette with transparency
        "palette_trns_3x2.png": png(3, 2, 8, 3, [bytes([0, 1, 2]), bytes([2, 1, 0])],
                                    chunk(b"PLTE", bytes([0, 0, 0, 200, 100, 50, 255, 255, 255])) +
                                    chunk(b"tRNS", bytes([0, 128]))),
        # 5 x 3 grey, 1 bit per pixel
        "gray1_5x3.png": png(5, 3, 1, 0, [bytes([0b10101000]), bytes([0b01010000]), bytes([0b11111000])]),
        # 2 x 1 RGB, 16 bits per channel
        "rgb16_2x1.png": png(2, 1, 16, 2, [bytes([0xff, 0xff, 0, 0, 0x80, 0, 0, 0, 0x12, 0x34, 0xff, 0xff])]),
        # 2 x 2 grey with alpha
        "gray_alpha_2x2.png": png(2, 2, 8, 4, [bytes([10, 255, 20, 0]), bytes([30, 128, 40, 64])]),
        "klbt_2x2.pvr.ccz": klbt(2, 2, bytes([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 1, 2, 3, 4])),
        "klbt_1x3.pvr.ccz": klbt(1, 3, bytes(range(12))),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
