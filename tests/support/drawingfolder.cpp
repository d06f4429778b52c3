#include "drawingfolder.h"

#include <tests/support/testfiles.h>

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace blattwart::test {

void createEntries(const QString &folder, const std::vector<Entry> &entries)
{
    for (const Entry &entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry.Name;
        switch (entry.Kind) {
        case EntryKind::Drawing:
            writeFile(path, drawingBytes(entry.ModelName));
            break;
        case EntryKind::Missing:
            break;
        case EntryKind::Folder:
            ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
            break;
        case EntryKind::Fifo:
#ifdef Q_OS_UNIX
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
#else
            GTEST_SKIP() << "named pipes need a POSIX file system";
#endif
            break;
        }
    }
}

QStringList entryNames(const std::vector<Entry> &entries)
{
    QStringList names;
    for (const Entry &entry : entries)
        names.append(entry.Name);
    return names;
}

} // namespace blattwart::test
