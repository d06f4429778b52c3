#!/bin/sh
# Makes the Windows package, unpacks it into an empty folder outside the build tree and, under
# Wine with no DLL but the package's own, runs blattwart-check.exe --version, a check of a small
# folder given as a Z:\ path, and blattwart.exe on the offscreen platform until it has shown its
# window.
# Usage: package_test.sh <cpack> <CPackConfig.cmake> <wine-run> <version>
set -eu
cpack=$1 config=$2 wine_run=$3 version=$4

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
for f in blattwart.exe blattwart-check.exe LIESMICH.txt Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
         Qt6Svg.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
         platforms/qwindows.dll platforms/qoffscreen.dll styles/qwindowsvistastyle.dll; do
    [ -f "$folder/$f" ] || fail "the package holds no $f"
done
echo "unpacked: $(cd "$folder" && find . -type f | sort | tr '\n' ' ')"

export BLATTWART_WINE_KIT_DLLS=0 # only what the package brings
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
run() { # <program> [arguments...]: its output in $work/out.txt, its exit status in $status
    status=0
    "$wine_run" "$@" >"$work/raw.txt" 2>&1 || status=$?
    tr -d '\r' <"$work/raw.txt" >"$work/out.txt" # Windows ends its lines with CR LF
    sed 's/^/    /' "$work/out.txt"
}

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

# The window: Wine tells which DLLs the program loads. Once the offscreen platform has come from
# the package's own folder, the window is being made; it has to be running still a moment later
# (a program that cannot start ends at once). Killed then: it saves nothing.
echo "blattwart.exe (offscreen)"
QT_QPA_PLATFORM=offscreen WINEDEBUG=-all,+loaddll "$wine_run" "$folder/blattwart.exe" \
    >"$work/window.txt" 2>"$work/window.err" &
pid=$!
package=$(winpath "$folder" | sed 's/\\/\\\\/g') # as Wine writes it: every \ doubled
loaded() { grep -qF "Loaded L\"$package\\\\$1\"" "$work/window.err"; }
started=no
for _ in $(seq 300); do
    kill -0 $pid 2>/dev/null || break
    if loaded 'platforms\\qoffscreen.dll'; then
        started=yes
        break
    fi
    sleep 0.1
done
[ $started = yes ] && sleep 2
running=no
kill -0 $pid 2>/dev/null && running=yes
kill $pid 2>/dev/null || true
wait $pid 2>/dev/null || true
grep -F "$package" "$work/window.err" | sed -n 's/.*Loaded L"\([^"]*\)".*/    loaded \1/p' | sed 's/\\\\/\\/g'
[ $started = yes ] || fail "blattwart.exe did not load the offscreen platform from the package"
[ $running = yes ] || fail "blattwart.exe ended by itself"
echo "passed"
