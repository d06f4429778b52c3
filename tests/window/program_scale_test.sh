#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on a small screen (640x480) of a virtual X server at the scale factors 0.5
# and 3: the window lies within the screen and shows the whole of itself, as the screen shows it.
# Below 1 the window comes at its full size, and says so on standard error; at 3 it shrinks to
# fit the screen.
# Usage: program_scale_test.sh path/to/blattwart path/to/window_screen_look artifact-folder
# Exit status 77: skipped (no Xvfb or xwininfo).
set -uo pipefail

binary=$(realpath "$1")
look=$(realpath "$2")
artifacts=$3
scripts=$(dirname "$0")/../../scripts
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
command -v xwininfo >/dev/null || { echo "xwininfo is not installed: skipped"; exit 77; }
mkdir -p "$artifacts"

work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/Zeichnungen" "$work/runtime"
chmod 0700 "$work/runtime"
: > "$work/Zeichnungen/welle.drw.1"
# The desktops' common font (Debian's DejaVu Sans), as the other runs on X11 have it.
cat > "$work/fonts.conf" <<'FONTS'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <edit name="family" mode="prepend_first" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
FONTS

# One run on a screen of its own: starts the program at the factor, waits for its window, looks
# at the screen until it shows the window whole (some seconds at most), closes the program.
cat > "$work/session" <<'SESSION'
#!/usr/bin/env bash
set -u
factor=$1
export FONTCONFIG_FILE="$WORK/fonts.conf" XDG_CONFIG_HOME="$WORK/config" XDG_RUNTIME_DIR="$WORK/runtime"
QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$factor "$BINARY" "$WORK/Zeichnungen" 2> "$WORK/stderr-$factor" &
pid=$!
geometry=
for _ in $(seq 300); do
    if info=$(xwininfo -name BLATTWART 2>/dev/null); then
        geometry=$(awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
                        /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}' <<<"$info")
        break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
status=1
if [ -n "$geometry" ]; then
    for _ in $(seq 40); do
        sleep 0.25
        # shellcheck disable=SC2086 # the four numbers of the geometry
        QT_QPA_PLATFORM=xcb "$LOOK" $geometry "$ARTIFACTS/blattwart-on-screen-640x480-scale$factor.png" > "$WORK/look-$factor" 2>&1
        status=$?
        [ "$status" -eq 0 ] && break
    done
    cat "$WORK/look-$factor"
else
    echo "no window named BLATTWART came up"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid"
exit "$status"
SESSION
chmod +x "$work/session"

failures=0
for factor in 0.5 3; do
    echo "QT_SCALE_FACTOR=$factor:"
    WORK="$work" BINARY="$binary" LOOK="$look" ARTIFACTS="$artifacts" BLATTWART_XVFB_SCREEN=640x480x24 \
        "$scripts/with-xvfb" "$work/session" "$factor"
    result=$?
    [ "$result" -eq 77 ] && exit 77
    sed 's/^/stderr: /' "$work/stderr-$factor"
    if [ "$result" -ne 0 ]; then
        echo "FAIL: at $factor the window is not drawn whole within the screen"
        failures=$((failures + 1))
    fi
done
# Below 1 the user learns why the window has its full size; at 3 nothing is said.
grep -q 'QT_SCALE_FACTOR=0.5: unter 1 zeichnet Qt das Fenster nur zum Teil' "$work/stderr-0.5" \
    || { echo "FAIL: at 0.5 standard error does not say that the window comes at its full size"; failures=$((failures + 1)); }
if grep -q QT_SCALE_FACTOR "$work/stderr-3"; then
    echo "FAIL: at 3 standard error speaks of the factor"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] && echo passed
[ "$failures" -eq 0 ]
