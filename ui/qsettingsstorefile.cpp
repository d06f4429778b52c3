// SPDX-License-Identifier: MIT
#include "qsettingsstorefile.h"

namespace blattwart::detail {

QString refusedText(const QString &reason)
{
    return QStringLiteral("kein Zugriff (") + reason + QLatin1Char(')');
}

QString inPlaceText(RegularFileRead::Kind kind)
{
    switch (kind) {
    case RegularFileRead::Kind::Folder:
        return QStringLiteral("ein Ordner, keine Datei");
    case RegularFileRead::Kind::Fifo:
        return QStringLiteral("eine benannte Pipe (FIFO), keine Datei");
    case RegularFileRead::Kind::Device:
        return QStringLiteral("ein Gerät, keine Datei");
    case RegularFileRead::Kind::Socket:
        return QStringLiteral("ein Socket, keine Datei");
    case RegularFileRead::Kind::Other:
        break;
    }
    return QStringLiteral("keine gewöhnliche Datei");
}

// Worded by what the link leads to: a link to a folder reads "eine Verknüpfung auf einen Ordner",
// the folder itself in inPlaceText "ein Ordner, keine Datei". A kind added to one switch belongs
// in the other too, or it falls through to the general text at the end.
QString linkedToText(RegularFileRead::Kind kind)
{
    switch (kind) {
    case RegularFileRead::Kind::Folder:
        return QStringLiteral("eine Verknüpfung auf einen Ordner");
    case RegularFileRead::Kind::Fifo:
        return QStringLiteral("eine Verknüpfung auf eine benannte Pipe (FIFO)");
    case RegularFileRead::Kind::Device:
        return QStringLiteral("eine Verknüpfung auf ein Gerät");
    case RegularFileRead::Kind::Socket:
        return QStringLiteral("eine Verknüpfung auf einen Socket");
    case RegularFileRead::Kind::Other:
        break;
    }
    return QStringLiteral("eine Verknüpfung auf keine gewöhnliche Datei");
}

// The look comes first, so that a missing file returns with present false and no problem, which
// the store's write takes as an empty file to start from. Every later return has present set, and
// then either the bytes, possibly none, or a problem with bytes left empty.
SettingsFileContents readSettingsFile(const QString &path)
{
    SettingsFileContents contents;
    const SettingsFileState state = inspectSettingsFile(path);
    if (state.kind == SettingsFileState::Kind::Missing)
        return contents;
    contents.present = true;
    // Passed on as it is, because the look can tell a link from the thing it leads to; after the
    // opening below only the kind of what was opened is known.
    if (state.kind == SettingsFileState::Kind::Other) {
        contents.problem = state.problem;
        return contents;
    }
    // Should a FIFO or device have taken the file's place since the look, it is opened without
    // blocking and never read.
    RegularFileRead read = readRegularFile(path, MaxSettingsFileSize);
    // Each outcome fills either bytes or problem. The size from the look is not used here; the
    // limit given to readRegularFile decides.
    switch (read.outcome) {
    case RegularFileRead::Outcome::Read:
        contents.bytes = std::move(read.bytes);
        break;
    case RegularFileRead::Outcome::Refused:
        contents.problem = refusedText(read.reason);
        break;
    case RegularFileRead::Outcome::NotAFile:
        contents.problem = inPlaceText(read.kind);
        break;
    case RegularFileRead::Outcome::TooLarge:
        contents.problem = tooLargeText();
        break;
    case RegularFileRead::Outcome::Unreadable:
        contents.problem = QStringLiteral("nicht lesbar (") + read.reason + QLatin1Char(')');
        break;
    }
    return contents;
}

} // namespace blattwart::detail
