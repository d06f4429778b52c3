#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the Windows package, unpacks it into an empty folder outside the build tree, checks its
# texts (the licence and the notices of what it brings, LIESMICH.txt readable in every Notepad)
# and, under Wine with no DLL but the package's own, runs blattwart-check.exe --version, a check
# of a small folder given as a Z:\ path, as text and as a workbook, and blattwart.exe on the offscreen platform until it has
# shown its window.
# Usage: windowspackage_test.sh <cpack> <CPackConfig.cmake> <wine-run> <version> <Qt version>
set -eu
cpack=$1 config=$2 wine_run=$3 version=$4 qt_version=$5
here=$(dirname "$0")

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*"; exit 1; }

"$cpack" -G ZIP --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
zip="$work/out/blattwart-$version-win64.zip"
[ -f "$zip" ] || fail "no $zip; made: $(ls "$work/out")"

mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
folder="$work/unpacked/blattwart-$version-win64"
for f in blattwart.exe blattwart-check.exe LIESMICH.txt LICENSE.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
         libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
         platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll \
         licenses/Qt-NOTICE.txt licenses/LGPL-3.0.txt licenses/GPL-3.0.txt \
         licenses/Qt-qtbase-copyright.txt \
         licenses/GCC-exception-3.1.txt licenses/winpthreads.txt \
         licenses/libxlsxwriter-License.txt licenses/libxlsxwriter-NOTICE.txt licenses/zlib-copyright.txt; do
    [ -f "$folder/$f" ] || fail "the package holds no $f"
done
echo "unpacked: $(cd "$folder" && find . -type f | sort | tr '\n' ' ')"
[ ! -e "$folder/Qt6Svg.dll" ] || fail "the package brings Qt Svg, which no program loads"
"$here/windowstexts_check.sh" "$folder" "$qt_version" || fail "the package's texts"

. "$here/windowsrun.sh"

echo "blattwart-check.exe --version"
run "$folder/blattwart-check.exe" --version
[ "$status" -eq 0 ] || fail "exit status $status"
grep -qx "blattwart-check $version" "$work/out.txt" || fail "not the version $version"

# A drawing: the model name at character 725 of a first line of 800, then a second line.
drawing() { # <file> <model name>
    printf '%s%-76s\r\nZWEITE ZEILE\r\n' "$(printf '%0724d' 0 | tr 0 x)" "$2" >"$1"
}
mkdir "$work/Zeichnungen"
drawing "$work/Zeichnungen/welle.drw" WELLE
drawing "$work/Zeichnungen/achse.drw.2" NABE
drawings=$(winpath "$work/Zeichnungen")
printf "blattwart-check.exe %s\n" "$drawings"
run "$folder/blattwart-check.exe" "$drawings"
[ "$status" -eq 1 ] || fail "exit status $status, expected 1 for one mismatch"
grep -qF "$drawings\\achse.drw.2: mismatch, found \"NABE\", expected \"ACHSE\"" "$work/out.txt" \
    || fail "the mismatch of achse.drw.2 is not reported with its Windows path"
grep -qx "2 files checked, 1 mismatch, 0 unreadable" "$work/out.txt" || fail "wrong summary"
# The workbook needs no library beside the program (libxlsxwriter and zlib are inside it).
workbook=$(winpath "$work/bericht.xlsx")
printf "blattwart-check.exe -f xlsx -o %s %s\n" "$workbook" "$drawings"
run "$folder/blattwart-check.exe" -f xlsx -o "$workbook" "$drawings"
[ "$status" -eq 1 ] || fail "-f xlsx: exit status $status, expected 1 for one mismatch"
[ "$(head -c 4 "$work/bericht.xlsx" | od -An -tx1 | tr -d ' ')" = 504b0304 ] || fail "-f xlsx wrote no workbook"

echo "blattwart.exe (offscreen)"
starts_window "$folder" || exit 1
echo "passed"
