#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The way into a folder, for one or two builds side by side in one sitting: the window's start
# to its filled file list on a local folder of many drawings (above the start on an empty
# folder, against `ls -f` of the folder), a double-click into a folder on a slow share (slowfs,
# against `ls -f` there) with the requests the server answered for it, and the start to the
# first paint against a minimal Qt Widgets program (and, to tell what the widgets themselves
# cost, the window's widgets made alone, without the window's logic). Runs of every kind and
# build take turns round by round, so that the load of the machine falls on all alike; medians.
#
#   bench/folder_open_bench.sh BUILD_DIR [OTHER_BUILD_DIR] [COUNT=40000] [SHARE_COUNT=20000] [DELAY_US=200]
#
# Each build folder is a configured default preset with the benchmarks built (folder_open_bench,
# cli_plainloop). Run it on a display (scripts/with-xvfb bench/folder_open_bench.sh ...); without
# one it runs on the offscreen platform and says so. ROUNDS (default 11) sets the rounds. The share
# part is skipped, with one line, where FUSE or slowfs is missing (SLOWFS_DIR: see
# slowshare_bench.sh).
set -euo pipefail

builds=("${1:?build folder}")
if [[ $# -ge 2 && -d $2 ]]; then builds+=("$2"); shift; fi
# Absolute: each run starts in a folder of its own.
for b in "${!builds[@]}"; do
    builds[$b]=$(cd "${builds[$b]}" && pwd)
    [[ -x ${builds[$b]}/bench/folder_open_bench ]] || { echo "no bench/folder_open_bench in ${builds[$b]}" >&2; exit 1; }
done
count=${2:-40000}
share_count=${3:-20000}
delay=${4:-200}
rounds=${ROUNDS:-11}
here=$(cd "$(dirname "$0")" && pwd)
plain=${builds[0]}/bench/cli_plainloop

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-folder-open.XXXXXX")
mnt=$work/mnt
unmount() { if mountpoint -q "$mnt" 2> /dev/null; then fusermount3 -u "$mnt" 2> /dev/null || umount -l "$mnt"; fi; }
trap 'unmount; rm -rf "$work"' EXIT
mkdir -p "$mnt" "$work/config" "$work/empty" "$work/share"
export XDG_CONFIG_HOME=$work/config # no saved folder: each start stays on its own folder
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work/runtime}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR"

# On a display its own platform, as a user starts the program there (the icon theme and the
# fonts are looked up as on a desktop); offscreen without one.
if [[ -n ${DISPLAY:-} ]]; then
    unset QT_QPA_PLATFORM
    platform="display $DISPLAY"
else
    export QT_QPA_PLATFORM=offscreen
    platform="offscreen (no display)"
fi

"$plain" make "$work/local" "$count" > /dev/null
"$plain" make "$work/small" 10 > /dev/null
"$plain" make "$work/share/zeichnungen" "$share_count" > /dev/null
ls -f "$work/local" > /dev/null # warm

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; }
# ms FOLDER COMMAND...: milliseconds of a whole run of COMMAND in FOLDER
ms() {
    local folder=$1 seconds status
    shift
    rm -f "$XDG_CONFIG_HOME/Morvanske.ini"
    read -r seconds _ status < <(cd "$folder" && "$plain" measure "$@")
    [[ $status == 0 ]] || { echo "$* in $folder ended with status $status" >&2; exit 1; }
    awk -v s="$seconds" 'BEGIN { printf "%.2f", s * 1000 }'
}
declare -A t
# The window's widgets alone, from the first build that has them (an older one may not).
widgets_bench=
for b in "${builds[@]}"; do
    if grep -q 'minimal|widgets' "$b/bench/folder_open_bench"; then widgets_bench=$b/bench/folder_open_bench; break; fi
done
add() { t[$1]="${t[$1]:-} $2"; }

for (( round = 0; round < rounds; ++round )); do
    add ls_local "$(ms "$work/local" ls -f "$work/local")"
    add minimal "$(ms "$work/small" "${builds[0]}/bench/folder_open_bench" minimal)"
    [[ -z $widgets_bench ]] || add widgets "$(ms "$work/small" "$widgets_bench" widgets)"
    for b in "${!builds[@]}"; do
        bench=${builds[$b]}/bench/folder_open_bench
        add "filled_local_$b" "$(ms "$work/local" "$bench" filled)"
        add "filled_empty_$b" "$(ms "$work/empty" "$bench" filled)"
        add "painted_$b" "$(ms "$work/small" "$bench" painted)"
    done
done

echo "folder open and start: $count drawings locally, $share_count on slowfs at $delay us a request," \
     "$rounds rounds, medians; $platform; load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
ls_local=$(median ${t[ls_local]})
minimal=$(median ${t[minimal]})
printf '  %-58s %9s %9s\n' run ms ratio
printf '  %-58s %9.2f\n' "ls -f, $count drawings" "$ls_local"
printf '  %-58s %9.2f\n' "minimal Qt Widgets program, start to first paint" "$minimal"
if [[ -n $widgets_bench ]]; then
    widgets=$(median ${t[widgets]})
    printf '  %-58s %9.2f %8sx (of minimal)\n' "the window's widgets alone, start to first paint" "$widgets" "$(ratio "$widgets" "$minimal")"
