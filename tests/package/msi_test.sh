#!/bin/sh
# SPDX-License-Identifier: MIT
# The MSI package under Wine, in a Wine prefix of its own: it holds what the zip holds; a silent
# install of an older version, then of this one, which replaces it; the files, the start-menu
# shortcut and the entry under "Programs and Features" with version, publisher, icon and install
# folder; the folder on the system's PATH; the installed programs run from Program Files; the same
# version rebuilt replaces it (one entry); a silent uninstall leaves no file, shortcut, PATH entry
# folder context menu or registry key behind; an installation of the feature Blattwart alone (ADDLOCAL) leaves PATH alone.
# Usage: msi_test.sh <cpack> <CPackConfig.cmake> <wine-run> <package version> <version> <Qt version> <source dir> <icon>
set -eu
cpack=$1 config=$2 wine_run=$3 package_version=$4 version=$5 qt_version=$6 source_dir=$7 icon=$8
here=$(dirname "$0")

work=$(mktemp -d "${TMPDIR:-/tmp}/blattwart-msi.XXXXXX")
export BLATTWART_WINEPREFIX="$work/prefix" # wine-run makes it on first use
export WINEPREFIX="$BLATTWART_WINEPREFIX"
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }
. "$here/windowsrun.sh"

"$cpack" -G ZIP --config "$config" -B "$work/out" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack"; }
msi="$work/out/blattwart-$package_version-win64.msi"
zip="$work/out/blattwart-$package_version-win64.zip"
[ -f "$msi" ] || fail "no $(basename "$msi"); made: $(ls "$work/out")"

