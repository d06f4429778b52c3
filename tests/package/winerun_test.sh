#!/bin/sh
# SPDX-License-Identifier: MIT
# The Wine runner runs a test program once more only when Wine failed it before its main() ran,
# and says so; a test program that started and failed keeps its status, run once.
# Usage: winerun_test.sh path/to/wine-run path/to/a_test.exe
set -u
runner=$1
started=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A program Wine cannot start at all: run twice, both times said.
status=0
"$runner" "$work/nowhere_test.exe" 2> "$work/nowhere.log" || status=$?
if [ "$status" -eq 0 ] || [ "$(grep -c 'did not start under Wine' "$work/nowhere.log")" -ne 2 ]; then
    echo "FAILED: a program that cannot start: status $status, log:"; cat "$work/nowhere.log"; failed=1
fi

# A test program that starts and then fails (a flag file that is not there): once, no word.
status=0
"$runner" "$started" --gtest_flagfile=Z:/nowhere/flags > "$work/started.out" 2> "$work/started.log" || status=$?
if [ "$status" -eq 0 ] || grep -q 'did not start' "$work/started.log" \
    || [ "$(grep -c 'Unable to open file' "$work/started.out" "$work/started.log" | awk -F: '{n += $2} END {print n}')" -ne 1 ]; then
    echo "FAILED: a test program that started and failed: status $status"; cat "$work/started.out" "$work/started.log"; failed=1
fi
[ "$failed" -eq 0 ] && echo passed
exit "$failed"
