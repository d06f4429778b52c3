#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Asks blattwart-check's fish completion what it offers, as fish offers it at a Tab
# (complete -C): the file lies where the package installs it, below a data folder of this test's
# own that XDG_DATA_DIRS names, and fish loads it by itself once blattwart-check is on PATH.
#   completion_fish_test.sh FISH_COMPLETION INSTALL_DIR BLATTWART_CHECK
# The cases are those of completion_cases.txt beside it, and one of fish's own.
# INSTALL_DIR is where the package installs it below /usr (share/fish/vendor_completions.d).
set -uo pipefail
completion=${1:?the fish completion file}
install_dir=${2:?its folder below /usr}
check=$(realpath "${3:?blattwart-check}")
cases=$(dirname "$(realpath "$0")")/completion_cases.txt
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/usr/$install_dir" "$work/ordner" "$work/home"
cp "$completion" "$work/usr/$install_dir/"
# fish's own settings, history and caches in this test's folder, never the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data"
export XDG_CACHE_HOME="$work/home/cache"
cd "$work/ordner"
touch welle.drw bericht.csv

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# fish reads the file without a complaint.
fish --no-config --no-execute "$completion" 2>"$work/parse.err" || fail "fish cannot read it: $(cat "$work/parse.err")"

# Debian's fish looks there for the completions that packages bring.
looked=$(env -u XDG_DATA_DIRS fish -c 'printf "%s\n" $__fish_vendor_completionsdirs')
grep -qxF "/usr/$install_dir" <<<"$looked" || fail "fish does not look in /usr/$install_dir: $looked"

# offers EXPECTED LINE: the words fish completes LINE to, sorted
offers() {
    local expected=$1 line=$2 got
    got=$(PATH="$(dirname "$check"):$PATH" XDG_DATA_DIRS="$work/usr/share" \
          fish -c 'complete -C $argv[1]' "$line" 2>>"$work/errors" | cut -f1 | sort | tr '\n' ' ')
    got=${got% }
    [[ $got == "$expected" ]] || fail "$line<Tab> offers '$got', not '$expected'"
}

# The cases that zsh and fish share (after -- every word is a PATH), then fish's own.
while IFS= read -r case; do
    [[ $case == '#'* ]] || offers "${case#*|}" "blattwart-check ${case%%|*}"
done <"$cases"
offers "--format=csv --format=jsonl --format=text --format=xlsx" "blattwart-check --format="

# Every option the help names is offered, and nothing else.
helped=$("$check" --help | grep -oE '^  (-[[:alnum:]], |    )--[a-z-]+' | grep -oE -- '-{1,2}[[:alnum:]-]+' \
         | sort -u | tr '\n' ' ')
offers "${helped% }" "blattwart-check -"
[[ ! -s $work/errors ]] || fail "fish wrote errors: $(cat "$work/errors")"
exit $(( failures > 0 ))
