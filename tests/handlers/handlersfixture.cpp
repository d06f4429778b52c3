// SPDX-License-Identifier: MIT
#include "handlersfixture.h"

#include <tests/support/testfiles.h>

#include <QDir>

namespace blattwart::test {

namespace {
// Sets up a temporary folder with in-memory controls showing it, fills disk and file list from the
// same entries, and captures the screen as one comparable value. A test typically shows a folder,
// takes a Screen, edits the fields it expects to change, runs a handler and compares.
QString makeFolder(const QTemporaryDir &temporary)
{
    const QString folder = nativeFolder(temporary.path(), QStringLiteral("Zeichnungen"));
    QDir().mkpath(folder);
    return folder;
}
} // namespace

// Must stay in the namespace of Screen, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Screen &screen, std::ostream *out)
{
    *out << "{Text1 \"" << screen.ModelName.toStdString() << "\", lblStatus \""
         << screen.Status.toStdString() << "\", StrOut \"" << screen.Counter.toStdString()
         << "\", List1 " << (screen.ListShown ? "shown" : "hidden") << " ["
         << screen.Mismatches.join(QStringLiteral(", ")).toStdString() << "], Label2 "
         << (screen.CaptionShown ? "shown" : "hidden") << ", File1 selects \""
         << screen.SelectedFile.toStdString() << "\"}";
}

// Members are built in the order the class declares them: the temporary folder first, then the
// path inside it, then the controls that start there.
HandlersTest::HandlersTest()
    : m_folder(makeFolder(m_temporary))
    , m_controls(NativePathStyle, {rootDrive()}, m_folder)
{
}

void HandlersTest::SetUp()
{
    // Checked here because a fatal assertion cannot be used in a constructor.
    ASSERT_TRUE(m_temporary.isValid());
    ASSERT_TRUE(QDir(m_folder).exists());
}

void HandlersTest::showEntries(const QString &folder, const QStringList &names)
{
    m_controls.setDirPath(folder);
    m_controls.setFileEntries(names);
}

void HandlersTest::showFolder(const std::vector<Entry> &entries)
{
    createEntries(m_folder, entries);
    showEntries(m_folder, entryNames(entries));
}

QString HandlersTest::windowsStyleFolder() const
{
#ifdef Q_OS_WIN
    return nativeFolder(m_temporary.path(), QStringLiteral("Zeichnungen"));
#else
    // On POSIX a backslash is an ordinary character, so "C:\Zeichnungen" is a single name inside
    // the temporary folder.
    return m_temporary.path() + QStringLiteral("/C:\\Zeichnungen");
#endif
}

Screen HandlersTest::screen() const
{
    // Filled by position: the order must match the fields of Screen, as two swapped strings or
    // flags would still compile.
    return {m_controls.modelName(),
            m_controls.status(),
            m_controls.counter(),
            m_controls.mismatches(),
            m_controls.mismatchListVisible(),
            m_controls.mismatchCaptionVisible(),
            m_controls.selectedFileName()};
}

} // namespace blattwart::test
