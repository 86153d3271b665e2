#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the hand pointer resources/HAND-M.CUR in the Windows cursor format.

The cursor file is one 32x32 image: a 32-bit BGRA bitmap followed by its
1-bit AND mask, preceded by an icon directory of type 2 whose entry carries
the hotspot (the tip of the index finger).

Usage: make_hand_cursor.py [output path]
"""
import struct
import sys

SIZE = 32
# X outline, o fill, anything else transparent.
HAND = [
    ".....XX..........",
    "....XooX.........",
    "....XooX.........",
    "....XooX.........",
    "....XooXXX.......",
    "....XooXooXXX....",
    "....XooXooXooXX..",
    "....XooXooXooXooX",
    ".XX.XooXooXooXooX",
    "XooXXoooooooooooX",
    "XoooXoooooooooooX",
    ".XooXoooooooooooX",
    ".XooooooooooooooX",
    "..XoooooooooooooX",
    "..XooooooooooooX.",
    "...XoooooooooooX.",
    "...XooooooooooX..",
    "....XoooooooooX..",
    "....XoooooooooX..",
    "....XXXXXXXXXXX..",
]
OFFSET_X, OFFSET_Y = 6, 1
HOTSPOT = (OFFSET_X + 5, OFFSET_Y)

OUTLINE = (0x20, 0x20, 0x20, 0xFF)  # B, G, R, A
FILL = (0xFF, 0xFF, 0xFF, 0xFF)
CLEAR = (0, 0, 0, 0)


def pixel(x, y):
    row, col = y - OFFSET_Y, x - OFFSET_X
    if 0 <= row < len(HAND) and 0 <= col < len(HAND[row]):
        return {"X": OUTLINE, "o": FILL}.get(HAND[row][col], CLEAR)
    return CLEAR


def bitmap():
    colour = bytearray()
    mask = bytearray()
    # Bitmaps are stored bottom row first.
    for y in reversed(range(SIZE)):
        bits = 0
        for x in range(SIZE):
            b, g, r, a = pixel(x, y)
            colour += bytes((b, g, r, a))
            bits = (bits << 1) | (0 if a else 1)
        mask += bits.to_bytes(SIZE // 8, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def cursor_file():
    image = bitmap()
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, HOTSPOT[0], HOTSPOT[1], len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    path = sys.argv[1] if len(sys.argv) > 1 else "resources/HAND-M.CUR"
    with open(path, "wb") as out:
        out.write(cursor_file())
