#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's sweep and blattwart-check on a slow file server, all in one run so that the figures
# can be set side by side: slowfs (a FUSE view of a folder that answers every request after a fixed
# delay, serving requests side by side) over a folder of small drawings.
#
#   bench/slowshare_bench.sh BLATTWART_CHECK SLOWSHARE_SWEEP CLI_PLAINLOOP [COUNT=2000] [DELAY_US=1000]
#
# SLOWFS_DIR names the folder with slowfs.c and build.sh; without it, ../shared/tools/slowfs beside
# the checkout (or beside the main checkout of a git worktree). Where FUSE is not available, it
# says so and ends with status 0. Prints the medians of the times, their ratios against the
# targets, and the requests that the server answered per drawing (counted by a copy of slowfs
# with a counter, beside this script).
set -euo pipefail

check=${1:?path to blattwart-check}
sweep=${2:?path to slowshare_sweep}
plain=${3:?path to cli_plainloop}
count=${4:-2000}
delay=${5:-1000}
here=$(cd "$(dirname "$0")" && pwd)
rounds=${ROUNDS:-5}

has_slowfs() { [[ -n $1 && -f $1/slowfs.c && -x $1/build.sh ]]; }
slowfs_dir=${SLOWFS_DIR:-}
if ! has_slowfs "$slowfs_dir"; then
    for checkout in "$here/.." "$(git -C "$here" rev-parse --path-format=absolute --git-common-dir 2> /dev/null)/.."; do
        if has_slowfs "$checkout/../shared/tools/slowfs"; then
            slowfs_dir=$(cd "$checkout/../shared/tools/slowfs" && pwd)
            break
        fi
    done
fi

skip() { echo "slowshare benchmark skipped: $*"; exit 0; }
has_slowfs "$slowfs_dir" || skip "no slowfs sources found (set SLOWFS_DIR to the folder of slowfs.c)"
[[ -e /dev/fuse ]] || skip "no /dev/fuse on this machine"

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-slowshare.XXXXXX")
mnt=$work/mnt
unmount() { if mountpoint -q "$mnt"; then fusermount3 -u "$mnt" 2> /dev/null || umount -l "$mnt"; fi; }
trap 'unmount; rm -rf "$work"' EXIT
mkdir -p "$mnt"

"$slowfs_dir/build.sh" "$work/slowfs" > "$work/build.log" 2>&1 \
    || skip "slowfs does not build here (FUSE 3 missing?): $(tail -1 "$work/build.log")"
# shellcheck disable=SC2046
gcc -O2 -Wall -Wextra -o "$work/slowfs_counting" "$here/slowfs_counting.c" $(pkg-config --cflags --libs fuse3) \
    || skip "the counting copy of slowfs does not build"
command -v fusermount3 > /dev/null || skip "fusermount3 is missing"

"$plain" make "$work/drawings" "$count"

# mount SERVER [COUNTS]: the drawings through the server, answering after the delay.
mount_share() {
    local server=$1; shift
    "$server" "$work/drawings" "$mnt" "$delay" "$@" 2> "$work/mount.log" \
        || skip "FUSE cannot be mounted here: $(tail -1 "$work/mount.log")"
    for _ in $(seq 50); do mountpoint -q "$mnt" && return; sleep 0.1; done
    skip "the slowfs mount did not appear"
}
# seconds COMMAND...: wall-clock seconds of one run; the output goes to $work/out.
seconds() {
    local start end
    start=$(date +%s.%N)
    "$@" > "$work/out" 2> "$work/err" || true
    end=$(date +%s.%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
best() { printf '%s\n' "$@" | sort -g | head -1; }
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? "met" : "MISSED" }'; }

cpus=$(nproc)
mount_share "$work/slowfs"
ls "$mnt" > /dev/null # the mount answers

echo "slowshare benchmark: $count drawings through slowfs, ${delay} us per request, $cpus processors, medians of $rounds rounds (3 of the one-after-the-other runs)"

# The window's sweep: one check after the other three times (it is slow), the pooled sweep
# $rounds times, interleaved; medians.
sweep_befores=() sweep_afters=()
same_screen=yes
for (( round = 0; round < rounds; ++round )); do
    if (( round < 3 )); then
        "$sweep" "$mnt" before 1 > "$work/sweep_before"
        read -r _ t _ before_screen < "$work/sweep_before"
        sweep_befores+=("$t")
    fi
    "$sweep" "$mnt" after 1 > "$work/sweep_after"
    read -r _ t _ after_screen < "$work/sweep_after"
    sweep_afters+=("$t")
    [[ $before_screen == "$after_screen" ]] || same_screen=NO
done
sweep_before=$(median "${sweep_befores[@]}")
sweep_after=$(median "${sweep_afters[@]}")

# blattwart-check: -j 1 three times; the others $rounds interleaved rounds; medians, all the
# same output.
labels=(jobs64 default processors jobs256)
args() {
    case $1 in
        jobs1) echo "-j 1" ;;
        jobs64) echo "-j 64" ;;
        default) echo "" ;;
        processors) echo "-j $cpus" ;;
        jobs256) echo "-j 256" ;;
    esac
}
declare -A times
same_output=yes
reference=
for (( round = 0; round < rounds; ++round )); do
    if (( round < 3 )); then
        # shellcheck disable=SC2046
        t=$(seconds "$check" --no-progress -f jsonl $(args jobs1) "$mnt")
        times[jobs1]="${times[jobs1]:-} $t"
        [[ -n $reference ]] || reference=$(md5sum < "$work/out")
        [[ $(md5sum < "$work/out") == "$reference" ]] || same_output=NO
    fi
    for label in "${labels[@]}"; do
        # shellcheck disable=SC2046
        t=$(seconds "$check" --no-progress -f jsonl $(args "$label") "$mnt")
        times[$label]="${times[$label]:-} $t"
        [[ $(md5sum < "$work/out") == "$reference" ]] || same_output=NO
    done
