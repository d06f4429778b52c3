#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Asks blattwart-check's bash completion what it offers, as bash asks it at a Tab.
#   completion_test.sh BASH_COMPLETION BLATTWART_CHECK
set -uo pipefail # not -e: bash runs a completion without it
completion=${1:?the bash completion file}
check=$(realpath "${2:?blattwart-check}")
# shellcheck source=/dev/null
source "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch welle.drw bericht.csv

failures=0
# offers EXPECTED WORD... : the words bash completes the last WORD to ("" for a Tab after a blank)
offers() {
    local expected=$1; shift
    COMP_WORDS=(blattwart-check "$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMPREPLY=()
    _blattwart_check
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ')
    got=${got% }
    if [[ $got != "$expected" ]]; then
        echo "FAILED: blattwart-check $* <Tab> offers '$got', not '$expected'"
        failures=$((failures + 1))
    fi
}

offers "--format" --fo
offers "csv jsonl text xlsx" -f ""
offers "csv" -f c
offers "csv jsonl text xlsx" --format = ""      # --format=<Tab>, as bash splits it
offers "bericht.csv" -o b
offers "bericht.csv welle.drw" --files-from ""
offers "" --jobs ""
offers "--error-on-empty --excel" -r --e
offers "--recursive" -r --rec
offers "bericht.csv welle.drw" -r ""           # a PATH: the files of the folder
offers "--files-from" --fi
offers "" -- --fo                               # after -- every word is a PATH

# Every option the help names is offered, and nothing else.
COMP_WORDS=(blattwart-check -); COMP_CWORD=1; COMPREPLY=(); _blattwart_check
offered=$(printf '%s\n' "${COMPREPLY[@]}" | sort)
helped=$("$check" --help | grep -oE '^  (-[[:alnum:]], |    )--[a-z-]+' | grep -oE -- '-{1,2}[[:alnum:]-]+' | sort -u)
if [[ $offered != "$helped" ]]; then
    echo "FAILED: the completion offers"; echo "$offered"; echo "the help names"; echo "$helped"
    failures=$((failures + 1))
fi
exit $(( failures > 0 ))