# The MSI holds every file of the zip, each in its folder.
mkdir "$work/unpacked"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
zipped="$work/unpacked/blattwart-$package_version-win64"
(cd "$zipped" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/zip-files.txt"
msiinfo export "$msi" File | tail -n +4 | cut -f3 | LC_ALL=C sort >"$work/msi-names.txt"
sed 's|.*/||' "$work/zip-files.txt" | LC_ALL=C sort | diff - "$work/msi-names.txt" \
    || fail "the MSI's files are not the zip's"
product_code=$(msiinfo export "$msi" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r')
echo "$(basename "$msi"): $(wc -l <"$work/msi-names.txt") files, product code $product_code"

# An older version, made from the same files.
older=0.9.0
sh "$source_dir/packaging/windows/make-msi.sh" "$zipped" "$older" "$icon" \
    "$work/blattwart-old.msi"
old_code=$(msiinfo export "$work/blattwart-old.msi" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r')

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
installed="$WINEPREFIX/drive_c/Program Files/Blattwart"
# Windows puts the shortcut of a package for the whole machine into the start menu of all users;
# Wine into the installing user's.
shortcuts="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Blattwart.lnk
$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Blattwart.lnk"
find_shortcut() { # the installed shortcut's path, or nothing
    printf '%s\n' "$shortcuts" | while read -r path; do [ -f "$path" ] && echo "$path"; done | head -1
}
msiexec() { # <arguments...>: fails the test on a non-zero exit status
    printf 'msiexec %s\n' "$*"
    run msiexec "$@"
    [ "$status" -eq 0 ] || fail "msiexec $* ended with $status"
}
entry() { # <product code>: the product's uninstall entry in $work/out.txt; status 0 when it is there
    run reg query "$uninstall_key\\$1" >/dev/null
    [ "$status" -eq 0 ]
}
value() { # <name>: a value of the entry read last
    sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$work/out.txt" | head -1
}

msiexec /i "$(winpath "$work/blattwart-old.msi")" /qn
entry "$old_code" || fail "no uninstall entry for $older"
[ "$(value DisplayVersion)" = "$older" ] || fail "the entry of the older package shows $(value DisplayVersion)"

msiexec /i "$(winpath "$msi")" /qn
entry "$old_code" && fail "the upgrade left the entry of $older"
entry "$product_code" || fail "no uninstall entry for $version"
for pair in "DisplayName=Blattwart" "DisplayVersion=$version" "Publisher=Morvanske"; do
    [ "$(value "${pair%%=*}")" = "${pair#*=}" ] || fail "the entry's ${pair%%=*} is $(value "${pair%%=*}")"
done
# "Programs and Features" shows the product's icon, which Windows Installer keeps under the
# product's code written in its packed form (each part's hex digits reversed).
packed=$(printf '%s' "$product_code" | python3 -c '
import sys
code = sys.stdin.read().strip("{}").split("-")
pairs = "".join(code[3:])
print(code[0][::-1] + code[1][::-1] + code[2][::-1] + "".join(pairs[i + 1] + pairs[i] for i in range(0, 16, 2)))')
run reg query "HKLM\\Software\\Classes\\Installer\\Products\\$packed" >/dev/null
case $(value ProductIcon) in *'\blattwart.ico') ;; *) fail "the product has no icon: $(value ProductIcon)" ;; esac

while read -r file; do
    [ -f "$installed/$file" ] || fail "not installed: $file"
done <"$work/zip-files.txt"
extra=$(cd "$installed" && find . -type f | sed 's|^\./||' | LC_ALL=C sort | comm -13 "$work/zip-files.txt" -)
[ -z "$extra" ] || fail "installed beyond the package's files: $extra"
shortcut=$(find_shortcut)
[ -n "$shortcut" ] || fail "no start-menu shortcut Blattwart.lnk"
echo "shortcut: ${shortcut#"$WINEPREFIX"/}"
grep -qa 'blattwart.exe' "$shortcut" || fail "the shortcut does not start blattwart.exe"
"$here/windowstexts_check.sh" "$installed" "$qt_version" || fail "the installed texts"

# Explorer's context menu of folders: "Mit Blattwart prüfen" opens the window on the folder.
context_menu='HKLM\Software\Classes\Directory\shell\Blattwart'
run reg query "$context_menu"
grep -q 'Mit Blattwart pr' "$work/out.txt" || fail "no folder context menu entry: $(cat "$work/out.txt")"
run reg query "$context_menu\\command"
grep -q 'Blattwart\\blattwart.exe" "%1"' "$work/out.txt" || fail "the context menu's command: $(cat "$work/out.txt")"

program_files='C:\Program Files\Blattwart'
# The entry names the install folder, and the folder is on the system's PATH.
entry "$product_code"
[ "$(value InstallLocation)" = "$program_files\\" ] || fail "the entry's InstallLocation is '$(value InstallLocation)'"
on_path() { # status 0 when the system's PATH holds the install folder
    run reg query 'HKLM\System\CurrentControlSet\Control\Session Manager\Environment' /v PATH >/dev/null
    grep -qiF "$program_files" "$work/out.txt"
}
on_path || fail "the install folder is not on the system's PATH: $(cat "$work/out.txt")"

# The same version, rebuilt (another product code), replaces it: one entry, not two. The
# programs are run from it below: a Windows Installer cannot replace a file in use.
sh "$source_dir/packaging/windows/make-msi.sh" "$zipped" "$version" "$icon" \
    "$work/blattwart-rebuilt.msi"
rebuilt_code=$(msiinfo export "$work/blattwart-rebuilt.msi" Property | sed -n 's/^ProductCode\t//p' | tr -d '\r')
msiexec /i "$(winpath "$work/blattwart-rebuilt.msi")" /qn
entry "$product_code" && fail "the rebuilt package of $version installed beside the first"
entry "$rebuilt_code" || fail "no uninstall entry for the rebuilt package"
on_path || fail "the install folder is not on the system's PATH after the reinstall"

printf '%s\\blattwart-check.exe --version\n' "$program_files"
run "$program_files\\blattwart-check.exe" --version
[ "$status" -eq 0 ] || fail "exit status $status"
grep -qx "blattwart-check $package_version" "$work/out.txt" || fail "not the version $package_version"
printf '%s\\blattwart.exe (offscreen)\n' "$program_files"
starts_window "$program_files" || exit 1

msiexec /x "$(winpath "$work/blattwart-rebuilt.msi")" /qn
entry "$rebuilt_code" && fail "the uninstall left the entry"
on_path && fail "the uninstall left the install folder on the system's PATH"
[ ! -e "$installed" ] || fail "the uninstall left $(cd "$installed" && find . | tr '\n' ' ')"
[ -z "$(find_shortcut)" ] || fail "the uninstall left the shortcut $(find_shortcut)"
run reg query 'HKLM\Software\Morvanske' >/dev/null
[ "$status" -ne 0 ] || fail "the uninstall left HKLM\\Software\\Morvanske: $(cat "$work/out.txt")"
run reg query "$context_menu" >/dev/null
[ "$status" -ne 0 ] || fail "the uninstall left the folder context menu"

# An administrator may leave the PATH entry out.
msiexec /i "$(winpath "$msi")" /qn ADDLOCAL=Blattwart
[ -f "$installed/blattwart-check.exe" ] || fail "without Suchpfad, blattwart-check.exe is not installed"
on_path && fail "without the feature Suchpfad the install folder is on the system's PATH"
msiexec /x "$(winpath "$msi")" /qn
entry "$product_code" && fail "the uninstall left the entry"
echo "passed"
