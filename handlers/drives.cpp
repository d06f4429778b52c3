// SPDX-License-Identifier: MIT
#include "drives.h"

namespace blattwart {

namespace {

// Whether mountPath is a prefix of text that ends at a separator or at the text's end.
bool holds(const QString &mountPath, const QString &text, QChar sep)
{
    // Every text starts with an empty prefix, so an empty mount path has to be ruled out first.
    if (mountPath.isEmpty() || !text.startsWith(mountPath))
        return false;
    // "/" ends with the separator and so holds every absolute path. "/media/usb" does not hold
    // "/media/usbstick", where the character after the prefix is "s".
    return mountPath.endsWith(sep) || text.size() == mountPath.size()
        || text.at(mountPath.size()) == sep;
}

// Looks at the first character alone, so "c:" matches "C:\Work" whatever follows.
bool sameLetter(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && a.at(0).toUpper() == b.at(0).toUpper();
}

// Windows names shares without regard to letter case; an empty share is no share.
bool sameShare(const QString &a, const QString &b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Cuts the text at the second separator after the lead: in "\\srv\plans\a" the server ends at
// index 5 and the share at 11, which gives "\\srv\plans".
QString shareRoot(const QString &text, PathStyle style)
{
    const QLatin1String lead("\\\\");
    if (style != PathStyle::Windows || !text.startsWith(lead))
        return {};
    const QChar sep = separator(style);
    const qsizetype serverEnd = text.indexOf(sep, lead.size());
    if (serverEnd < 0)
        return {};
    const QStringView server = QStringView(text).sliced(lead.size(), serverEnd - lead.size());
    // "\\?\" and "\\.\" open the system's own name spaces, not a server.
    if (server.isEmpty() || server == u"?" || server == u".")
        return {};
    qsizetype shareEnd = text.indexOf(sep, serverEnd + 1);
    if (shareEnd < 0)
        shareEnd = text.size();
    // An empty share name, as in "\\srv\", names no share.
    if (shareEnd == serverEnd + 1)
        return {};
    return text.left(shareEnd);
}

// Taking one letter drops any label after the colon. The share gets a closing separator here,
// which driveRootFolder leaves off.
QString rootProbe(const QString &driveValue, PathStyle style)
{
    if (style == PathStyle::Posix)
        return driveValue;
    const QString share = shareRoot(driveValue, style);
    if (!share.isEmpty())
        return share + separator(style);
    return driveValue.left(1) + QLatin1String(":\\");
}

QString driveTextOfFolder(const QString &folderPath, PathStyle style)
{
    if (style == PathStyle::Posix)
        return folderPath;
    const QString share = shareRoot(folderPath, style);
    return share.isEmpty() ? folderPath.left(3) : share;
}

qsizetype findDrive(const QStringList &driveValues, const QString &text, PathStyle style)
{
    const QString textShare = shareRoot(text, style);
    qsizetype found = -1;
    // Windows returns the first match; POSIX has to go through the whole list, because a longer
    // mount path may come later.
    for (qsizetype i = 0; i < driveValues.size(); ++i) {
        const QString &drive = driveValues.at(i);
        if (style == PathStyle::Windows) {
            const QString driveShare = shareRoot(drive, style);
            // A share is found only by a text on it, a drive letter only by a text without one.
            if (textShare.isEmpty() && driveShare.isEmpty() ? sameLetter(drive, text)
                                                           : sameShare(textShare, driveShare))
                return i;
        } else if (holds(drive, text, separator(style))
                   && (found < 0 || drive.size() > driveValues.at(found).size())) {
            // For "/media/usb/x", "/" is found first and "/media/usb" then replaces it. Of two
            // equal mount paths the first stays.
            found = i;
        }
    }
    return found;
}

bool folderIsOnDrive(const QStringList &driveValues, const QString &folderPath,
                     const QString &driveValue, PathStyle style)
{
    if (style == PathStyle::Windows) {
        const QString folderShare = shareRoot(folderPath, style);
        const QString driveShare = shareRoot(driveValue, style);
        if (folderShare.isEmpty() && driveShare.isEmpty())
            return sameLetter(folderPath, driveValue);
        // Also reached when only one side is a share; sameShare is then false, so a letter and a
        // share never match.
        return sameShare(folderShare, driveShare);
    }
    // Asking whether the mount path is a prefix would not do: "/media/usb/x" begins with "/" but
    // belongs to "/media/usb". With no holder the answer is false.
    const qsizetype holder = findDrive(driveValues, folderPath, style);
    return holder >= 0 && driveValues.at(holder) == driveValue;
}

QString driveRootFolder(const QString &driveValue, PathStyle style)
{
    if (style == PathStyle::Posix)
        return driveValue;
    const QString share = shareRoot(driveValue, style);
    if (!share.isEmpty())
        return share;
    return driveValue.left(1).toUpper() + QLatin1String(":\\");
}

} // namespace blattwart
