#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blattwart-check --latest when a folder is given together with its own drawings, against the
# same run without --latest, on one warm folder: once with the drawings on the command line
# (`--latest DIR DIR/*.drw*`) and once listed on standard input (`find DIR | blattwart-check
# --files-from - --latest`). Each drawing given on its own is known to have come with its folder,
# so --latest may cost no more than the one listing of the folder.
#
#   bench/latest_bench.sh BLATTWART_CHECK CLI_PLAINLOOP [COUNT=4000] [ROUNDS=5]
#
# Prints the median time of each run over ROUNDS interleaved rounds and the ratio of each
# --latest run to the run without it (a median, since a run of some 40 ms varies by a third from
# one start to the next on a busy or virtual machine).
set -euo pipefail

check=${1:?path to blattwart-check}
plain=${2:?path to cli_plainloop}
count=${3:-4000}
rounds=${4:-5}

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-latest-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
folder="$work/drawings"
"$plain" make "$folder" "$count"
find "$folder" > "$work/list"
drawings=("$folder"/*.drw*)

labels=(args args-latest list list-latest)
run() { # label
    local label=$1 seconds status
    case $label in
        args) read -r seconds _ status < <("$plain" measure "$check" --no-progress -f jsonl "$folder" "${drawings[@]}") ;;
        args-latest) read -r seconds _ status < <("$plain" measure "$check" --no-progress -f jsonl --latest "$folder" "${drawings[@]}") ;;
        list) read -r seconds _ status < <("$plain" measure "$check" --no-progress -f jsonl --files-from - < "$work/list") ;;
        list-latest) read -r seconds _ status < <("$plain" measure "$check" --no-progress -f jsonl --files-from - --latest < "$work/list") ;;
    esac
    [[ $status == 1 ]] || { echo "$label ended with status $status" >&2; exit 1; } # every tenth drawing is a mismatch
    times[$label]="${times[$label]:-} $seconds"
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A times
# A warm-up round fills the page cache; it is not counted.
for label in "${labels[@]}"; do run "$label"; done
unset times; declare -A times
for (( r = 0; r < rounds; ++r )); do
    for label in "${labels[@]}"; do run "$label"; done
done
declare -A medians
# shellcheck disable=SC2086
for label in "${labels[@]}"; do medians[$label]=$(median ${times[$label]}); done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a / b <= 1.2) ? "met" : "MISSED" }'; }
echo "blattwart-check --latest, a folder given with its $count drawings, $(nproc) processors, medians of $rounds rounds"
printf '  %-44s %8s %8s %8s\n' run plain latest ratio
printf '  %-44s %8.3f %8.3f %7sx\n' "DIR DIR/*.drw*" "${medians[args]}" "${medians[args-latest]}" "$(ratio "${medians[args-latest]}" "${medians[args]}")"
printf '  %-44s %8.3f %8.3f %7sx\n' "find DIR | --files-from -" "${medians[list]}" "${medians[list-latest]}" "$(ratio "${medians[list-latest]}" "${medians[list]}")"
echo "  --latest within 1.2x, PATHs given: $(verdict "${medians[args-latest]}" "${medians[args]}")"
echo "  --latest within 1.2x, PATHs listed: $(verdict "${medians[list-latest]}" "${medians[list]}")"
