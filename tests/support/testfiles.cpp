#include "testfiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace blattwart::test {

QByteArray drawingBytes(const QByteArray &modelName, int lineLength)
{
    QByteArray line(724, 'x');
    line += modelName;
    if (line.size() < lineLength)
        line += QByteArray(lineLength - line.size(), ' ');
    return line + "\r\nSECOND LINE\r\n";
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace blattwart::test
