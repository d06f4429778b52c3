#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The licence line of the sources: scripts/spdx-headers puts it into a small tree of every kind of
# source in that file's comment syntax, leaves data and files that have it alone, changes nothing
# on a second run; and every source of this tree carries it.
# Usage: spdx_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
script="$source_dir/scripts/spdx-headers"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

tree="$work/tree"
expected="$work/expected"
mkdir -p "$tree/sub" "$expected/sub" "$tree/corpus" "$expected/corpus"
# case: file | content before | content after
add_case() {
    printf '%b' "$2" >"$tree/$1"
    printf '%b' "$3" >"$expected/$1"
}
add_case a.cpp '#include "a.h"\n' '// SPDX-License-Identifier: MIT\n#include "a.h"\n'
add_case a.h '// What a is.\n#pragma once\n' '// SPDX-License-Identifier: MIT\n// What a is.\n#pragma once\n'
add_case CMakeLists.txt 'add_subdirectory(sub)\n' '# SPDX-License-Identifier: MIT\nadd_subdirectory(sub)\n'
add_case sub/Rules.cmake 'set(x 1)' '# SPDX-License-Identifier: MIT\nset(x 1)'
add_case sub/run '#!/bin/sh\necho hi\n' '#!/bin/sh\n# SPDX-License-Identifier: MIT\necho hi\n'
add_case sub/only-shebang '#!/bin/sh' '#!/bin/sh\n# SPDX-License-Identifier: MIT\n'
add_case sub/tool.sh 'echo hi\r\n' '# SPDX-License-Identifier: MIT\r\necho hi\r\n'
add_case sub/check.py '#!/usr/bin/python3\n# -*- coding: utf-8 -*-\nprint(1)\n' \
    '#!/usr/bin/python3\n# -*- coding: utf-8 -*-\n# SPDX-License-Identifier: MIT\nprint(1)\n'
add_case sub/wine-run.in '#!/bin/sh\nexec @WINE@\n' '#!/bin/sh\n# SPDX-License-Identifier: MIT\nexec @WINE@\n'
add_case sub/app.rc 'IDI_ICON1 ICON "a.ico"\n' '// SPDX-License-Identifier: MIT\nIDI_ICON1 ICON "a.ico"\n'
add_case sub/has.cpp '// SPDX-License-Identifier: MIT\nint x;\n' '// SPDX-License-Identifier: MIT\nint x;\n'
add_case sub/notes.txt 'plain text\n' 'plain text\n'
add_case sub/empty '' ''
add_case corpus/seed.sh 'data, not a source\n' 'data, not a source\n'
chmod +x "$tree/sub/run" "$expected/sub/run"

status=0
"$script" --check "$tree" >"$work/check.txt" || status=$?
[ "$status" -eq 1 ] || fail "--check on a tree without the lines ended with status $status"
for file in a.cpp a.h CMakeLists.txt sub/Rules.cmake sub/run sub/tool.sh sub/check.py sub/app.rc; do
    grep -q "lacks the licence line: .*tree/$file\$" "$work/check.txt" || fail "--check does not name $file"
done
grep -q 'has.cpp\|notes.txt\|corpus' "$work/check.txt" && fail "--check names a file it should leave alone"
cmp -s "$tree/a.cpp" <(printf '#include "a.h"\n') || fail "--check changed a file"

"$script" "$tree" >/dev/null
diff -r "$expected" "$tree" || fail "the licence lines are not as expected"
[ -x "$tree/sub/run" ] || fail "a script lost its executable bit"
"$script" "$tree" >/dev/null
diff -r "$expected" "$tree" >/dev/null || fail "a second run changed the tree"
"$script" --check "$tree" || fail "--check fails on a tree that has every line"

# This tree's own sources.
"$script" --check || fail "sources without the licence line: run scripts/spdx-headers"
echo "all checks passed"
