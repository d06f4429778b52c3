#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blattwart-check over a real SMB share (run inside scripts/with-smb): the records of the share
# equal those of the same folder read locally, byte for byte but for the folder's own path; and
# smbd killed in the middle of a run gives honest records: each drawing read before is as read
# locally, none after it is claimed to match, and the run ends, with status 2.
# Usage: cli_smb_test.sh path/to/blattwart-check: makes the drawings and shares them with
# scripts/with-smb, which runs this again inside with the folder as second argument.
set -uo pipefail

here=$(dirname "$(realpath "$0")")
check=$(realpath "$1")
if [ -z "${BLATTWART_SMB_SHARE:-}" ]; then
    drawings=$(mktemp -d)
    trap 'rm -rf "$drawings"' EXIT
    python3 "$here/makedrawings.py" "$drawings" 400
    "$here/../../scripts/with-smb" "$drawings" "$0" "$check" "$drawings"
    exit $?
fi
local_folder=$(realpath "$2")
share=$BLATTWART_SMB_SHARE
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The records with the folder's path taken out (and in jsonl the path's bytes, which hold it).
without_folder() { # folder
    sed -e "s|$1|FOLDER|g" -e 's/"pathBytes":"[^"]*",//'
}
records() { # folder options...
    local folder=$1
    shift
    timeout 120 "$check" --no-progress "$@" "$folder" | without_folder "$folder"
    return "${PIPESTATUS[0]}"
}

for format in text jsonl csv; do
    records "$local_folder" -r -f "$format" > "$work/local.$format"
    local_status=$?
    records "$share" -r -f "$format" > "$work/share.$format"
    share_status=$?
    [ "$share_status" -eq "$local_status" ] || fail "$format: exit status $share_status over SMB, $local_status locally"
    cmp -s "$work/local.$format" "$work/share.$format" \
        || fail "$format: records differ: $(diff "$work/local.$format" "$work/share.$format" | head -10)"
done
grep -q 'Unter/tiefer/Maß.drw' "$work/share.text" || fail "the deepest drawing is missing: $(head -5 "$work/share.text")"
grep -q 'welle.drw.10: mismatch' "$work/share.text" || fail "no mismatch of welle.drw.10: $(head -5 "$work/share.text")"
[ "$(grep -c '"verdict":"match"' "$work/share.jsonl")" -ge 5 ] || fail "too few matches: $(cat "$work/share.jsonl" | head -3)"

