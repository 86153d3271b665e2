#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Looks at the X screen without ImageMagick. Usage:
  x11_screen.py shot FILE.png          the whole screen as a PNG
  x11_screen.py pixel X Y              the colour at a point, as RRGGBB
  x11_screen.py cover X Y W H SECONDS  a black window over that area for that long;
                                       what lies under it is then uncovered"""
import ctypes
import ctypes.util
import struct
import sys
import time
import zlib

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XDisplayWidth.argtypes = x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
for name in ("XMapRaised", "XUnmapWindow", "XDestroyWindow"):
    getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
ZPixmap = 2
AllPlanes = 0xFFFFFFFF


class Attributes(ctypes.Structure):  # the start of XSetWindowAttributes
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("cursor", ctypes.c_ulong)]


class Image(ctypes.Structure):  # the start of XImage
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def pixels(display, x, y, w, h):
    """Rows of 0xRRGGBB values; the test display is 24 bits deep, 32 bits a pixel, least byte first."""
    address = x11.XGetImage(display, x11.XDefaultRootWindow(display), x, y, w, h, AllPlanes, ZPixmap)
    if not address:
        sys.exit("x11_screen.py: cannot read the screen")
    image = Image.from_address(address)
    if image.bits_per_pixel != 32 or image.byte_order != 0:
        sys.exit("x11_screen.py: expected 32-bit pixels, least byte first")
    data = ctypes.string_at(image.data, image.bytes_per_line * h)
    return [[int.from_bytes(data[j * image.bytes_per_line + 4 * i:j * image.bytes_per_line + 4 * i + 3], "little")
             for i in range(w)] for j in range(h)]


def png(rows):
    raw = b"".join(b"\0" + b"".join(struct.pack(">I", p)[1:] for p in row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    head = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x11_screen.py: cannot open the display")
    what, args = sys.argv[1], sys.argv[2:]
    if what == "shot":
        width = x11.XDisplayWidth(display, 0)
        height = x11.XDisplayHeight(display, 0)
        with open(args[0], "wb") as out:
            out.write(png(pixels(display, 0, 0, width, height)))
    elif what == "pixel":
        print("%06X" % pixels(display, int(args[0]), int(args[1]), 1, 1)[0][0])
    elif what == "cover":
        x, y, w, h = (int(a) for a in args[:4])
        root = x11.XDefaultRootWindow(display)
        window = x11.XCreateSimpleWindow(display, root, x, y, w, h, 0, 0, 0)
        attributes = Attributes(override_redirect=1)
        x11.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                                ctypes.POINTER(Attributes)]
        x11.XChangeWindowAttributes(display, window, 1 << 9, ctypes.byref(attributes))  # CWOverrideRedirect
        x11.XMapRaised(display, window)
        x11.XSync(display, 0)
        time.sleep(float(args[4]))
        x11.XDestroyWindow(display, window)
        x11.XSync(display, 0)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
