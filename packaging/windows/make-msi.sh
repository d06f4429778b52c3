#!/bin/sh
# SPDX-License-Identifier: MIT
# Makes the MSI package from a folder laid out as the zip (both programs, the DLLs, the plugins,
# the texts), with wixl from the WiX source blattwart.wxs beside this script.
# Usage: make-msi.sh FOLDER VERSION ICON OUTPUT.msi     (VERSION: x.y.z)
set -eu
folder=$1 version=$2 icon=$3 output=$4
here=$(cd "$(dirname "$0")" && pwd)
for tool in wixl wixl-heat; do
    command -v $tool >/dev/null || { echo "make-msi.sh: $tool is missing (Debian package wixl)" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-msi.XXXXXX")
trap 'rm -rf "$work"' EXIT

# wixl takes the sources' paths relative to the WiX source: everything is put together in $work.
ln -s "$(cd "$folder" && pwd)" "$work/files"
ln -s "$(cd "$(dirname "$icon")" && pwd)/$(basename "$icon")" "$work/blattwart.ico"
cp "$here/blattwart.wxs" "$work/blattwart.wxs"
# Every file of the folder is a component of its own, with the file as its key path; wixl makes
# its GUID from its path, so that it stays the same from one version to the next.
(cd "$folder" && find . -type f | LC_ALL=C sort) \
    | wixl-heat --prefix ./ --directory-ref INSTALLDIR --component-group Files --var var.SourceDir \
    | sed 's/Guid="\*"/Guid="*" Win64="yes"/' >"$work/files.wxs"
(cd "$work" && wixl --arch x64 -D Version="$version" -D SourceDir=files -D IconFile=blattwart.ico \
    -o package.msi blattwart.wxs files.wxs)
mv "$work/package.msi" "$output"
