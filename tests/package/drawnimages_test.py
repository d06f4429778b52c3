#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# The icon and the picture that the build drew from their SVG: one PNG per display scale 1x to 4x,
# each of its scale's size, opaque (drawn on white).
# Usage: drawnimages_test.py IMAGES_FOLDER
import os
import struct
import sys

folder = sys.argv[1]
failures = []
for name, width, height in (("icon", 33, 33), ("picture", 400, 283)):
    for scale in (1, 2, 3, 4):
        file = f"{name}{'' if scale == 1 else f'@{scale}x'}.png"
        path = os.path.join(folder, file)
        try:
            with open(path, "rb") as f:
                header = f.read(33)
        except OSError as error:
            failures.append(f"{file}: {error}")
            continue
        if header[:8] != b"\x89PNG\r\n\x1a\n" or header[12:16] != b"IHDR":
            failures.append(f"{file}: no PNG")
            continue
        size = struct.unpack(">II", header[16:24])
        colour_type = header[25]
        if size != (width * scale, height * scale):
            failures.append(f"{file}: {size[0]}x{size[1]}, not {width * scale}x{height * scale}")
        if colour_type in (4, 6):  # grey or colour with alpha
            failures.append(f"{file}: has an alpha channel")
        print(f"{file}: {size[0]}x{size[1]}")
for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
