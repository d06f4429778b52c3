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

# What wixl 0.101 cannot write, added to its tables with msibuild:
msi="$work/package.msi"
sql() { msibuild "$msi" -q "$1" || { echo "make-msi.sh: msibuild: $1" >&2; exit 1; }; }
# - A package of the same version, rebuilt, replaces the one installed as a newer one does (one
#   entry under "Programs and Features", never two): the upgrade's highest version is this one,
#   inclusive (512), migrating the features chosen before (1).
upgrade_code=$(msiinfo export "$msi" Upgrade | awk -F '\t' '{ sub(/\r$/, "") } $7 == "WIX_UPGRADE_DETECTED" { print $1 }')
[ -n "$upgrade_code" ] || { echo "make-msi.sh: no upgrade row in the package" >&2; exit 1; }
sql "DELETE FROM \`Upgrade\` WHERE \`ActionProperty\` = 'WIX_UPGRADE_DETECTED'"
sql "INSERT INTO \`Upgrade\` (\`UpgradeCode\`, \`VersionMax\`, \`Attributes\`, \`ActionProperty\`)
     VALUES ('$upgrade_code', '$version', 513, 'WIX_UPGRADE_DETECTED')"
# - The program folder at the end of the system's PATH (*), put there at installing (=) and taken
#   off at uninstalling (-), with the component SystemPath, that is with the feature Suchpfad.
sql "CREATE TABLE \`Environment\` (\`Environment\` CHAR(72) NOT NULL, \`Name\` CHAR(255) NOT NULL LOCALIZABLE,
     \`Value\` CHAR(255) LOCALIZABLE, \`Component_\` CHAR(72) NOT NULL PRIMARY KEY \`Environment\`)"
sql "INSERT INTO \`Environment\` (\`Environment\`, \`Name\`, \`Value\`, \`Component_\`)
     VALUES ('SystemPath', '=-*PATH', '[~];[INSTALLDIR]', 'SystemPath')"
sql "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('RemoveEnvironmentStrings', 3300)"
sql "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('WriteEnvironmentStrings', 5200)"
# - The uninstall entry names the install folder: ARPINSTALLLOCATION set from INSTALLDIR once the
#   folders are resolved (a type 51 action, right after CostFinalize).
sql "INSERT INTO \`CustomAction\` (\`Action\`, \`Type\`, \`Source\`, \`Target\`)
     VALUES ('SetInstallLocation', 51, 'ARPINSTALLLOCATION', '[INSTALLDIR]')"
sql "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Sequence\`) VALUES ('SetInstallLocation', 1001)"
mv "$msi" "$output"
