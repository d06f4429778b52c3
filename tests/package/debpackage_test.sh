#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the Debian packages with cpack into a folder of their own and checks them: their file
# names, their dependencies (from dpkg-shlibdeps: the checker's Qt Core and no GUI library), the
# files each installs, that the window's .desktop file and metainfo pass their validators and name
# each other and the icon, their copyright files and changelogs, and that lintian finds no error,
# no warning and no hardening tag in them.
# Usage: debpackage_test.sh BUILD_DIR VERSION [hardened|unhardened]
# (unhardened: a Debug build, such as the sanitizers', which the hardening flags leave out)
set -euo pipefail
build=$1
version=$2
hardened=${3:-hardened}
here=$(dirname "$(realpath "$0")")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }

arch=$(dpkg --print-architecture)
deb="$work/out/blattwart_${version}_$arch.deb"
check_deb="$work/out/blattwart-check_${version}_$arch.deb"
for package in "$deb" "$check_deb"; do
    [ -f "$package" ] || { ls "$work/out" >&2; fail "no $(basename "$package")"; }
done

# depends_on FIELD LIBRARY...: each library is named in the field
depends_on() {
    local field=$1 library; shift
    for library; do
        [[ ", $field," == *", $library "* || ", $field," == *", $library,"* ]] || return 1
    done
}
depends=$(dpkg-deb --field "$deb" Depends)
echo "blattwart Depends: $depends"
depends_on "$depends" libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 || fail "blattwart's Depends lacks a library"
check_depends=$(dpkg-deb --field "$check_deb" Depends)
echo "blattwart-check Depends: $check_depends"
depends_on "$check_depends" libc6 libstdc++6 libqt6core6 libxlsxwriter4 || fail "blattwart-check's Depends lacks a library"
# A server installs the checker without the desktop: Qt Core, and no library of a display.
[[ $check_depends != *libqt6gui6* && $check_depends != *libqt6widgets6* && $check_depends != *libgl* ]] \
    || fail "blattwart-check depends on a GUI library"
# Qt's German texts, which the window loads.
[[ ", $depends," == *", qt6-translations-l10n,"* || $depends == qt6-translations-l10n,* ]] \
    || fail "Depends lacks qt6-translations-l10n"
# The icon and the picture were drawn at build time: no program needs Qt Svg.
[[ $depends != *libqt6svg6* ]] || fail "Depends names libqt6svg6"
# Qt's Wayland platform, so that a Wayland session shows the window as a native client; and the
# checker of the same version beside the window.
recommends=$(dpkg-deb --field "$deb" Recommends)
echo "Recommends: $recommends"
[[ ", $recommends," == *", qt6-wayland,"* ]] || fail "Recommends lacks qt6-wayland"
[[ ", $recommends," == *", blattwart-check (= $version),"* ]] || fail "Recommends lacks blattwart-check (= $version)"

dpkg-deb --extract "$deb" "$work/root"
dpkg-deb --extract "$check_deb" "$work/checkroot"
root="$work/root/usr"
checkroot="$work/checkroot/usr"
for file in bin/blattwart share/man/man1/blattwart.1.gz \
    share/applications/blattwart.desktop share/icons/hicolor/scalable/apps/blattwart.svg \
    share/metainfo/io.github.morvanske.Blattwart.metainfo.xml; do
    [ -f "$root/$file" ] || fail "blattwart does not install /usr/$file"
done
# The icon at the hicolor theme's sizes, each a PNG of its size.
for size in 16 22 24 32 48 64 128 256; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/blattwart.png"
    [ -f "$png" ] || fail "the package does not install the icon at ${size}x${size}"
    drawn=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
    [ "$drawn" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $drawn"
done
for file in bin/blattwart-check share/man/man1/blattwart-check.1.gz \
    share/bash-completion/completions/blattwart-check share/zsh/vendor-completions/_blattwart-check \
    share/fish/vendor_completions.d/blattwart-check.fish; do
    [ -f "$checkroot/$file" ] || fail "blattwart-check does not install /usr/$file"
done
# Each file in one package only, so that both install side by side.
both=$(comm -12 <(cd "$work/root" && find . -type f | sort) <(cd "$work/checkroot" && find . -type f | sort))
[ -z "$both" ] || fail "both packages install $both"
[ -x "$root/bin/blattwart" ] || fail "/usr/bin/blattwart is not executable"
[ -x "$checkroot/bin/blattwart-check" ] || fail "/usr/bin/blattwart-check is not executable"
# Whole outputs into files first: grep -q stopping early must not break the pipe of a writer.
for page in "$root/share/man/man1/blattwart.1.gz" "$checkroot/share/man/man1/blattwart-check.1.gz"; do
    name=$(basename "$page" .1.gz)
    gzip -dc "$page" >"$work/$name.1" || fail "$name.1.gz is no gzip file"
    grep -q "^\.TH ${name^^} 1 \"\" \"Blattwart $version\"" "$work/$name.1" \
        || fail "the packaged man page $name.1.gz is not $name(1) of Blattwart $version"
done
version_line=$("$checkroot/bin/blattwart-check" --version)
[[ $version_line == "blattwart-check $version" ]] \
    || fail "the packaged blattwart-check does not tell its version $version: $version_line"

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

for doc in "$root/share/doc/blattwart" "$checkroot/share/doc/blattwart-check"; do
    head -1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
        || fail "$doc/copyright is not in the machine-readable format"
    grep -qx 'License: Expat' "$doc/copyright" || fail "$doc/copyright does not name Blattwart's licence"
    gzip -dc "$doc/changelog.gz" >"$work/changelog" || fail "$doc/changelog.gz is no gzip file"
    head -1 "$work/changelog" | grep -q "^blattwart ($version) " || fail "the changelog's newest entry is not $version"
    items=$(grep -c '^  \* ' "$work/changelog")
    [ "$items" -ge 1 ] || fail "the changelog's entry lists no change"
done

command -v lintian >/dev/null || fail "lintian is missing: scripts/deps test installs it"
lintian --tag-display-limit 0 -I "$deb" "$check_deb" >"$work/lintian.txt" 2>&1 || true
sed 's/^/    /' "$work/lintian.txt"
grep -Eq '^[EW]: ' "$work/lintian.txt" && fail "lintian finds errors or warnings"
# Built with Debian's hardening flags: no stack protector, fortify or bind-now missing.
if [ "$hardened" = hardened ]; then
    grep -q 'hardening-no-' "$work/lintian.txt" && fail "lintian finds a program built without a hardening flag"
fi
echo "blattwart_${version}, blattwart-check_${version}: all checks passed"
