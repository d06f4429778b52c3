#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the texts of an unpacked or installed Windows package: each in UTF-8 with a byte-order
# mark and CR LF line ends (every Notepad shows their umlauts), Blattwart's licence, Qt's notice
# naming the Qt version inside, every Qt DLL of the folder and where Qt's sources are, the
# licences of the MinGW-w64 runtime DLLs, and those of libxlsxwriter and zlib.
# Usage: windowstexts_check.sh <folder> <Qt version>
set -eu
folder=$1 qt_version=$2
fail() { echo "FAILED: $*"; exit 1; }

for text in "$folder"/*.txt "$folder"/licenses/*.txt; do
    name=${text#"$folder"/}
    [ "$(head -c 3 "$text" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "$name has no UTF-8 byte-order mark"
    iconv -f UTF-8 -t UTF-8 "$text" >/dev/null 2>&1 || fail "$name is no UTF-8"
    # A line feed without a carriage return before it (the file's end may have none).
    if tr -d '\r' <"$text" | cmp -s - "$text"; then
        fail "$name has no CR LF line ends"
    fi
    lf=$(tr -cd '\n' <"$text" | wc -c)
    crlf=$(grep -c "$(printf '\r')\$" "$text" || true)
    [ "$lf" -eq "$crlf" ] || fail "$name: $lf lines, $crlf of them with CR LF"
done
grep -q 'für Windows' "$folder/LIESMICH.txt" || fail "LIESMICH.txt lost its umlauts"
grep -q 'MIT License' "$folder/LICENSE.txt" || fail "LICENSE.txt is not Blattwart's MIT licence"

notice="$folder/licenses/Qt-NOTICE.txt"
grep -q "Qt toolkit, version $qt_version," "$notice" || fail "Qt-NOTICE.txt does not name Qt $qt_version"
grep -q "GNU Lesser General Public License, version 3" "$notice" || fail "Qt-NOTICE.txt names no LGPL-3.0"
grep -q "https://download.qt.io/archive/qt/.*/$qt_version/submodules/qtbase-everywhere-src-$qt_version.tar.xz" \
    "$notice" || fail "Qt-NOTICE.txt does not say where the sources of qtbase $qt_version are"
for dll in "$folder"/Qt6*.dll "$folder"/*/q*.dll; do
    name=${dll#"$folder"/}
    name=$(printf '%s' "$name" | tr / '\\')
    grep -qF -- "- $name" "$notice" || fail "Qt-NOTICE.txt does not list $name"
done
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$folder/licenses/LGPL-3.0.txt" || fail "LGPL-3.0.txt is no LGPL"
grep -q 'Version 3, 29 June 2007' "$folder/licenses/GPL-3.0.txt" || fail "GPL-3.0.txt is no GPL-3.0"
grep -q 'GCC RUNTIME LIBRARY EXCEPTION' "$folder/licenses/GCC-exception-3.1.txt" \
    || fail "GCC-exception-3.1.txt lacks the exception"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll; do
    grep -qF "$dll" "$folder/licenses/GCC-exception-3.1.txt" || fail "GCC-exception-3.1.txt does not name $dll"
done
grep -qF 'libwinpthread-1.dll' "$folder/licenses/winpthreads.txt" || fail "winpthreads.txt does not name its DLL"
grep -q 'Copyright (c) 2011-2016 mingw-w64 project' "$folder/licenses/winpthreads.txt" \
    || fail "winpthreads.txt lacks its copyright notice"
grep -q 'Libxlsxwriter is released under a FreeBSD license' "$folder/licenses/libxlsxwriter-License.txt" \
    || fail "libxlsxwriter-License.txt is not libxlsxwriter's licence"
grep -q 'tmpfileplus' "$folder/licenses/libxlsxwriter-License.txt" \
    || fail "libxlsxwriter-License.txt does not name what the library brings"
grep -q 'Upstream-Name: zlib' "$folder/licenses/zlib-copyright.txt" || fail "zlib-copyright.txt is not zlib's"
grep -Eq 'libxlsxwriter_[0-9.]+-[0-9]+\.dsc' "$folder/licenses/libxlsxwriter-NOTICE.txt" \
    || fail "libxlsxwriter-NOTICE.txt does not say which source package the library is built from"
grep -Eq '^zlib [0-9.]+ is' "$folder/licenses/libxlsxwriter-NOTICE.txt" || fail "libxlsxwriter-NOTICE.txt names no zlib version"
echo "texts: $(cd "$folder" && ls ./*.txt licenses/*.txt | tr '\n' ' ')"
