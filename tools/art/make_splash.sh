#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Draws the start-up picture resources/Splash/vellumine.png with ImageMagick:
# the product name on a calm paper-blue panel, with a few ruled "text lines" of
# which one stretch is lifted out, which is what the program does. The panel
# sits on a white margin, so the window's white band and the check box that
# reaches a few pixels up into the picture blend in.
# Needs ImageMagick and fonts-liberation2.
set -euo pipefail
out="${1:-resources/Splash/vellumine.png}"
mkdir -p "$(dirname "$out")"
fonts=/usr/share/fonts/truetype/liberation2
serif="$fonts/LiberationSerif-Bold.ttf"
sans="$fonts/LiberationSans-Regular.ttf"

convert -size 464x282 gradient:'#f4f7fb-#dde7f1' \
    -fill '#c9d6e4' -draw 'rectangle 0,0 463,4' -repage 480x300+8+8 \
    -background white -flatten \
    -stroke '#b7c7d8' -strokewidth 6 -draw 'line 60,196 200,196' -draw 'line 232,196 420,196' \
    -draw 'line 60,216 150,216' -draw 'line 270,216 420,216' \
    -draw 'line 60,236 380,236' \
    -stroke '#e08a3c' -strokewidth 2 -fill none -draw 'roundrectangle 154,208 266,224 4,4' \
    -stroke none -fill '#e08a3c' -draw 'polygon 204,206 216,206 210,198' \
    -font "$serif" -pointsize 58 -fill '#2c4a6b' -gravity north -annotate +0+62 'Vellumine' \
    -font "$sans" -pointsize 15 -fill '#4d6681' -annotate +0+136 'Removes text between two strings, in a whole batch of files' \
    -alpha off -depth 8 -strip "PNG24:$out"
