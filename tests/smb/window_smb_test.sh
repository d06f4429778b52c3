#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the window's SMB tests (form1_smb_test) on a real share: makes the drawings, shares them
# with scripts/with-smb and, in a mount namespace of its own where that can be made, mounts a
# folder of the share on its own as well (BLATTWART_SMB_BOUND), as a share whose mount root
# asks the server. The test that kills the server runs last, on its own.
# Usage: window_smb_test.sh path/to/form1_smb_test
set -uo pipefail

here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
if [ -z "${BLATTWART_SMB_SHARE:-}" ]; then
    drawings=$(mktemp -d)
    trap 'rm -rf "$drawings"' EXIT
    python3 "$here/makedrawings.py" "$drawings"
    BLATTWART_SMB_LOCAL=$drawings "$here/../../scripts/with-smb" "$drawings" "$0" "$program"
    exit $?
fi
export BLATTWART_SMB_LOCAL QT_QPA_PLATFORM=offscreen
# The folder mounted on its own lies in the namespace alone: nothing is left behind outside.
bound=$(mktemp -d)
trap 'rmdir "$bound" 2>/dev/null' EXIT
if unshare -m --propagation private true 2>/dev/null; then
    unshare -m --propagation private bash -c '
        mount --bind "$BLATTWART_SMB_SHARE/Unter" "$1" && export BLATTWART_SMB_BOUND=$1
        "$2" --gtest_brief=1 --gtest_filter=-*Killed* && exec "$2" --gtest_brief=1 --gtest_filter=*Killed*
        ' bash "$bound" "$program"
else
    echo "no mount namespace here: the stopped server is tried beside the smbnetfs mount alone"
    # The test that kills the server runs last.
    "$program" --gtest_brief=1 --gtest_filter=-*Killed* && "$program" --gtest_brief=1 --gtest_filter=*Killed*
fi
