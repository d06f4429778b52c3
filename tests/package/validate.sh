#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs one validator over one file, as a desktop would judge it.
# Usage: validate.sh desktop|metainfo FILE
set -euo pipefail
kind=$1
file=$2
case $kind in
    desktop) tool=desktop-file-validate; args=("$file") ;;
    metainfo) tool=appstreamcli; args=(validate --no-net "$file") ;;
    *) echo "unknown kind: $kind" >&2; exit 2 ;;
esac
command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/deps test installs it" >&2; exit 1; }
# desktop-file-validate says nothing and ends with 0 when all is well; it prints hints too, which
# are no failures.
"$tool" "${args[@]}"
