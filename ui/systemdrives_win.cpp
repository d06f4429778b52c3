// SPDX-License-Identifier: MIT
// The drives of a Windows system: its drive letters, as "c:", and the network drives mapped to a
// letter with their share as the label ("z: [\\server\share]"), also those whose connection is
// remembered but not made now.

#include "drivelist.h"

#include <QMap>

#include <windows.h>
#include <winnetwk.h>

#include <memory>

namespace blattwart {

namespace {

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// The share that a network drive is mapped to; empty for a local drive. Asks the network
// providers' own tables only, never the server (nor the drive, as its type or its root would):
// a mapped drive whose server is away answers without waiting for it.
QString mappedShare(QChar letter)
{
    const wchar_t local[] = {wchar_t(letter.unicode()), L':', 0};
    wchar_t remote[MAX_PATH + 1] = {};
    DWORD size = MAX_PATH + 1;
    const DWORD result = WNetGetConnectionW(local, remote, &size);
    if (result != NO_ERROR && result != ERROR_CONNECTION_UNAVAIL)
        return {};
    return fromWide(remote);
}

// The mapped drives that Windows remembers from one logon to the next, by letter; a remembered
// drive that could not be connected at logon has no drive letter among the logical drives.
QMap<QChar, QString> rememberedDrives()
{
    QMap<QChar, QString> drives;
    HANDLE enumeration = nullptr;
    if (WNetOpenEnumW(RESOURCE_REMEMBERED, RESOURCETYPE_DISK, 0, nullptr, &enumeration) != NO_ERROR)
        return drives;
    constexpr DWORD BufferSize = 16 * 1024;
    const auto buffer = std::make_unique<char[]>(BufferSize);
    for (;;) {
        DWORD count = DWORD(-1);
        DWORD size = BufferSize;
        if (WNetEnumResourceW(enumeration, &count, buffer.get(), &size) != NO_ERROR)
            break;
        const auto *resources = reinterpret_cast<const NETRESOURCEW *>(buffer.get());
        for (DWORD i = 0; i < count; ++i) {
            const QString local = fromWide(resources[i].lpLocalName);
            if (local.size() == 2 && local.at(1) == QLatin1Char(':') && local.at(0).isLetter())
                drives.insert(local.at(0).toLower(), fromWide(resources[i].lpRemoteName));
        }
    }
    WNetCloseEnum(enumeration);
    return drives;
}

} // namespace

QList<Drive> systemDrives()
{
    QMap<QChar, QString> shares = rememberedDrives();
    const DWORD letters = GetLogicalDrives();
    for (int i = 0; i < 26; ++i) {
        if (letters & (1u << i)) {
            const QChar letter(u'a' + i);
            const QString share = mappedShare(letter);
            if (!share.isEmpty() || !shares.contains(letter))
                shares.insert(letter, share);
        }
    }
    QList<Drive> drives;
    for (auto it = shares.cbegin(); it != shares.cend(); ++it)
        drives.append({QString(it.key()) + QLatin1Char(':'), it.value(), true});
    return drives;
}

QList<Drive> systemDrivesUnasked()
{
    return systemDrives(); // the drive letters ask no drive
}

} // namespace blattwart
