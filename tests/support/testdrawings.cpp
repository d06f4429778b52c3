// SPDX-License-Identifier: MIT
#include "testdrawings.h"

#include "testfiles.h"

namespace blattwart::test {

// Builds a drawing's bytes in memory, which writeDrawing() hands on to writeFile().
QByteArray drawingBytes(const QByteArray &modelName, const DrawingLayout &layout)
{
    QByteArray line(724, 'x');
    line += modelName;
    // The name TEIL makes 728 characters, so 72 blanks follow; longer lines are never cut.
    if (line.size() < layout.lineLength)
        line += QByteArray(layout.lineLength - line.size(), ' ');
    return line + layout.lineEnd + layout.nextLines;
}

void writeDrawing(const QString &path, const QByteArray &modelName, const DrawingLayout &layout)
{
    writeFile(path, drawingBytes(modelName, layout));
}

} // namespace blattwart::test
