#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blattwart-check against a plain loop of stat, open, read and close, on one warm folder of
# small drawings, all in one run so that the figures can be set side by side.
#
#   bench/cli_bench.sh BLATTWART_CHECK CLI_PLAINLOOP [COUNT] [ROUNDS]
#
# Prints the best time of each command over ROUNDS interleaved rounds, the ratios to the plain
# loop, the peak resident memory of each, and the processor count.
set -euo pipefail

check=${1:?path to blattwart-check}
plain=${2:?path to cli_plainloop}
count=${3:-100000}
rounds=${4:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-cli-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/drawings"
"$plain" make "$folder" "$count"
cpus=$(nproc)

declare -A best peak
labels=(plain jobs1 default)
run() { # label command...
    local label=$1; shift
    local seconds rss status
    read -r seconds rss status < <("$plain" measure "$@")
    case "$label:$status" in
        plain:0 | jobs1:1 | default:1) ;; # every tenth drawing is a mismatch
        *) echo "$label ended with status $status" >&2; exit 1 ;;
    esac
    if [[ -z ${best[$label]:-} ]] || awk -v a="$seconds" -v b="${best[$label]}" 'BEGIN { exit !(a < b) }'; then
        best[$label]=$seconds
    fi
    if (( rss > ${peak[$label]:-0} )); then peak[$label]=$rss; fi
}
commands() { # label
    case $1 in
        plain) echo "$plain loop $folder" ;;
        jobs1) echo "$check --no-progress --jobs 1 -f jsonl $folder" ;;
        default) echo "$check --no-progress -f jsonl $folder" ;;
    esac
}

# A warm-up round fills the page cache; it is not counted.
for label in "${labels[@]}"; do "$plain" measure $(commands "$label") > /dev/null; done
for (( r = 0; r < rounds; ++r )); do
    for label in "${labels[@]}"; do run "$label" $(commands "$label"); done
done

echo "blattwart-check benchmark: $count drawings, $cpus processors, best of $rounds rounds"
printf '  %-28s %8s %8s %12s\n' command seconds ratio "peak RSS"
for label in "${labels[@]}"; do
    ratio=$(awk -v a="${best[$label]}" -v b="${best[plain]}" 'BEGIN { printf "%.2f", a / b }')
    printf '  %-28s %8.3f %7sx %8.1f MiB\n' "$label" "${best[$label]}" "$ratio" \
        "$(awk -v k="${peak[$label]}" 'BEGIN { print k / 1024 }')"
done
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? "met" : "MISSED" }'; }
j1=$(awk -v a="${best[jobs1]}" -v b="${best[plain]}" 'BEGIN { print a / b }')
jd=$(awk -v a="${best[default]}" -v b="${best[plain]}" 'BEGIN { print a / b }')
echo "  --jobs 1 within 1.3x of the plain loop: $(verdict "$j1" 1.3)"
if (( cpus >= 4 )); then
    echo "  default jobs at most 0.6x of the plain loop: $(verdict "$jd" 0.6)"
fi
for label in jobs1 default; do
    echo "  $label peak RSS under 64 MiB: $(verdict "${peak[$label]}" 65536)"
done
