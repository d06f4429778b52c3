#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window program's start: --help and --version print and end with 0; any other option
# is a usage message and 64; without a display one line and 1, no abort; started with standard
# input, output and error closed it has /dev/null in their place, and opens the folder it is
# given instead of the saved one.
# Usage: program_start_test.sh path/to/blattwart
set -uo pipefail

binary=$(realpath "$1")
work=$(realpath "$(mktemp -d)")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Checks status, standard output's and standard error's texts of one run.
expect() { # name status stdout-pattern stderr-pattern command...
    local name=$1 want=$2 out=$3 err=$4
    shift 4
    "$@" > "$work/out" 2> "$work/err" < /dev/null
    local got=$?
    [ "$got" -eq "$want" ] || fail "$name: exit status $got, not $want"
    matches "$out" "$work/out" || fail "$name: standard output: $(head -c 300 "$work/out")"
    matches "$err" "$work/err" || fail "$name: standard error: $(head -c 300 "$work/err")"
}
# Whether file has a line that pattern matches; the pattern "-" stands for an empty file.
matches() {
    if [ "$1" = - ]; then [ ! -s "$2" ]; else grep -Eq -- "$1" "$2"; fi
}

export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$work/gespeichert" "$work/Gehäuse"
chmod 700 "$XDG_RUNTIME_DIR"

expect version 0 '^blattwart [0-9]+\.[0-9]+\.[0-9]+$' - "$binary" --version
expect help 0 '^Aufruf: blattwart \[ORDNER \| ZEICHNUNG\]' - "$binary" --help
expect 'help after a folder' 0 '^Aufruf:' - "$binary" "$work" --help
for bad in -x --verbose --versio -platform; do
    expect "option $bad" 64 - "unbekannte Option „$bad“" "$binary" "$bad"
done
expect 'two folders' 64 - 'nur ein Ordner' "$binary" "$work" "$work"
[ "$(grep -c . "$work/err")" -gt 1 ] || fail "a usage error says the usage too"

# No display: one line, status 1; not the toolkit's abort (134).
for display in unset :97; do
    if [ "$display" = unset ]; then
        expect "no display" 1 - 'keine Anzeige' env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$binary"
    else
        expect "display $display unreachable" 1 - 'keine Anzeige' \
            env -u WAYLAND_DISPLAY DISPLAY=$display QT_QPA_PLATFORM=xcb "$binary"
    fi
    lines=$(wc -l < "$work/err")
    [ "$lines" -eq 1 ] || fail "no display ($display): $lines lines on standard error, not one: $(cat "$work/err")"
done

# Closed standard descriptors, and a folder given: the window (offscreen) opens on it and saves
# it on SIGTERM, as every close does.
printf '[Optionen]\ndir1=%s\n' "$work/gespeichert" > "$XDG_CONFIG_HOME/Morvanske.ini"
QT_QPA_PLATFORM=offscreen "$binary" "$work/Gehäuse" <&- >&- 2>&- &
pid=$!
up=no
for _ in $(seq 200); do # until the window is made: the toolkit has opened its files by then
    [ "$(ls "/proc/$pid/fd" 2>/dev/null | wc -l)" -ge 6 ] && { up=yes; break; }
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
sleep 0.5
[ "$up" = yes ] || fail "the program with its standard descriptors closed did not come up"
for fd in 0 1 2; do
    target=$(readlink "/proc/$pid/fd/$fd" 2>/dev/null || echo closed)
    [ "$target" = /dev/null ] || fail "descriptor $fd is $target, not /dev/null"
done
kill -TERM "$pid"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "closed on SIGTERM with status $status"
grep -qxF "dir1=$work/Gehäuse" "$XDG_CONFIG_HOME/Morvanske.ini" \
    || fail "the folder given was not the one shown: $(cat "$XDG_CONFIG_HOME/Morvanske.ini")"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
