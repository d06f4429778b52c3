// SPDX-License-Identifier: MIT
#include "support.h"
#include "properties.h"

#include <engine/basename.h>

namespace blattwart::fuzz {

namespace {

// The base-name rule written out step by step, as plainly as it reads, to compare against.
QString plainBaseName(QString work, PathStyle style)
{
    if (style == PathStyle::Windows && work.size() >= 2 && work[1] == u':')
        work.remove(0, 2);
    const QChar sep = separator(style);
    for (qsizetype i = work.size() - 1; i >= 0; --i) {
        if (work[i] == u'.')
            work.truncate(i);
        else if (work[i] == sep && i != work.size() - 1)
            return work.mid(i + 1);
    }
    return work;
}

QString failure(QLatin1String property, const QString &path, const QString &result,
                const QString &expected = {})
{
    QString text = property + u": Zerlege(" + escaped(path) + u") = " + escaped(result);
    if (!expected.isNull())
        text += u", expected " + escaped(expected);
    return text;
}

// Relations between the results for related paths; each holds for every path it is applied to.
QString checkRelations(const QString &path, const QString &result, PathStyle style)
{
    const QChar sep = separator(style);
    const bool windows = style == PathStyle::Windows;
    // Whether the rule would drop a drive prefix from text (Windows only).
    const auto hasDrive = [windows](const QString &text) {
        return windows && text.size() >= 2 && text[1] == u':';
    };

    // Another extension changes nothing (given a non-empty path, which keeps the drive test
    // on the same characters).
    if (!path.isEmpty()) {
        const QString longer = path + u".drw";
        const QString other = Zerlege(longer, style);
        if (other != result)
            return failure(QLatin1String("an added extension changes the base name"), longer,
                           other, result);
    }

    // Whatever the folder, a file in it gives the file's base name.
    const QString inFolder = path + sep + u"part.drw";
    if (const QString other = Zerlege(inFolder, style); other != u"part")
        return failure(QLatin1String("the folder leaks into the base name"), inFolder, other,
                       QStringLiteral("part"));

    // A bare name and its path in a folder give the same base name, unless the name begins
    // with a dot: then the dot cut leaves the separator last and the scan goes on into the
    // folder, as for the folder path with a closing separator.
    if (!path.isEmpty() && !path.contains(sep) && !hasDrive(path)) {
        const QString folder = windows ? QStringLiteral("C:\\dir") : QStringLiteral("/home/k");
        const QString full = folder + sep + path;
        const QString expected =
            path.startsWith(u'.') ? Zerlege(folder + sep, style) : result;
        if (const QString other = Zerlege(full, style); other != expected)
            return failure(QLatin1String("the full path and the bare name disagree"), full,
                           other, expected);
    }

    // A drive prefix is dropped (Windows) and nothing more.
    if (windows && !hasDrive(path)) {
        const QString withDrive = u"C:" + path;
        if (const QString other = Zerlege(withDrive, style); other != result)
            return failure(QLatin1String("a drive prefix changes the base name"), withDrive,
                           other, result);
    }

    // A base name is its own base name (unless it looks like a drive prefix).
    if (!hasDrive(result)) {
        if (const QString again = Zerlege(result, style); again != result)
            return failure(QLatin1String("a base name is not its own base name"), result, again,
                           result);
    }
    return {};
}

} // namespace

QString checkBaseName(const uint8_t *data, size_t size)
{
    const uint8_t flags = size > 0 ? data[0] : 0;
    const PathStyle style = (flags & 1) ? PathStyle::Windows : PathStyle::Posix;
    const QString path = size > 0 ? textFromBytes(data + 1, size - 1, flags & 2) : QString();
    const QChar sep = separator(style);

    const QString result = Zerlege(path, style);

    if (result.size() > path.size())
        return failure(QLatin1String("longer than the path"), path, result);
    if (result.contains(u'.'))
        return failure(QLatin1String("holds a dot"), path, result);
    if (const qsizetype at = result.indexOf(sep); at >= 0 && at != result.size() - 1)
        return failure(QLatin1String("holds a separator before its last character"), path,
                       result);
    if (!path.contains(result))
        return failure(QLatin1String("not a piece of the path"), path, result);
    if (const QString expected = plainBaseName(path, style); result != expected)
        return failure(QLatin1String("differs from the rule"), path, result, expected);
    return checkRelations(path, result, style);
}

} // namespace blattwart::fuzz
