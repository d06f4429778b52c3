#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of the program side by side on one warm local folder, in one sitting: the window's
# sweep (handlers_sweep_bench) and blattwart-check with one job and with the default jobs, the
# runs of both builds interleaved round by round so that the load of the machine falls on both
# alike. Prints the medians and the ratio of the second build to the first.
#
#   bench/side_by_side.sh OLD_BUILD_DIR NEW_BUILD_DIR [COUNT=100000] [ROUNDS=7]
#
# Each build folder is a configured default preset with the benchmarks built
# (handlers_sweep_bench, blattwart-check, cli_plainloop).
set -euo pipefail

old=${1:?build folder of the old program}
new=${2:?build folder of the new program}
count=${3:-100000}
rounds=${4:-7}
plain=$new/bench/cli_plainloop

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-side-by-side.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$plain" make "$work/drawings" "$count"

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

declare -A times
cli() { # BUILD LABEL ARGS...
    local build=$1 label=$2 seconds status
    shift 2
    read -r seconds _ status < <("$plain" measure "$build/cli/blattwart-check" --no-progress -f jsonl "$@" "$work/drawings")
    [[ $status == 1 ]] || { echo "$label ended with status $status" >&2; exit 1; }
    times[$label]="${times[$label]:-} $seconds"
}
sweep() { # BUILD LABEL: the medians that handlers_sweep_bench prints for the window's sweep
    local build=$1 label=$2 out bench
    bench=$build/bench/handlers_sweep_bench
    [[ -x $bench ]] || bench=$build/bench/commands_sweep_bench # its name in builds before the rename
    out=$("$bench" 40000 5)
    times[$label-sweep]="${times[$label-sweep]:-} $(awk '/^one_in_ten/ { c = 1 } c && /sweep on window/ { print $4 / 1000; exit }' <<< "$out")"
    times[$label-allmis]="${times[$label-allmis]:-} $(awk '/^all_mismatching/ { c = 1 } c && /sweep on window/ { print $4 / 1000; exit }' <<< "$out")"
}

# Warm-up: the page cache and both programs.
cli "$old" warm; cli "$new" warm
for (( r = 0; r < rounds; ++r )); do
    if (( r % 2 == 0 )); then first=$old second=$new; a=old b=new; else first=$new second=$old; a=new b=old; fi
    cli "$first" "$a-jobs1" -j 1; cli "$second" "$b-jobs1" -j 1
    cli "$first" "$a-default"; cli "$second" "$b-default"
done
for (( r = 0; r < rounds; ++r )); do
    if (( r % 2 == 0 )); then sweep "$old" old; sweep "$new" new; else sweep "$new" new; sweep "$old" old; fi
done

echo "side by side on a warm local folder, $(nproc) processors, medians"
printf '  %-46s %9s %9s %7s\n' run old new new/old
row() { # TITLE KEY
    # shellcheck disable=SC2086
    local o n
    o=$(median ${times[old-$2]}); n=$(median ${times[new-$2]})
    printf '  %-46s %9.4f %9.4f %6sx\n' "$1" "$o" "$n" "$(ratio "$n" "$o")"
}
row "blattwart-check -j 1, $count drawings (s)" jobs1
row "blattwart-check default jobs, $count drawings (s)" default
row "window sweep, 40000 drawings, 1 in 10 mismatch (s)" sweep
row "window sweep, 40000 drawings, all mismatch (s)" allmis
