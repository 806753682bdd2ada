#!/usr/bin/env python3
"""Draws the picture on the left of the installer's welcome and finish pages
from the application icon: 164 x 314 pixels (the size the installer's pages
show without scaling at 100 %), a light ground, the icon near the top and
the icon's eight hue colours as bars along the bottom. Written as a 24-bit
BMP, the only kind the installer takes.

    wizard-bitmap.py ICON.rgba ICON-SIZE OUT.bmp

ICON.rgba is one of the build's rendered icon sizes (rows top-down, 4 bytes
a pixel, red, green, blue, alpha, colours premultiplied by alpha).
"""

import struct
import sys

WIDTH, HEIGHT = 164, 314
GROUND = (0xF3, 0xF5, 0xF9)
# The icon's hue sectors, clockwise from red at twelve o'clock.
HUES = [(0xE5, 0x2B, 0x2B), (0xF7, 0x90, 0x1E), (0xFC, 0xD1, 0x16), (0x2D, 0xB8, 0x4A),
        (0x18, 0xC3, 0xDC), (0x2D, 0x5F, 0xD8), (0x7C, 0x3F, 0xC6), (0xD8, 0x2A, 0x9C)]
ICON_TOP = 40
BARS_TOP = 262


def over_ground(pixel):
    """A premultiplied icon pixel laid over the ground colour."""
    red, green, blue, alpha = pixel
    return tuple(channel + (ground * (255 - alpha) + 127) // 255
                 for channel, ground in zip((red, green, blue), GROUND))


def draw(icon, size):
    """The picture's rows, top-down, each a list of (r, g, b)."""
    if size > WIDTH or ICON_TOP + size > BARS_TOP:
        raise ValueError(f"an icon of {size} px does not fit the picture")
    rows = [[GROUND] * WIDTH for _ in range(HEIGHT)]
    left = (WIDTH - size) // 2
    for y in range(size):
        for x in range(size):
            offset = (y * size + x) * 4
            rows[ICON_TOP + y][left + x] = over_ground(icon[offset:offset + 4])
    for y in range(BARS_TOP, HEIGHT):
        rows[y] = [HUES[x * len(HUES) // WIDTH] for x in range(WIDTH)]
    return rows


def encode_bmp(rows):
    """A BITMAPFILEHEADER, a BITMAPINFOHEADER and 24-bit rows, bottom-up, each
    padded to four bytes."""
    stride = (WIDTH * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for red, green, blue in row:
            line += bytes((blue, green, red))
        pixels += line + bytes(stride - len(line))
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixels), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixels)


def main(arguments):
    if len(arguments) != 3:
        sys.exit("usage: wizard-bitmap.py ICON.rgba ICON-SIZE OUT.bmp")
    icon_file, size, out = arguments[0], int(arguments[1]), arguments[2]
    with open(icon_file, "rb") as source:
        icon = source.read()
    if len(icon) != size * size * 4:
        sys.exit(f"wizard-bitmap.py: {icon_file} holds {len(icon)} bytes, not a {size} px icon")
    with open(out, "wb") as target:
        target.write(encode_bmp(draw(icon, size)))


if __name__ == "__main__":
    main(sys.argv[1:])