# smbd stopped (SIGSTOP, a server that stops answering) mid-run: the first SIGINT says at once
# how many drawings were checked while the process is still held in the read, and once the
# server goes on (SIGCONT) the process ends with 130. The drawings are fresh ones, never read
# before. smbd serves each client connection from a child process of its own: every process of
# its process group is stopped, and only once each is seen stopped does the test go on.
server_stopped() {
    local stat line fields
    for stat in /proc/[0-9]*/stat; do
        line=$(cat "$stat" 2>/dev/null) || continue
        read -r -a fields <<< "${line##*) }" # state, parent, process group, ...
        [ "${fields[2]:-}" = "$BLATTWART_SMBD_PID" ] || continue
        [ "${fields[0]}" = T ] || return 1
    done
}
# Whether a thread of the process is held in the kernel by a file system: waiting for FUSE's
# answer, or in an uninterruptible wait (for a page being read, say).
held_in_read() { # pid
    local task
    for task in /proc/"$1"/task/*; do
        [ "$(cat "$task/wchan" 2>/dev/null)" = request_wait_answer ] && return 0
        [ "$(sed -e 's/^.*) //' "$task/stat" 2>/dev/null | cut -c1)" = D ] && return 0
    done
    return 1
}
# Held, and still held half a second on: a thread waits for the stopped server, not for an answer
# that smbnetfs gives from what it knows (which a loaded machine may take a while to give).
held_steadily() { # pid
    local _
    for _ in $(seq 50); do
        held_in_read "$1" || return 1
        sleep 0.01
    done
}
records "$local_folder/viele" -f jsonl -j 4 | sed "s|FOLDER/viele|FOLDER|g" > "$work/viele.local"
cp -r "$local_folder/viele" "$local_folder/frisch"
# A job of a script starts with SIGINT ignored; the program is given it as a terminal gives it.
env --default-signal=INT "$check" --no-progress -f jsonl -j 1 "$share/frisch" > "$work/frisch.out" 2> "$work/frisch.err" &
run=$!
for _ in $(seq 600); do
    [ "$(wc -l < "$work/frisch.out")" -ge 20 ] && break
    kill -0 "$run" 2>/dev/null || break
    sleep 0.01
done
kill -STOP -- "-$BLATTWART_SMBD_PID"
# Let go whatever happens below, also when this script is ended.
trap 'kill -CONT -- "-$BLATTWART_SMBD_PID" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 200); do server_stopped && break; sleep 0.01; done
server_stopped || fail "smbd was not stopped"
for _ in $(seq 1000); do held_steadily "$run" && break; kill -0 "$run" 2>/dev/null || break; sleep 0.01; done
if ! held_steadily "$run"; then
    fail "the run was not held by the stopped server (ended: $(kill -0 "$run" 2>/dev/null && echo no || echo yes))"
    kill -CONT -- "-$BLATTWART_SMBD_PID"
    kill -KILL "$run" 2>/dev/null
    wait "$run"
else
    before=$(wc -l < "$work/frisch.out")
    kill -INT "$run"
    said=no
    # At once: well within the second the run is given (a guard against a hang, not a measure).
    for _ in $(seq 300); do grep -q 'interrupted after' "$work/frisch.err" && { said=yes; break; }; sleep 0.01; done
    [ "$said" = yes ] || fail "nothing said on the first SIGINT: $(cat "$work/frisch.err")"
    # The process ends at once where the kernel lets the held thread go (a FUSE request that no
    # thread of smbnetfs has taken yet gives way to the exit); otherwise once the read returns.
    kill -0 "$run" 2>/dev/null && held_at_the_message=yes || held_at_the_message=no
    records_written=$(wc -l < "$work/frisch.out")
    [ "$records_written" -ge "$before" ] && [ "$records_written" -ge 20 ] \
        || fail "$records_written records after the SIGINT, $before before it"
    grep -q "interrupted after $records_written drawings" "$work/frisch.err" \
        || fail "not \"interrupted after $records_written drawings\": $(cat "$work/frisch.err")"
    # The records written are the local ones, in order.
    head -n "$records_written" "$work/viele.local" > "$work/frisch.want"
    without_folder "$share/frisch" < "$work/frisch.out" | cmp -s - "$work/frisch.want" \
        || fail "the records before the SIGINT differ: $(head -3 "$work/frisch.out")"
    kill -CONT -- "-$BLATTWART_SMBD_PID"
    ended=no
    for _ in $(seq 600); do kill -0 "$run" 2>/dev/null || { ended=yes; break; }; sleep 0.05; done
    [ "$ended" = yes ] || { fail "the run did not end once the server went on"; kill -KILL "$run"; }
    wait "$run"
    status=$?
    [ "$status" -eq 130 ] || fail "exit status $status after SIGINT, not 130"
    [ "$(wc -l < "$work/frisch.out")" -eq "$records_written" ] || fail "records written after the interruption"
    echo "stopped server: interrupted after $records_written drawings, exit $status (still held when it said so: $held_at_the_message)"
fi

# smbd killed mid-run: after the first records have come.
"$check" --no-progress -f jsonl -j 4 "$share/viele" > "$work/viele.killed" 2> "$work/viele.err" &
run=$!
for _ in $(seq 600); do
    [ "$(wc -l < "$work/viele.killed")" -ge 20 ] && break
    kill -0 "$run" 2>/dev/null || break
    sleep 0.05
done
kill -KILL -- "-$BLATTWART_SMBD_PID"
ended=no
for _ in $(seq 1200); do kill -0 "$run" 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
[ "$ended" = yes ] || { fail "the run did not end after smbd was killed"; kill -KILL "$run"; }
wait "$run"
status=$?
[ "$status" -eq 2 ] || fail "exit status $status after smbd was killed, not 2"
without_folder "$share/viele" < "$work/viele.killed" > "$work/viele.killed.records"
mv "$work/viele.killed.records" "$work/viele.killed"
total=$(wc -l < "$work/viele.local")
[ "$(wc -l < "$work/viele.killed")" -eq "$total" ] || fail "$(wc -l < "$work/viele.killed") records, not $total"
unreadable=$(grep -c '"verdict":"unreadable"' "$work/viele.killed")
[ "$unreadable" -gt 0 ] || fail "no drawing unreadable after smbd was killed"
# Every record that is not "unreadable" is the local one, line for line.
paste -d '\n' "$work/viele.local" "$work/viele.killed" | while IFS= read -r want && IFS= read -r got; do
    case $got in *'"verdict":"unreadable"'*) ;; *) [ "$got" = "$want" ] || echo "differs: $got" ;; esac
done > "$work/differs"
[ ! -s "$work/differs" ] || fail "records read over SMB differ: $(head -3 "$work/differs")"
echo "killed after $(grep -vc '"verdict":"unreadable"' "$work/viele.killed") of $total drawings: $unreadable unreadable"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
