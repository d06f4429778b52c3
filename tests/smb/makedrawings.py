#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Writes a folder of drawings for the tests over SMB: names with umlauts, versions and
# subfolders; the model name stands at character 725 of the first line. Some match, some do not.
# Usage: makedrawings.py FOLDER [COUNT]   (COUNT: that many more drawings in FOLDER/viele)
import os
import sys

folder = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 0


def drawing(relative, model):
    path = os.path.join(folder, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"D" * 724 + model.encode("cp1252") + b"\r\nzweite Zeile\r\n")


drawing("welle.drw", "WELLE ")
drawing("welle.drw.2", "WELLE ")
drawing("welle.drw.10", "NABE  ")
drawing("Gehäuse.drw.1", "GEHÄUSE ")
drawing("Größe.drw", "GROSSE ")
drawing("Unter/zahnrad.drw.3", "ZAHNRAD ")
drawing("Unter/Übersicht.drw", "ÜBERSICHT ")
drawing("Unter/tiefer/Maß.drw", "MASS ")
with open(os.path.join(folder, "liesmich.txt"), "w") as f:
    f.write("keine Zeichnung\n")
for i in range(count):
    drawing("viele/teil%04d.drw" % i, "TEIL%04d " % i if i % 3 else "ANDERS ")