fi
for b in "${!builds[@]}"; do
    full=$(median ${t[filled_local_$b]})
    empty=$(median ${t[filled_empty_$b]})
    above=$(minus "$full" "$empty")
    painted=$(median ${t[painted_$b]})
    printf '  %-58s %9.2f\n' "build $((b + 1)): start to filled list, empty folder" "$empty"
    printf '  %-58s %9.2f\n' "build $((b + 1)): start to filled list, $count drawings" "$full"
    printf '  %-58s %9.2f %8sx (of ls -f)\n' "build $((b + 1)): of it above the empty start" "$above" "$(ratio "$above" "$ls_local")"
    printf '  %-58s %9.2f %8sx (of minimal)\n' "build $((b + 1)): start to first paint, 10 drawings" "$painted" "$(ratio "$painted" "$minimal")"
done

# The share: slowfs (and its counting copy) over a folder holding the folder of drawings.
has_slowfs() { [[ -n $1 && -f $1/slowfs.c && -x $1/build.sh ]]; }
slowfs_dir=${SLOWFS_DIR:-}
if ! has_slowfs "$slowfs_dir"; then
    for checkout in "$here/.." "$(git -C "$here" rev-parse --path-format=absolute --git-common-dir 2> /dev/null)/.."; do
        if has_slowfs "$checkout/../shared/tools/slowfs"; then slowfs_dir=$(cd "$checkout/../shared/tools/slowfs" && pwd); break; fi
    done
fi
skip() { echo "  share part skipped: $*"; exit 0; }
has_slowfs "$slowfs_dir" || skip "no slowfs sources found (set SLOWFS_DIR)"
[[ -e /dev/fuse ]] || skip "no /dev/fuse"
"$slowfs_dir/build.sh" "$work/slowfs" > "$work/build.log" 2>&1 || skip "slowfs does not build here"
command -v fusermount3 > /dev/null || skip "fusermount3 is missing"
# shellcheck disable=SC2046
gcc -O2 -Wall -Wextra -o "$work/slowfs_counting" "$here/slowfs_counting.c" $(pkg-config --cflags --libs fuse3) \
    || skip "the counting copy of slowfs does not build"
mount_share() { # SERVER [COUNTS]
    local server=$1; shift
    "$server" "$work/share" "$mnt" "$delay" "$@" 2> "$work/mount.log" || skip "FUSE cannot be mounted: $(tail -1 "$work/mount.log")"
    for _ in $(seq 50); do mountpoint -q "$mnt" && return; sleep 0.1; done
    skip "the slowfs mount did not appear"
}

mount_share "$work/slowfs"
for (( round = 0; round < rounds; ++round )); do
    add ls_share "$(ms "$mnt" ls -f "$mnt/zeichnungen")"
    for b in "${!builds[@]}"; do
        read -r opened rows < <(cd "$mnt" && "${builds[$b]}/bench/folder_open_bench" open zeichnungen)
        [[ $rows == "$share_count" ]] || { echo "build $((b + 1)) listed $rows drawings of $share_count" >&2; exit 1; }
        add "open_share_$b" "$opened"
    done
done
unmount

# Requests of the double-click: a start that opens the folder, less a start alone.
count_requests() { # COUNTS COMMAND...
    local counts=$1; shift
    mount_share "$work/slowfs_counting" "$counts"
    (cd "$mnt" && "$@" > /dev/null 2>&1) || true
    unmount
    for _ in $(seq 50); do [[ -s $counts ]] && break; sleep 0.1; done
}
count_requests "$work/counts_ls" ls -f "$mnt/zeichnungen"
requests() { # WITH WITHOUT: the requests of the first not in the second, by kind
    awk 'NR == FNR { base[$1] = $2; next } { d = $2 - base[$1]; if (d != 0) { printf "%s%s %d", sep, $1, d; sep = ", " } }' "$2" "$1"
}
ls_share=$(median ${t[ls_share]})
printf '  %-58s %9.2f   requests: %s\n' "ls -f on the share, $share_count drawings" "$ls_share" \
    "$(awk '$2 > 0 && $1 != "total" { printf "%s%s %d", sep, $1, $2; sep = ", " }' "$work/counts_ls")"
for b in "${!builds[@]}"; do
    bench=${builds[$b]}/bench/folder_open_bench
    count_requests "$work/counts_start_$b" "$bench" filled
    count_requests "$work/counts_open_$b" "$bench" open zeichnungen
    opened=$(median ${t[open_share_$b]})
    printf '  %-58s %9.2f %8sx (of ls -f)   requests: %s\n' "build $((b + 1)): double-click into them" "$opened" \
        "$(ratio "$opened" "$ls_share")" "$(requests "$work/counts_open_$b" "$work/counts_start_$b")"
done
