#include "drives.h"

namespace blattwart {

namespace {

// Whether mountPath is a prefix of text that ends at a separator or at the text's end.
bool holds(const QString &mountPath, const QString &text, QChar sep)
{
    if (mountPath.isEmpty() || !text.startsWith(mountPath))
        return false;
    return mountPath.endsWith(sep) || text.size() == mountPath.size()
        || text.at(mountPath.size()) == sep;
}

bool sameLetter(const QString &a, const QString &b)
{
    return !a.isEmpty() && !b.isEmpty() && a.at(0).toUpper() == b.at(0).toUpper();
}

} // namespace

QString rootProbe(const QString &driveValue, PathStyle style)
{
    if (style == PathStyle::Posix)
        return driveValue;
    return driveValue.left(1) + QLatin1String(":\\");
}

QString driveTextOfFolder(const QString &folderPath, PathStyle style)
{
    return style == PathStyle::Windows ? folderPath.left(3) : folderPath;
}

qsizetype findDrive(const QStringList &driveValues, const QString &text, PathStyle style)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < driveValues.size(); ++i) {
        const QString &drive = driveValues.at(i);
        if (style == PathStyle::Windows) {
            if (sameLetter(drive, text))
                return i;
        } else if (holds(drive, text, separator(style))
                   && (found < 0 || drive.size() > driveValues.at(found).size())) {
            found = i;
        }
    }
    return found;
}

bool folderIsOnDrive(const QStringList &driveValues, const QString &folderPath,
                     const QString &driveValue, PathStyle style)
{
    if (style == PathStyle::Windows)
        return sameLetter(folderPath, driveValue);
    const qsizetype holder = findDrive(driveValues, folderPath, style);
    return holder >= 0 && driveValues.at(holder) == driveValue;
}

QString driveRootFolder(const QString &driveValue, PathStyle style)
{
    if (style == PathStyle::Posix)
        return driveValue;
    return driveValue.left(1).toUpper() + QLatin1String(":\\");
}

} // namespace blattwart
