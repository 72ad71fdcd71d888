"""Turns the PPM screenshots of kiv_x_snapshot into PNG files, which image viewers show."""

import struct
import zlib


def ppm_to_png(source, target):
    with open(source, "rb") as ppm:
        data = ppm.read()
    parts = data.split(b"\n", 3)
    width, height = map(int, parts[1].split())
    pixels = parts[3]
    raw = b"".join(b"\x00" + pixels[y * width * 3:(y + 1) * width * 3] for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(target, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    # How many colours a sample of the pixels holds: a blank picture has one or two.
    return len({pixels[k:k + 3] for k in range(0, len(pixels), 3 * 97)})
