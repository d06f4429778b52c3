#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows build of blattwart-check under Wine over a real SMB share, by its UNC path
# (\\server\share, which Wine's prefix leads to the smbnetfs mount of scripts/with-smb): the
# records equal those of the same folder read through drive Z:, but for the folder's own path.
# Usage: windows_cli_smb_test.sh path/to/wine-run path/to/blattwart-check.exe
set -uo pipefail

here=$(dirname "$(realpath "$0")")
wine_run=$1
check=$2
if [ -z "${BLATTWART_SMB_SHARE:-}" ]; then
    drawings=$(mktemp -d)
    trap 'rm -rf "$drawings"' EXIT
    python3 "$here/makedrawings.py" "$drawings" 40
    WINEPREFIX="${BLATTWART_WINEPREFIX:-$(dirname "$wine_run")/wineprefix}" \
        "$here/../../scripts/with-smb" "$drawings" "$0" "$wine_run" "$check" "$drawings"
    exit $?
fi
[ -n "${BLATTWART_SMB_UNC:-}" ] || { echo "no Wine prefix to lead the UNC path to the share: skipped"; exit 77; }
local_folder="Z:$(realpath "$3" | tr / '\\')"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

records() { # folder format: the records, the folder's path taken out
    timeout 240 "$wine_run" "$check" --no-progress -r -f "$2" "$1" > "$work/raw" 2> "$work/err"
    local status=$?
    python3 - "$1" "$2" "$work/raw" <<'PY'
import sys
folder, fmt, raw = sys.argv[1], sys.argv[2], sys.argv[3]
text = open(raw, "rb").read().decode("utf-8")
lines = []
for line in text.splitlines():
    if fmt == "jsonl":
        import json
        record = json.loads(line)
        record.pop("pathBytes", None)
        line = json.dumps(record, ensure_ascii=False)
    # The folder as the program writes it (in JSON its backslashes doubled), in any letter case.
    for name in (folder, folder.replace("\\", "\\\\")):
        i = line.lower().find(name.lower())
        while i >= 0:
            line = line[:i] + "FOLDER" + line[i + len(name):]
            i = line.lower().find(name.lower())
    lines.append(line)
print("\n".join(lines))
PY
    return "$status"
}

for format in text jsonl csv; do
    records "$local_folder" "$format" > "$work/local.$format"
    local_status=$?
    records "$BLATTWART_SMB_UNC" "$format" > "$work/share.$format"
    share_status=$?
    [ "$share_status" -eq "$local_status" ] \
        || fail "$format: exit status $share_status over SMB, $local_status on Z: ($(head -c 300 "$work/err"))"
    cmp -s "$work/local.$format" "$work/share.$format" \
        || fail "$format: records differ: $(diff "$work/local.$format" "$work/share.$format" | head -10)"
done
grep -q 'Maß.drw' "$work/share.text" || fail "the deepest drawing is missing: $(head -5 "$work/share.text")"
[ "$(wc -l < "$work/share.csv")" -ge 45 ] || fail "too few records: $(head -5 "$work/share.csv")"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
