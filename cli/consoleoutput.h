// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <cstdio>
#include <memory>

namespace blattwart::cli {

// Text for a Windows console (consoleoutput_win.cpp). The program's output is UTF-8; a console
// shows bytes in its code page (850 on a German Windows, where "Größe" would read "Gr├Â├ƒe"),
// so what goes to a console goes through its wide-character interface instead and shows right
// in every code page. Output into a file or a pipe stays UTF-8, the same bytes as on Linux.
class ConsoleOutput final
{
public:
    // The console that file writes to, or null when it writes elsewhere (a file, a pipe, NUL).
    static std::unique_ptr<ConsoleOutput> of(std::FILE *file);
    ~ConsoleOutput() = default;
    Q_DISABLE_COPY_MOVE(ConsoleOutput)

    // Writes UTF-8 bytes as the characters they are; a character cut between two writes comes
    // out whole with the second. Returns the system's error text when the console refused
    // them, else an empty text.
    QString write(QByteArrayView utf8);

private:
    explicit ConsoleOutput(void *handle);

    void *m_handle;
    QStringDecoder m_decoder{QStringDecoder::Utf8};
};

} // namespace blattwart::cli
