// SPDX-License-Identifier: MIT
#include "listencoding.h"

#include <engine/filenames.h>
#include <engine/pathprobe.h>
#include <engine/systemerror.h>

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace blattwart::cli {

namespace {

// The longest path the wide calls take, in UTF-16 code units (\\?\ form).
constexpr qsizetype longestPath = 32767;

// Two calls: the first, without a buffer, gives the length, the second fills the text. As the size
// is passed, no NUL is counted. Empty input gives length 0 and so an empty text.
QString fromCodePage(UINT codePage, QByteArrayView bytes)
{
    const int size = int(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(codePage, 0, bytes.data(), size, reinterpret_cast<wchar_t *>(text.data()), length);
    return text;
}

// A folder counts as well as a file.
bool names(const QString &path) { return probePath(path).kind != PathKind::Missing; }

} // namespace

QString nameFromListLine(QByteArrayView line, QString &path)
{
    path = nameFromBytes(line);
    if (holdsKeptBytes(path)) {
        const QString ansi = fromCodePage(CP_ACP, line);
        const QString oem = fromCodePage(CP_OEMCP, line);
        // The OEM reading is taken only when it names something and the ANSI one does not. Where
        // both do, ANSI wins; where neither does, path keeps the ANSI reading for the error
        // record.
        if (!names(ansi) && names(oem)) {
            path = oem;
        } else {
            path = ansi;
            if (!names(ansi))
                return QStringLiteral("No such file or directory, read in code page %1 or %2").arg(GetACP()).arg(GetOEMCP());
        }
    }
    // Counted in UTF-16 units after decoding, since the byte limit is wider: 40,000 ASCII bytes
    // pass longestListLine() but are too long here.
    if (path.size() > longestPath)
        return tooLongText();
    return {};
}

// 98,301 bytes. Four-byte UTF-8 characters take two units, so three bytes per unit is the most.
qsizetype longestListLine() { return 3 * longestPath; }

QString tooLongText()
{
    return QStringLiteral("Longer than the longest path the system takes, %1 characters").arg(longestPath);
}

std::FILE *openPathList(const QString &name, QString &error)
{
    if (name == QLatin1String("-")) {
        // In text mode a Ctrl+Z byte would also end the input early.
        _setmode(_fileno(stdin), _O_BINARY); // the names' bytes, not the console's line ends
        return stdin;
    }
    std::FILE *file = _wfopen(reinterpret_cast<const wchar_t *>(name.utf16()), L"rb");
    if (!file)
        error = cLibraryErrorText(errno);
    return file;
}

} // namespace blattwart::cli
