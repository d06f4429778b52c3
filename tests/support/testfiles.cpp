#include "testfiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <QDir>

#include <windows.h>
#endif

namespace blattwart::test {

QByteArray drawingBytes(const QByteArray &modelName, int lineLength)
{
    QByteArray line(724, 'x');
    line += modelName;
    if (line.size() < lineLength)
        line += QByteArray(lineLength - line.size(), ' ');
    return line + "\r\nSECOND LINE\r\n";
}

QString rootDrive()
{
#ifdef Q_OS_WIN
    return QDir::rootPath().left(2).toLower(); // "c:"
#else
    return QDir::rootPath();
#endif
}

QString nativeFolder(const QString &base, const QString &relative)
{
    return QDir::toNativeSeparators(base + QLatin1Char('/') + relative);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

#ifdef Q_OS_WIN
LockedFile::LockedFile(const QString &path)
    : m_handle(CreateFileW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                           GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr))
{
}

LockedFile::~LockedFile()
{
    if (isLocked())
        CloseHandle(m_handle);
}

bool LockedFile::isLocked() const { return m_handle != INVALID_HANDLE_VALUE; }
#endif

} // namespace blattwart::test
