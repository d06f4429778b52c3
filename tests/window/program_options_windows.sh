#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows window program's options under Wine: --help and --version print to the standard
# output they are given and end with 0; any other option, or a second folder, is a usage message
# on standard error and 64.
# Usage: program_options_windows.sh path/to/wine-run path/to/blattwart.exe
set -uo pipefail

wine_run=$1
binary=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() { # expected-status stdout-pattern stderr-pattern arguments...
    local want=$1 out=$2 err=$3
    shift 3
    timeout 120 "$wine_run" "$binary" "$@" > "$work/out" 2> "$work/err" < /dev/null
    local got=$?
    [ "$got" -eq "$want" ] || fail "$*: exit status $got, not $want"
    matches "$out" "$work/out" || fail "$*: standard output: $(head -c 300 "$work/out")"
    matches "$err" "$work/err" || fail "$*: standard error: $(head -c 300 "$work/err")"
}
# Whether file has a line that pattern matches; the pattern "-" stands for an empty file.
matches() {
    if [ "$1" = - ]; then [ ! -s "$2" ]; else grep -Eq -- "$1" "$2"; fi
}
run 0 '^blattwart [0-9]+\.[0-9]+\.[0-9]+' - --version
run 0 '^Aufruf: blattwart' - --help
run 64 - 'unbekannte Option' -x
run 64 - 'nur ein Ordner' 'C:\' 'D:\'

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
