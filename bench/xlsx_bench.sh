#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blattwart-check -f xlsx against -f csv, both into a file with -o, on warm folders of small
# drawings (every tenth a mismatch), all in one run so that the figures can be set side by side.
#
#   bench/xlsx_bench.sh BLATTWART_CHECK CLI_PLAINLOOP [COUNTS] [ROUNDS]
#
# COUNTS: the folder sizes, "100000 1000000" by default. Prints the best time and the highest
# peak resident memory of each format and size over ROUNDS interleaved rounds, and the size of
# the files written.
set -euo pipefail

check=${1:?path to blattwart-check}
plain=${2:?path to cli_plainloop}
counts=${3:-100000 1000000}
rounds=${4:-3}

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-xlsx-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "blattwart-check -f xlsx against -f csv: $(nproc) processors, best of $rounds rounds"
printf '  %-10s %-6s %9s %12s %12s\n' drawings format seconds "peak RSS" "file"
for count in $counts; do
    folder="$work/drawings-$count"
    "$plain" make "$folder" "$count"
    declare -A best=() peak=() size=()
    for format in csv xlsx; do "$plain" measure "$check" --no-progress -f "$format" -o "$work/out.$format" "$folder" > /dev/null; done
    for (( r = 0; r < rounds; ++r )); do
        for format in csv xlsx; do
            read -r seconds rss status < <("$plain" measure "$check" --no-progress -f "$format" -o "$work/out.$format" "$folder")
            [[ $status == 1 ]] || { echo "$format ended with status $status" >&2; exit 1; }
            if [[ -z ${best[$format]:-} ]] || awk -v a="$seconds" -v b="${best[$format]}" 'BEGIN { exit !(a < b) }'; then
                best[$format]=$seconds
            fi
            if (( rss > ${peak[$format]:-0} )); then peak[$format]=$rss; fi
            size[$format]=$(stat -c %s "$work/out.$format")
        done
    done
    for format in csv xlsx; do
        printf '  %-10s %-6s %9.3f %8.1f MiB %8.1f MiB\n' "$count" "$format" "${best[$format]}" \
            "$(awk -v k="${peak[$format]}" 'BEGIN { print k / 1024 }')" \
            "$(awk -v b="${size[$format]}" 'BEGIN { print b / 1048576 }')"
    done
    rm -rf "$folder"
done
