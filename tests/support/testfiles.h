#pragma once

#include <QByteArray>
#include <QString>

namespace blattwart::test {

// The first line of a drawing with modelName starting at character 725, padded with blanks to
// lineLength characters and ended by a CR; then a second line that must never be read.
QByteArray drawingBytes(const QByteArray &modelName, int lineLength = 800);

// Writes bytes to path (creating or replacing the file); fails the current test on error.
void writeFile(const QString &path, const QByteArray &bytes);

#ifndef Q_OS_WIN
// While it lives, a process that runs as root acts as the unprivileged user and group nobody
// (its effective ids only, so that it can change back), for permissions to apply to it; any
// other process stays as it is and has them applied anyway.
class ActingUnprivileged final {
public:
    ActingUnprivileged();
    ~ActingUnprivileged();
    ActingUnprivileged(const ActingUnprivileged &) = delete;
    ActingUnprivileged &operator=(const ActingUnprivileged &) = delete;

    bool ok() const { return m_ok; } // false: root could not become nobody

private:
    bool m_wasRoot = false;
    bool m_ok = true;
};
#endif

} // namespace blattwart::test
