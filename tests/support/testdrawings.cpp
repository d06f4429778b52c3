// SPDX-License-Identifier: MIT
#include "testdrawings.h"

#include "testfiles.h"

namespace blattwart::test {

// Hands the bytes laid out by drawingBytes to writeFile, whose checks report a failed write.
void writeDrawing(const QString &path, const QByteArray &modelName, const DrawingLayout &layout)
{
    writeFile(path, drawingBytes(modelName, layout));
}

} // namespace blattwart::test
