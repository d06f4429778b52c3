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

# smbd killed mid-run: after the first records have come.
records "$local_folder/viele" -f jsonl -j 4 | sed "s|FOLDER/viele|FOLDER|g" > "$work/viele.local"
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
