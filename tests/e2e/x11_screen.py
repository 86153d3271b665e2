#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uncovers part of the X screen and reads it back. Usage:
  x11_screen.py cover X Y W H SECONDS  a black window over that area for that long
                                       (the test display has no window manager to move it)
  x11_screen.py pixel X Y              the colour at a point, as RRGGBB"""
import ctypes
import ctypes.util
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.c_void_p
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 2 + [
    ctypes.c_ulong, ctypes.c_int]
x11.XGetPixel.restype = ctypes.c_ulong
x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 2 + [ctypes.c_uint] * 3 + [
    ctypes.c_ulong] * 2
for name in ("XMapRaised", "XDestroyWindow"):
    getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]


def main():
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x11_screen.py: cannot open the display")
    root = x11.XDefaultRootWindow(display)
    args = [int(a) if a.isdigit() else a for a in sys.argv[2:]]
    if sys.argv[1] == "pixel":
        image = x11.XGetImage(display, root, args[0], args[1], 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        print("%06X" % (x11.XGetPixel(image, 0, 0) & 0xFFFFFF))
    elif sys.argv[1] == "cover":
        window = x11.XCreateSimpleWindow(display, root, *args[:4], 0, 0, 0)
        x11.XMapRaised(display, window)
        x11.XSync(display, 0)
        time.sleep(float(args[4]))
        x11.XDestroyWindow(display, window)
        x11.XSync(display, 0)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
