// SPDX-License-Identifier: MIT
#pragma once

// The one way the tests and the benchmarks make a drawing: the bytes of its first line with a
// model name at character 725, and the file that holds them.

#include <QByteArray>
#include <QString>

namespace blattwart::test {

// How the first line of a drawing is laid out around its model name, and what follows it.
struct DrawingLayout {
    // Blanks pad the first line to this many characters; 0 (or a shorter length) pads nothing.
    int lineLength = 800;
    // What ends the first line; empty: nothing does.
    QByteArray lineEnd = "\r\n";
    // The lines after the first, which a check never reads.
    QByteArray nextLines = "SECOND LINE\r\n";
};

// The first line and no more: the file ends right after the model name (and its padding).
inline const DrawingLayout EndsAfterTheFirstLine{0, {}, {}};

// A drawing whose first line holds modelName from character 725 (724 'x' stand before it).
// Inline, so that the benchmarks (bench/) make their drawings with it without the tests' library.
inline QByteArray drawingBytes(const QByteArray &modelName, const DrawingLayout &layout = {})
{
    QByteArray line(724, 'x');
    line += modelName;
    if (line.size() < layout.lineLength)
        line += QByteArray(layout.lineLength - line.size(), ' ');
    return line + layout.lineEnd + layout.nextLines;
}

// Writes such a drawing to path (creating or replacing the file); fails the current test on error.
void writeDrawing(const QString &path, const QByteArray &modelName, const DrawingLayout &layout = {});

} // namespace blattwart::test
