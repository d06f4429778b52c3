#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the folders of 40,000 drawings that the Windows tests run under Wine read: Wine creates
# a file in a big folder only after looking through the folder for the name in every letter
# case, so 40,000 files made under Wine take minutes; made here, a second or two.
# The contents are those the tests would write (tests/support/testdrawings.cpp, drawingBytes):
#   many/     teil0.drw .. teil39989.drw, welle.drw.1 .. .9 naming NABE, an empty zapfen.drw
#   numbered/ teil.drw.0 .. teil.drw.39999, empty
# Usage: bigfolders.sh <folder>; <folder>/ready is written last.
set -eu
out="$1"
rm -rf "$out"
mkdir -p "$out/many" "$out/numbered"
x=$(printf '%724s' '' | tr ' ' x)
i=0
while [ $i -lt 39990 ]; do
    printf '%s%-76s\r\nSECOND LINE\r\n' "$x" "TEIL$i" >"$out/many/teil$i.drw"
    i=$((i + 1))
done
for v in 1 2 3 4 5 6 7 8 9; do
    printf '%s%-76s\r\nSECOND LINE\r\n' "$x" NABE >"$out/many/welle.drw.$v"
done
: >"$out/many/zapfen.drw"
i=0
while [ $i -lt 40000 ]; do
    : >"$out/numbered/teil.drw.$i"
    i=$((i + 1))
done
: >"$out/ready"
