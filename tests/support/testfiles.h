#pragma once

#include <QByteArray>
#include <QString>

namespace blattwart::test {

// The first line of a drawing with modelName starting at character 725, padded with blanks to
// lineLength characters and ended by a CR; then a second line that must never be read.
QByteArray drawingBytes(const QByteArray &modelName, int lineLength = 800);

// Writes bytes to path (creating or replacing the file); fails the current test on error.
void writeFile(const QString &path, const QByteArray &bytes);

} // namespace blattwart::test
