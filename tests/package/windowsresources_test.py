#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Reads the resources of the Windows programs back from their files, with wrestool (icoutils), as
# Explorer and Windows see them: the version resource (numbers and texts) and the application
# manifest (DPI awareness, supported Windows versions, long paths), and the window program's icon
# in every size that Explorer, the taskbar, Alt+Tab and the Start menu ask for.
# Usage: windowsresources_test.py VERSION PROGRAM.exe...
import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

failures = []


def fail(program, message):
    failures.append(f"{program}: {message}")


def resource(program, kind):
    """The raw bytes of the first resource of a type (16 version, 24 manifest)."""
    try:
        return subprocess.run(["wrestool", "--extract", "--raw", f"--type={kind}", program],
                              check=True, capture_output=True).stdout
    except FileNotFoundError:
        sys.exit("wrestool is missing: scripts/deps windows installs icoutils")


ICON_SIZES = [16, 20, 24, 32, 33, 40, 48, 64, 256]


def icon_sizes(program):
    """The sizes of the images in the program's icon, as wrestool rebuilds it into an .ico:
    an ICONDIR (reserved, type 1, count), then 16 bytes per image (width and height, 0 for
    256, ...)."""
    data = subprocess.run(["wrestool", "--extract", "--type=14", program],
                          check=True, capture_output=True).stdout
    if len(data) < 6:
        return []
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        return []
    sizes = []
    for i in range(count):
        width, height = data[6 + 16 * i], data[7 + 16 * i]
        sizes.append((width or 256, height or 256))
    return sorted(sizes)


def version_strings(data):
    """The StringFileInfo of a VS_VERSIONINFO: each block is length, value length, type, a
    UTF-16 key ending in NUL, padding to 4 bytes, the value, its children."""
    strings = {}

    def walk(offset, end, depth):
        while offset + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", data, offset)
            if length == 0:
                break
            key_end = offset + 6
            while data[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            key = data[offset + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if kind == 1 and depth == 3:  # a text in a string table
                text = data[value_at:value_at + 2 * value_length].decode("utf-16-le")
                strings[key] = text.rstrip("\0")
                children_at = value_at + 2 * value_length
            else:
                children_at = value_at + (value_length if kind == 0 else 2 * value_length)
            walk((children_at + 3) & ~3, offset + length, depth + 1)
            offset = (offset + length + 3) & ~3

    walk(0, len(data), 0)
    return strings


def check(program, version):
    data = resource(program, 16)
    if not data:
        return fail(program, "no version resource")
    signature = data.find(struct.pack("<I", 0xFEEF04BD))
    if signature < 0:
        return fail(program, "the version resource has no VS_FIXEDFILEINFO")
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", data, signature + 8)
    numbers = [int(part) for part in version.split(".")]
    expected = ((numbers[0] << 16) | numbers[1], numbers[2] << 16)
    if (file_ms, file_ls) != expected or (product_ms, product_ls) != expected:
        fail(program, f"the file or product version in numbers is not {version}")
    strings = version_strings(data)
    wanted = {"ProductName": "Blattwart", "CompanyName": "Morvanske", "FileVersion": version,
              "ProductVersion": version, "OriginalFilename": program.rsplit("/", 1)[-1]}
    for key, value in wanted.items():
        if strings.get(key) != value:
            fail(program, f"{key} is {strings.get(key)!r}, not {value!r}")
    if not re.fullmatch(r"© 20\d\d Morvanske, MIT-Lizenz", strings.get("LegalCopyright", "")):
        fail(program, f"LegalCopyright is {strings.get('LegalCopyright')!r}")
    if len(strings.get("FileDescription", "")) < 10:
        fail(program, f"FileDescription is {strings.get('FileDescription')!r}")
    print(f"{program}: " + "; ".join(f"{k}={v}" for k, v in sorted(strings.items())))

    manifest = resource(program, 24)
    if not manifest:
        return fail(program, "no application manifest")
    try:
        root = ET.fromstring(manifest)
    except ET.ParseError as error:
        return fail(program, f"the manifest is no XML: {error}")
    found = {element.tag.rsplit("}", 1)[-1]: (element.text or "").strip() for element in root.iter()}
    ids = {element.get("Id") for element in root.iter() if element.tag.endswith("}supportedOS")}
    if found.get("dpiAwareness") != "PerMonitorV2":
        fail(program, f"dpiAwareness is {found.get('dpiAwareness')!r}")
    if found.get("longPathAware") != "true":
        fail(program, "not long path aware")
    if "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" not in ids:  # Windows 10 and 11
        fail(program, f"supported Windows are {sorted(ids)}")


version = sys.argv[1]
for program in sys.argv[2:]:
    check(program, version)
window_program = sys.argv[2]
sizes = icon_sizes(window_program)
print(f"{window_program}: icon sizes {sizes}")
if sizes != [(size, size) for size in ICON_SIZES]:
    fail(window_program, f"the icon's sizes are {sizes}, not {ICON_SIZES}")
for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
