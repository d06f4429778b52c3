// SPDX-License-Identifier: MIT
#include "drawingfolder.h"

#include <tests/support/testfiles.h>
#include "testdrawings.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#else
#include <memory>
#endif

namespace blattwart::test {

#ifdef Q_OS_WIN
namespace {
// Puts real files, folders, pipes and links on disk for a list of entries, so that tests can run
// against them. createEntries takes the entries in order and joins folder and name for each path;
// entryNames gives the same names back for comparison with a file list. On Windows the locks kept
// here outlive the call that made them.
std::vector<std::unique_ptr<LockedFile>> heldDrawings;
} // namespace
#endif

void createEntries(const QString &folder, const std::vector<Entry> &entries)
{
#ifdef Q_OS_WIN
    // Lets go of the previous call's drawings first, since a path still locked from then could not
    // be written again.
    heldDrawings.clear();
#endif
    for (const Entry &entry : entries) {
        const QString path = folder + QLatin1Char('/') + entry.Name;
        switch (entry.Kind) {
        case EntryKind::Drawing:
            writeDrawing(path, entry.ModelName);
            break;
        case EntryKind::Missing:
            break;
        case EntryKind::Folder:
            // A failed ASSERT leaves only this function: later entries are not created, yet the
            // caller runs on.
            ASSERT_TRUE(QDir().mkpath(path)) << path.toStdString();
            break;
        case EntryKind::Fifo:
#ifdef Q_OS_UNIX
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0) << path.toStdString();
#else
            writeDrawing(path, entry.Name.toUtf8());
            heldDrawings.push_back(std::make_unique<LockedFile>(path));
            ASSERT_TRUE(heldDrawings.back()->isLocked()) << path.toStdString();
#endif
            break;
        case EntryKind::DanglingLink:
#ifdef Q_OS_UNIX
            ASSERT_EQ(::symlink("/nonexistent/archiv/teil.drw", QFile::encodeName(path).constData()), 0)
                << path.toStdString();
#else
            ADD_FAILURE() << "no symbolic links in the Windows tests: " << path.toStdString();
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
