// SPDX-License-Identifier: MIT
// What only Windows has: drawing names outside the ANSI code page, paths longer than the
// classic 260 characters, a folder named like a drawing, and network paths without a drive.
#include <engine/drawingcheck.h>
#include <engine/folderlisting.h>
#include <engine/pathprobe.h>

#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <tests/support/printers.h>

#include <gtest/gtest.h>

#include <windows.h>

using namespace blattwart;

namespace {

const wchar_t *wide(const QString &path) { return reinterpret_cast<const wchar_t *>(path.utf16()); }

// A temporary folder in the Windows form, as the directory list gives it.
class WindowsFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = QDir::toNativeSeparators(m_dir.path());
    }
    QString path(const QString &name) const { return EntryPath(m_folder, name); }

    QTemporaryDir m_dir;
    QString m_folder;
};

struct NameRow {
    const char *label;
    const char16_t *name;
    QByteArray model; // at character 725, in the drawing's code page
    CheckVerdict verdict;
    const char16_t *baseName;
};

void PrintTo(const NameRow &row, std::ostream *os) { *os << row.label; }

class NameOutsideTheCodePage : public WindowsFolder, public testing::WithParamInterface<NameRow> {};

// The name is no text of the ANSI code page (Windows-1252 here): it is listed and opened by
// its UTF-16 name, never by a code-page spelling of it.
TEST_P(NameOutsideTheCodePage, IsListedAndCheckedLikeAnyOther)
{
    const QString name = QString::fromUtf16(GetParam().name);
    test::writeDrawing(path(name), GetParam().model);
    test::writeDrawing(path(QStringLiteral("achse.drw")), "ACHSE");

    EXPECT_EQ(listFolder(m_folder).drawings.toList(), QStringList({QStringLiteral("achse.drw"), name}));
    EXPECT_TRUE(test::isThere(path(name)));
    const CheckResult result = CheckDrawing(path(name), name);
    EXPECT_EQ(result.Verdict, GetParam().verdict);
    EXPECT_EQ(result.BaseName, QString::fromUtf16(GetParam().baseName));
    // The sweep's base name, from the full path, is the same.
    EXPECT_EQ(CheckDrawing(path(name), path(name)).BaseName, QString::fromUtf16(GetParam().baseName));
}

INSTANTIATE_TEST_SUITE_P(Names, NameOutsideTheCodePage, testing::Values(
    // A model name of the code page can never spell these: the check says so.
    NameRow{"Cyrillic", u"вал.drw", "NABE", CheckVerdict::Mismatch, u"ВАЛ"},
    NameRow{"Cjk", u"轴承.drw.2", "NABE", CheckVerdict::Mismatch, u"轴承"},
    NameRow{"Mixed", u"Welle-щит.drw", "WELLE-", CheckVerdict::Mismatch, u"WELLE-ЩИТ"},
    // Š is in the code page (0x8A): the model name spells it.
    NameRow{"CodePageLetter", u"škoda.drw", "\x8aKODA", CheckVerdict::Match, u"ŠKODA"}),
    [](const testing::TestParamInfo<NameRow> &row) { return std::string(row.param.label); });

// Deeper than MAX_PATH (260 characters): Windows opens such a path only in the \\?\ form.
TEST_F(WindowsFolder, PathLongerThan260CharactersIsListedAndChecked)
{
    QString folder = m_folder;
    while (folder.size() < 300) {
        folder += QStringLiteral("\\Unterordner-mit-langem-Namen");
        ASSERT_TRUE(CreateDirectoryW(wide(QStringLiteral("\\\\?\\") + folder), nullptr)
                    || GetLastError() == ERROR_ALREADY_EXISTS);
    }
    const QString drawing = EntryPath(folder, QStringLiteral("welle.drw"));
    ASSERT_GT(drawing.size(), 260);
    test::writeDrawing(QStringLiteral("\\\\?\\") + drawing, "WELLE");

    EXPECT_TRUE(DirExists(folder));
    EXPECT_EQ(listFolder(folder).drawings.toList(), QStringList{QStringLiteral("welle.drw")});
    EXPECT_TRUE(test::isThere(drawing));
    const CheckResult result = CheckDrawing(drawing, drawing);
    EXPECT_EQ(result.Verdict, CheckVerdict::Match) << result.Reason.toStdString();
    EXPECT_EQ(result.Candidate, QStringLiteral("WELLE"));

    // Taken apart again from the deepest level up, as Qt's removal of the temporary folder
    // may not reach that far.
    QFile::remove(QStringLiteral("\\\\?\\") + drawing);
    while (folder.size() > m_folder.size()) {
        RemoveDirectoryW(wide(QStringLiteral("\\\\?\\") + folder));
        folder.truncate(folder.lastIndexOf(QLatin1Char('\\')));
    }
}

// A folder named like a drawing is no drawing: not listed, and unreadable when given.
TEST_F(WindowsFolder, FolderNamedLikeADrawingIsNoDrawing)
{
    ASSERT_TRUE(QDir(m_folder).mkdir(QStringLiteral("x.drw")));
    test::writeDrawing(path(QStringLiteral("x.drw\\innen.drw")), "INNEN");

    EXPECT_TRUE(listFolder(m_folder).drawings.toList().isEmpty());
    EXPECT_EQ(listFolder(m_folder, Subfolders::ThroughLinks).subfolders, QStringList{QStringLiteral("x.drw")});
    EXPECT_TRUE(test::isThere(path(QStringLiteral("x.drw"))));
    const CheckResult result = CheckDrawing(path(QStringLiteral("x.drw")), QStringLiteral("x.drw"));
    EXPECT_EQ(result.Verdict, CheckVerdict::Unreadable);
    EXPECT_EQ(result.BaseName, QStringLiteral("X"));
    EXPECT_EQ(result.Reason, QStringLiteral("Is a directory"));
}

// A network path names a folder without a drive letter; a server that is not there is no
// folder and holds no drawing, and asking costs no "insert a disk" prompt nor a hang.
TEST(NetworkPath, OfAServerThatIsNotThereIsNoFolder)
{
    const QString folder = QStringLiteral("\\\\blattwart-kein-server\\freigabe\\Zeichnungen");
    EXPECT_FALSE(DirExists(folder));
    EXPECT_TRUE(listFolder(folder).drawings.toList().isEmpty());
    const QString drawing = EntryPath(folder, QStringLiteral("welle.drw"));
    EXPECT_EQ(drawing, folder + QStringLiteral("\\welle.drw"));
    EXPECT_EQ(CheckDrawing(drawing, drawing).Verdict, CheckVerdict::Skipped);
}

} // namespace