done
for label in jobs1 "${labels[@]}"; do
    # shellcheck disable=SC2086
    times[$label]=$(median ${times[$label]})
done
cli_jobs1=${times[jobs1]}

# Under a limit of six open files (three free for the checks), 64 checks in flight wait for
# handles in turn: the same output, no stop.
limited_output=skipped
if command -v prlimit > /dev/null; then
    limited=$(seconds prlimit --nofile=6 "$check" --no-progress -f jsonl -j 64 "$mnt")
    limited_output=$([[ $(md5sum < "$work/out") == "$reference" ]] && echo "yes, $limited s" || echo "NO: $(tail -1 "$work/err")")
fi
unmount

# Requests per drawing, counted by the server: one run of blattwart-check, one pooled sweep.
count_requests() { # COUNTS COMMAND...
    local counts=$1; shift
    mount_share "$work/slowfs_counting" "$counts"
    "$@" > /dev/null 2>&1 || true
    unmount
    for _ in $(seq 50); do [[ -s $counts ]] && break; sleep 0.1; done
}
count_requests "$work/counts_cli" "$check" --no-progress -f jsonl "$mnt"
count_requests "$work/counts_sweep" "$sweep" "$mnt" after 1
per_drawing() { # COUNTS
    awk -v n="$count" '$2 > 0 { printf "%s %s%.2f", sep, $1 " ", $2 / n; sep = "," }' "$1"
}

printf '  %-40s %8s %8s\n' run seconds ratio
printf '  %-40s %8.3f %8s\n' "sweep, one check after the other" "$sweep_before" 1.000
printf '  %-40s %8.3f %7sx\n' "sweep, checks in flight" "$sweep_after" "$(ratio "$sweep_after" "$sweep_before")"
printf '  %-40s %8.3f %7sx\n' "blattwart-check -j 1" "$cli_jobs1" "$(ratio "$cli_jobs1" "${times[jobs64]}")"
printf '  %-40s %8.3f %7sx\n' "blattwart-check -j $cpus (processors)" "${times[processors]}" "$(ratio "${times[processors]}" "${times[jobs64]}")"
printf '  %-40s %8.3f %7sx\n' "blattwart-check (default jobs)" "${times[default]}" "$(ratio "${times[default]}" "${times[jobs64]}")"
printf '  %-40s %8.3f %7sx\n' "blattwart-check -j 64" "${times[jobs64]}" 1.000
printf '  %-40s %8.3f %7sx\n' "blattwart-check -j 256" "${times[jobs256]}" "$(ratio "${times[jobs256]}" "${times[jobs64]}")"
echo "  the sweep's screen the same both ways: $same_screen ($after_screen)"
echo "  blattwart-check's output the same for every -j: $same_output"
echo "  blattwart-check -j 64 under prlimit --nofile=6 gives the same output: $limited_output"
echo "  requests per drawing, blattwart-check:$(per_drawing "$work/counts_cli")"
echo "  requests per drawing, window and sweep:$(per_drawing "$work/counts_sweep")"
echo "  sweep at most 0.1x of one after the other: $(verdict "$(ratio "$sweep_after" "$sweep_before")" 0.1)"
echo "  default jobs within 1.3x of -j 64: $(verdict "$(ratio "${times[default]}" "${times[jobs64]}")" 1.3)"
best_jobs=$(best "${times[jobs64]}" "${times[jobs256]}" "${times[default]}")
echo "  default jobs within 1.3x of the best -j measured: $(verdict "$(ratio "${times[default]}" "$best_jobs")" 1.3)"
