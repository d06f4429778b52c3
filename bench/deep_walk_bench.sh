#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blattwart-check -r down a chain of folders with 250-byte names: peak resident memory and
# time at each depth, for each blattwart-check given (e.g. an earlier build beside this one),
# one tree shared by all of them.
#
#   bench/deep_walk_bench.sh DEEP_TREE "DEPTHS" BLATTWART_CHECK [BLATTWART_CHECK...]
#
# A run whose peak passes 8 GB is stopped (ulimit -v) and shown as such.
set -euo pipefail

tree=${1:?path to deep_tree}
depths=${2:?depths, e.g. "1000 4000 40000"}
shift 2
[ $# -ge 1 ] || { echo "no blattwart-check given" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-deep-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
printf '%-8s %-40s %10s %8s %s\n' depth program peak_MB seconds summary
for depth in $depths; do
    "$tree" make "$work/t" "$depth" 250
    for check in "$@"; do
        out=$( (ulimit -v 8388608; /usr/bin/time -f '%M %e' "$check" -r --no-progress "$work/t" \
                2>"$work/err" | tail -n 1) || true)
        read -r peak seconds < <(tail -n 1 "$work/err")
        if ! [[ "$peak" =~ ^[0-9]+$ ]]; then peak=0; seconds="failed: $(tail -n 2 "$work/err" | head -n 1)"; fi
        printf '%-8s %-40s %10.1f %8s %s\n' "$depth" "$check" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')" "$seconds" "$out"
    done
    "$tree" remove "$work/t" "$depth" 250
done
