#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian package with cpack into a folder of its own and checks it: its file name, its
# dependencies (from dpkg-shlibdeps), the files it installs, that its .desktop file and metainfo
# pass their validators and name each other and the icon, its copyright file and changelog, and
# that lintian finds no error and no warning in it.
# Usage: debpackage_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }

deb="$work/out/blattwart_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out" >&2; fail "no $(basename "$deb")"; }

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] \
        || fail "Depends lacks $library"
done
# Qt's German texts, which the window loads.
[[ ", $depends," == *", qt6-translations-l10n,"* || $depends == qt6-translations-l10n,* ]] \
    || fail "Depends lacks qt6-translations-l10n"
# The icon and the picture were drawn at build time: no program needs Qt Svg.
[[ $depends != *libqt6svg6* ]] || fail "Depends names libqt6svg6"
# Qt's Wayland platform, so that a Wayland session shows the window as a native client.
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "Recommends: $recommends"
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "Recommends lacks qt6-wayland"

dpkg-deb --extract "$deb" "$work/root"
root="$work/root/usr"
for file in bin/blattwart bin/blattwart-check share/man/man1/blattwart.1.gz share/man/man1/blattwart-check.1.gz \
    share/applications/blattwart.desktop share/icons/hicolor/scalable/apps/blattwart.svg \
    share/metainfo/io.github.morvanske.Blattwart.metainfo.xml; do
    [ -f "$root/$file" ] || fail "the package does not install /usr/$file"
done
# The icon at the hicolor theme's sizes, each a PNG of its size.
for size in 16 22 24 32 48 64 128 256; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/blattwart.png"
    [ -f "$png" ] || fail "the package does not install the icon at ${size}x${size}"
    drawn=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    [ "$drawn" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $drawn"
done
for program in blattwart blattwart-check; do
    [ -x "$root/bin/$program" ] || fail "/usr/bin/$program is not executable"
done
# Whole outputs into files first: grep -q stopping early must not break the pipe of a writer.
for page in blattwart blattwart-check; do
    gzip -dc "$root/share/man/man1/$page.1.gz" >"$work/$page.1" || fail "$page.1.gz is no gzip file"
    grep -q "^\.TH ${page^^} 1" "$work/$page.1" || fail "the packaged man page $page.1.gz is not $page(1)"
done
version_line=$("$root/bin/blattwart-check" --version)
[[ $version_line =~ ^blattwart-check\ [0-9.]+$ ]] \
    || fail "the packaged blattwart-check does not tell its version: $version_line"

desktop="$root/share/applications/blattwart.desktop"
metainfo="$root/share/metainfo/io.github.morvanske.Blattwart.metainfo.xml"
"$here/validate.sh" desktop "$desktop" || fail "desktop-file-validate rejects the packaged .desktop file"
"$here/validate.sh" metainfo "$metainfo" || fail "appstreamcli rejects the packaged metainfo"

grep -qx "Exec=blattwart %f" "$desktop" || fail "the .desktop file does not start /usr/bin/blattwart on the folder it is given"
grep -qx "MimeType=inode/directory;" "$desktop" || fail "the .desktop file does not offer Blattwart for folders"
grep -qx "Icon=blattwart" "$desktop" || fail "the .desktop file names another icon"
grep -q '<launchable type="desktop-id">blattwart.desktop</launchable>' "$metainfo" \
    || fail "the metainfo names another .desktop file"
grep -q '<icon type="stock">blattwart</icon>' "$metainfo" || fail "the metainfo names another icon"
grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo has no screenshot"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"

doc="$root/share/doc/blattwart"
head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
    || fail "the copyright file is not in the machine-readable format"
grep -qx 'License: Expat' "$doc/copyright" || fail "the copyright file does not name Blattwart's licence"
gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "changelog.gz is no gzip file"
head -1 "$work/changelog" | grep -q "^blattwart ($version) " || fail "the changelog's newest entry is not $version"
items=$(grep -c '^  \* ' "$work/changelog")
[ "$items" -ge 1 ] || fail "the changelog's entry lists no change"

command -v lintian >/dev/null || fail "lintian is missing: scripts/deps test installs it"
lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1 || true
sed 's/^/    /' "$work/lintian.txt"
grep -Eq '^[EW]: ' "$work/lintian.txt" && fail "lintian finds errors or warnings"
echo "blattwart_${version}: all checks passed"
