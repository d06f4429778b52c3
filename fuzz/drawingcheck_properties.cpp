// SPDX-License-Identifier: MIT
#include "support.h"
#include "properties.h"

#include <engine/basename.h>
#include <engine/drawingcheck.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace blattwart::fuzz {

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes the code page leaves undefined keep their value.
// Written out here on its own rather than taken from the engine, so that a slip in either shows.
constexpr char16_t HighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One byte gives one character, so positions in the drawing and in the text stay comparable: 0x80
// takes entry 0 and becomes U+20AC, while 0x41 and 0xE4 lie outside the table and keep their
// value.
QChar decoded(uint8_t byte)
{
    return QChar(byte >= 0x80 && byte < 0xA0 ? HighControls[byte - 0x80] : char16_t(byte));
}

// The candidate the check must find, worked out from the bytes alone: from character 725 of
// the first line (which ends before the first CR), at most length + 1 characters, upper-cased
// one by one, cut at the first NUL, without the removed characters.
QString expectedCandidate(const uint8_t *drawing, size_t size, qsizetype length)
{
    // Without a CR, std::find returns the end, so the whole drawing counts as the first line; an
    // LF does not end it.
    const size_t lineEnd = std::find(drawing, drawing + size, uint8_t(13)) - drawing;
    QString candidate;
    // Indexes count from 0, hence the minus 1. A first line that ends before this position never
    // enters the loop and gives an empty candidate.
    for (size_t i = ModelNameOffset - 1; i < lineEnd; ++i) {
        // The distance counts bytes read, not characters kept, so removed characters use up the
        // allowance too: with length 3 the distances 0 to 3 pass, four bytes in all.
        if (drawing[i] == 0 || qsizetype(i) - (ModelNameOffset - 1) > length)
            break;
        const QChar c = decoded(drawing[i]).toUpper();
        if (!isFilteredOut(c))
            candidate.append(c);
    }
    return candidate;
}

// POSIX dup returns the lowest unused descriptor number, and closing it frees that number again. A
// file left open between two calls occupies it, so the second call gives a different number.
int lowestFreeDescriptor()
{
#ifdef Q_OS_UNIX
    const int fd = ::dup(0);
    if (fd >= 0)
        ::close(fd);
    return fd;
#else
    return 0;
#endif
}

QString failure(const QString &property, const QString &nameSource, const CheckResult &result)
{
    // Indexed by the verdict's numeric value, so the order here must follow the enumerators of
    // CheckVerdict.
    static constexpr const char *Verdicts[] = {"Skipped", "Match", "Mismatch", "Unreadable"};
    return property + u": CheckDrawing(name source " + escaped(nameSource) + u") gave " +
           QLatin1String(Verdicts[int(result.Verdict)]) + u", BaseName " +
           escaped(result.BaseName) + u", Candidate " + escaped(result.Candidate);
}

} // namespace

QString checkDrawing(const QString &folder, const uint8_t *data, size_t size)
{
    // An input too short to hold a header byte falls back to a default: an empty one means POSIX
    // style, no name source and an empty drawing.
    const uint8_t flags = size > 0 ? data[0] : 0;
    const PathStyle style = (flags & 1) ? PathStyle::Windows : PathStyle::Posix;
    // The name cannot run past the input: a length byte of 200 in an input of 10 bytes gives 8.
    // Testing size first keeps size - 2 from wrapping around.
    const size_t nameLength = size > 1 ? std::min<size_t>(data[1], size - 2) : 0;
    QString nameSource;
    for (size_t i = 0; i < nameLength; ++i)
        nameSource.append(decoded(data[2 + i]));
    // Limited to size because a one-byte input has no length byte: skip is then 1, not 2, and the
    // drawing is empty.
    const size_t skip = std::min<size_t>(size, 2 + nameLength);
    const QByteArray drawing(reinterpret_cast<const char *>(data) + skip, qsizetype(size - skip));

    const QString path = folder + u"/fuzz.drw";
    {
        // The enclosing block destroys this QFile before the check, which flushes the bytes to
        // disk and gives back its descriptor before the descriptors are compared.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(drawing) != drawing.size())
            return u"cannot write the drawing " + path;
    }
    // Read after the write is finished, as the reference for the time stamp comparison at the end.
    const QDateTime modified = QFileInfo(path).lastModified();

    // Nothing but CheckDrawing stands between the two readings, so a difference points to a file
    // it left open.
    const int freeBefore = lowestFreeDescriptor();
    const CheckResult result = CheckDrawing(path, nameSource, style);
    if (lowestFreeDescriptor() != freeBefore)
        return failure(QStringLiteral("leaves a file open"), nameSource, result);

    // The file was written just above, so even an empty or very short drawing has to end in Match
    // or Mismatch.
    if (result.Verdict != CheckVerdict::Match && result.Verdict != CheckVerdict::Mismatch)
        return failure(QStringLiteral("no verdict for a readable drawing"), nameSource, result);
    // Zerlege is the engine's own function, so this compares CheckDrawing with it and does not
    // test the splitting itself. Upper-casing each QChar in place keeps the length, on which the
    // candidate's limit depends.
    QString baseName = Zerlege(nameSource, style);
    for (QChar &c : baseName)
        c = c.toUpper();
    if (result.BaseName != baseName)
        return failure(QStringLiteral("BaseName is not the upper-cased base name ") +
                           escaped(baseName),
                       nameSource, result);
    // The simple rules come before the exact comparison, so that a failure names the plainest rule
    // broken.
    if (result.Candidate.size() > baseName.size() + 1)
        return failure(QStringLiteral("Candidate longer than the base name and one"), nameSource,
                       result);
    for (const QChar c : result.Candidate) {
        if (isFilteredOut(c) || c.isNull())
            return failure(QStringLiteral("Candidate holds a removed character or a NUL"),
                           nameSource, result);
    }
    // Takes the same bytes that went to disk and the base name's length, which sets how far the
    // candidate may reach.
    const QString expected = expectedCandidate(
        reinterpret_cast<const uint8_t *>(drawing.constData()), size_t(drawing.size()),
        baseName.size());
    if (result.Candidate != expected)
        return failure(QStringLiteral("Candidate differs from the drawing's ") + escaped(expected),
                       nameSource, result);
    // Checked in both directions: equal texts must give Match, and different ones must not.
    if ((result.Verdict == CheckVerdict::Match) != (result.Candidate == result.BaseName))
        return failure(QStringLiteral("verdict does not follow the comparison"), nameSource,
                       result);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.readAll() != drawing)
        return failure(QStringLiteral("the drawing changed"), nameSource, result);
    if (QFileInfo(path).lastModified() != modified)
        return failure(QStringLiteral("the drawing's time stamp changed"), nameSource, result);
    return {};
}

} // namespace blattwart::fuzz
