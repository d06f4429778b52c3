// SPDX-License-Identifier: MIT
#include "drawingcheck.h"
#include "basename.h"
#include "drawingfile.h"
#include "filenames.h"
#include "firstline.h"
#include "text.h"

namespace blattwart {

QString EntryPath(const QString &sFolder, const QString &sFileName, PathStyle style)
{
    // The root is the one folder that already ends in its separator. Windows tells it by its
    // length alone ("C:\").
    const bool root = style == PathStyle::Windows ? sFolder.size() == 3
                                                  : sFolder == QLatin1String("/");
    if (root)
        return sFolder + sFileName;
    return sFolder + separator(style) + sFileName;
}

QString ModelNameFilter(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 10: // LF
        case 13: // CR
        case u' ':
        case u'!':
        case u'<':
        case u'=':
        case u'>':
        case u'?':
        case u'@':
            break;
        default:
            kept.append(c);
        }
    }
    return kept;
}

namespace {

// The check of a drawing opened already; it is closed by its owner, whatever the outcome.
CheckResult checkOpened(detail::DrawingFile &drawing, const QString &sNameSource, PathStyle style)
{
    CheckResult result;
    if (drawing.state() == detail::DrawingFile::State::Missing) {
        result.Reason = drawing.reason();
        return result; // Skipped
    }

    result.BaseName = upperCased(Zerlege(shownName(sNameSource), style));
    const qsizetype baseLength = result.BaseName.size();
    if (drawing.state() == detail::DrawingFile::State::Unreadable
        || drawing.state() == detail::DrawingFile::State::Exhausted) {
        result.Verdict = CheckVerdict::Unreadable;
        result.OutOfResources = drawing.state() == detail::DrawingFile::State::Exhausted;
        result.Reason = drawing.reason();
        return result;
    }

    // Characters 725 to 725 + L: one more than the base name has.
    const std::optional<QString> line = detail::ReadFirstLine(drawing, ModelNameOffset + baseLength);
    if (!line) {
        result.Verdict = CheckVerdict::Unreadable;
        result.Reason = drawing.reason();
        return result;
    }
    QString raw = upperCased(line->mid(ModelNameOffset - 1, baseLength + 1));
    const qsizetype nul = raw.indexOf(QChar(u'\0'));
    if (nul >= 0)
        raw.truncate(nul);
    result.Candidate = ModelNameFilter(raw);
    result.Verdict = result.Candidate == result.BaseName ? CheckVerdict::Match : CheckVerdict::Mismatch;
    return result;
}

} // namespace

CheckResult CheckDrawing(const QString &sPath, const QString &sNameSource, PathStyle style)
{
    // The existence probe and the open share one path conversion; a drawing of any depth opens.
    detail::DrawingFile drawing(sPath);
    return checkOpened(drawing, sNameSource, style);
}

} // namespace blattwart
