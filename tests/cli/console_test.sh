#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blattwart-check.exe on a Windows console, as a user in cmd meets it: Wine's cmd runs in a tmux
# pane (Wine's console is then the pane), the code page is set with chcp, and the report is
# read back from the screen. The umlauts of "Größe.drw" must show as they are in code pages
# 850, 1252 and 65001, where UTF-8 bytes would show as "Gr├Â├ƒe.drw" and "GrÃ¶ÃŸe.drw";
# redirected into a file the output is UTF-8.
# Usage: console_test.sh WINE_RUN BLATTWART_CHECK_EXE
set -euo pipefail
wine_run=$1
program=$2

if ! command -v tmux >/dev/null; then
    echo "SKIPPED: no console to be had: tmux is not installed (scripts/deps windows installs it)"
    exit 77
fi

# Wine reads the Unix names of files, and tmux the screen, in the locale's character set: UTF-8,
# whatever the caller's locale (C.UTF-8 is always there).
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/console_test.XXXXXX")
socket="blattwart-console-$$"
cleanup() {
    tmux -L "$socket" kill-server 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A drawing whose model is another name: a mismatch, so that the text report names it, in a
# folder with an umlaut, typed on the console as a user types it; and a drawing that is not
# there, which standard error names.
mkdir "$work/Entwürfe"
{ printf '%724s' ''; printf 'ANDERS'; printf '%70s\r' ''; } > "$work/Entwürfe/Größe.drw"

windows_path() { printf 'Z:%s' "$1" | tr / '\\'; }
folder=$(windows_path "$work/Entwürfe")
exe=$(windows_path "$(cd "$(dirname "$program")" && pwd)/$(basename "$program")")

tmux -L "$socket" new-session -d -s console -x 200 -y 50 "$wine_run cmd"

# Waits until the screen shows text (a fixed string), for up to 120 seconds; prints the screen.
# The commands typed write their end marks with a caret in them (ende^-850), so that only the
# mark that echo prints, after the program has ended, is found.
wait_for() {
    local screen
    for _ in $(seq 1 240); do
        screen=$(tmux -L "$socket" capture-pane -p -J -t console -S -200 2>/dev/null || true)
        if grep -qF -- "$1" <<<"$screen"; then
            printf '%s\n' "$screen"
            return 0
        fi
        sleep 0.5
    done
    echo "FAILED: the console never showed '$1'; the screen was:" >&2
    printf '%s\n' "$screen" >&2
    return 1
}

wait_for '>' >/dev/null
failures=0
for page in 850 1252 65001; do
    tmux -L "$socket" send-keys -t console "cls & chcp $page & $exe $folder $folder\\Weg-ä.drw & echo ende^-$page" Enter
    screen=$(wait_for "ende-$page")
    if ! grep -qF "Active code page: $page" <<<"$screen"; then
        echo "FAILED: chcp $page did not take: $screen" >&2
        failures=$((failures + 1))
        continue
    fi
    expected="$folder\\Größe.drw: mismatch, found \"ANDERS\", expected \"GRÖßE\""
    missing="blattwart-check: $folder\\Weg-ä.drw: "
    if grep -qF -- "$expected" <<<"$screen" && grep -qF -- "$missing" <<<"$screen"; then
        echo "code page $page: $expected; $missing..."
    else
        echo "FAILED: in code page $page the console shows:" >&2
        printf '%s\n' "$screen" >&2
        failures=$((failures + 1))
    fi
done

# Redirected, the output is UTF-8 whatever the console's code page: the same bytes as on Linux.
report=$(windows_path "$work/bericht.txt")
tmux -L "$socket" send-keys -t console "cls & chcp 850 & $exe $folder > $report & echo umge^leitet" Enter
wait_for "umgeleitet" >/dev/null
expected_bytes=$(printf '%s\\Größe.drw: mismatch, found "ANDERS", expected "GRÖßE"\n1 file checked, 1 mismatch, 0 unreadable\n' "$folder")
if [ "$(cat "$work/bericht.txt")" = "$expected_bytes" ]; then
    echo "redirected: UTF-8"
else
    echo "FAILED: the redirected output is not the UTF-8 report:" >&2
    od -c "$work/bericht.txt" | head -20 >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
