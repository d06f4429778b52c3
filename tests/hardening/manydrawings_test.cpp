// SPDX-License-Identifier: MIT
// A folder of 40,000 drawings, more than a 16-bit count holds, through the real window: the
// file list, the sweep and the selection of a listed name among all the entries.
#include "hardening.h"

#include <tests/support/testfiles.h>
#include <tests/support/testdrawings.h>

#include <QDir>
#include <QFile>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace blattwart::test {
namespace {

constexpr int Count = 40000;
constexpr int Versions = 9; // welle.drw.1 .. welle.drw.9, after all the teil drawings

// teil0.drw .. teil39989.drw match; welle.drw.1 .. .9 name another model; zapfen.drw is empty.
class ManyDrawings : public WindowOnFolder {
protected:
    static void SetUpTestSuite()
    {
#ifdef BLATTWART_BIG_FOLDERS
        // Made beside the build by tests/hardening/bigfolders.sh, with the same contents.
        const QString prepared = QStringLiteral(BLATTWART_BIG_FOLDERS "/many");
        if (QFile::exists(QStringLiteral(BLATTWART_BIG_FOLDERS "/ready"))) {
            s_path = QDir::toNativeSeparators(prepared);
            return;
        }
#endif
        ASSERT_TRUE(s_folder.isValid());
        s_path = QDir::toNativeSeparators(s_folder.path());
        const int teile = Count - Versions - 1;
        for (int index = 0; index < teile; ++index)
            write(QByteArray("teil") + QByteArray::number(index) + ".drw",
                  drawingBytes("TEIL" + QByteArray::number(index)));
        for (int version = 1; version <= Versions; ++version)
            write("welle.drw." + QByteArray::number(version), drawingBytes("NABE"));
        write("zapfen.drw", QByteArray());
    }

    static void write(const QByteArray &name, const QByteArray &bytes)
    {
#ifdef Q_OS_WIN
        writeFile(s_folder.filePath(QString::fromLatin1(name)), bytes);
#else
        const QByteArray path = QFile::encodeName(s_folder.path()) + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
#endif
    }

    void SetUp() override
    {
        WindowOnFolder::SetUp();
        openWindowOn(s_path);
    }

    static inline QTemporaryDir s_folder;
    static inline QString s_path; // the folder of the drawings
};

TEST_F(ManyDrawings, FileListHoldsThemAllInNaturalOrder)
{
    ASSERT_EQ(m_window->fileCount(), Count);
    EXPECT_EQ(m_window->fileEntry(0), u"teil0.drw"_qs);
    EXPECT_EQ(m_window->fileEntry(32767), u"teil32767.drw"_qs);
    EXPECT_EQ(m_window->fileEntry(Count - 2), u"welle.drw.9"_qs);
    EXPECT_EQ(m_window->fileEntry(Count - 1), u"zapfen.drw"_qs);

    clickFile(Count - 2); // the user scrolls to the end and clicks
    EXPECT_EQ(m_window->selectedFileName(), u"welle.drw.9"_qs);
    EXPECT_EQ(status(), MismatchText);
    EXPECT_EQ(modelName(), u"NABE"_qs);
}

TEST_F(ManyDrawings, SweepChecksAndCountsEveryOne)
{
    pressSweep();

    EXPECT_EQ(status(), u"40000 files checked"_qs);
    EXPECT_EQ(m_window->counter(), u"40000"_qs);
    QStringList expected(Versions, u"WELLE"_qs);
    expected.append(u"ZAPFEN"_qs);
    EXPECT_EQ(mismatchRows(), expected);
    EXPECT_EQ(modelName(), QString()); // the empty drawing was read last
}

TEST_F(ManyDrawings, ListedNameSelectsTheHighestVersionBeyondTheSixteenBitRange)
{
    pressSweep();

    clickMismatch(0); // WELLE
    EXPECT_EQ(selectedFileRow(), Count - 2);
    EXPECT_EQ(m_window->selectedFileName(), u"welle.drw.9"_qs);

    clickMismatch(Versions); // ZAPFEN
    EXPECT_EQ(selectedFileRow(), Count - 1);
    EXPECT_EQ(status(), u"40000 files checked"_qs); // selecting from code checks nothing
}

} // namespace
} // namespace blattwart::test
