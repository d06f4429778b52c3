// SPDX-License-Identifier: MIT
// The csv that a spreadsheet opens with a double-click, read as the spreadsheet reads it.
#include "clitest.h"

#include <tests/support/testfiles.h>

#include <QDir>
#include <QTemporaryDir>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <gtest/gtest.h>

using namespace blattwart::test;

namespace {

// Excel opened by a double-click takes a file that starts with the UTF-8 mark for UTF-8 (any
// other for ANSI), splits the fields at the list separator of the locale, ends a record at a
// CRLF outside quotes, takes a quoted field as it stands, and shows a field with a "'" in front
// as the text after it.
QList<QStringList> readAsSpreadsheet(const QByteArray &bytes, QChar separator)
{
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte-order mark: the spreadsheet reads ANSI";
    return parseCsv(bytes.mid(3), separator);
}

class Spreadsheet : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        writeDrawing(dir.filePath(name), "-A\"B;\xd6"); // the model name found: -A"B;Ö
        writeDrawing(dir.filePath(QStringLiteral("Welle.drw")), "WELLE");
        folder = QDir::toNativeSeparators(dir.path());
    }

    QString pathOf(const QString &file) const { return QDir::toNativeSeparators(dir.filePath(file)); }

    // A drawing named like a formula, with the separator, an umlaut and (where names may hold
    // one) a quote in its name.
#ifdef Q_OS_WIN
    const QString name = u"=Maß;Teil.drw"_qs;
    const QString baseName = u"'=MAß;TEIL"_qs;
#else
    const QString name = u"=Maß;\"Teil\".drw"_qs;
    const QString baseName = u"'=MAß;\"TEIL\""_qs;
#endif
    QTemporaryDir dir;
    QString folder;
};

TEST_F(Spreadsheet, ShowsEveryColumnAsTheTextItIs)
{
    const CliRun run = runBinary({QStringLiteral("--excel"), QStringLiteral("--separator"), QStringLiteral(";"), folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, QByteArray());
    const QList<QStringList> rows = readAsSpreadsheet(run.out, u';');
    ASSERT_EQ(rows.size(), 3) << run.out.toStdString();
    EXPECT_EQ(rows.at(0), (QStringList{u"path"_qs, u"verdict"_qs, u"baseName"_qs, u"candidate"_qs, u"reason"_qs,
                                       u"pathBytes"_qs}));
    // The name that reads as a formula is shown as text; the path, which starts with the
    // folder, needs nothing.
    EXPECT_EQ(rows.at(1), (QStringList{pathOf(name), u"mismatch"_qs, baseName, u"'-A\"B;Ö"_qs, {}, {}}));
    EXPECT_EQ(rows.at(2), (QStringList{pathOf(u"Welle.drw"_qs), u"match"_qs, u"WELLE"_qs, u"WELLE"_qs, {}, {}}));
    EXPECT_TRUE(run.out.contains("\"'=MA\xc3\x9f;")) << "every field quoted, the formula with a ' in front";
}

// Plain csv stays as it was: a comma, no mark, a field quoted only where it must be, and no
// "'" in front of anything.
TEST_F(Spreadsheet, PlainCsvStaysPlain)
{
    const CliRun run = runBinary({QStringLiteral("-f"), QStringLiteral("csv"), folder});
    EXPECT_TRUE(run.out.startsWith("path,verdict,baseName,candidate,reason,pathBytes\r\n"));
    const QList<QStringList> rows = parseCsv(run.out);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(1).at(2), baseName.mid(1));
    EXPECT_EQ(rows.at(1).at(3), u"-A\"B;Ö"_qs);
}

#ifdef Q_OS_WIN
// The separator of the locale settings, as Excel takes it.
TEST_F(Spreadsheet, TheSeparatorIsTheLocalesListSeparator)
{
    wchar_t setting[8] = {};
    ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SLIST, setting, 8), 1);
    const QChar separator = QChar(char16_t(setting[0]));
    const CliRun run = runBinary({QStringLiteral("--excel"), folder});
    const QList<QStringList> rows = readAsSpreadsheet(run.out, separator);
    ASSERT_EQ(rows.size(), 3) << run.out.toStdString();
    EXPECT_EQ(rows.at(1).at(0), pathOf(name));
    EXPECT_EQ(rows.at(1).size(), 6);
}
#else
// Where the decimal separator is a comma, a spreadsheet splits at ";", elsewhere at ",".
TEST_F(Spreadsheet, TheSeparatorFollowsTheLocale)
{
    const struct {
        const char *locale;
        QChar separator;
    } rows[] = {{"LC_ALL=de_DE.UTF-8", u';'}, {"LC_ALL=fr_FR.UTF-8", u';'}, {"LC_ALL=en_US.UTF-8", u','},
                {"LC_ALL=C", u','}};
    for (const auto &row : rows) {
        const CliRun run = runBinary({QStringLiteral("--excel"), folder}, 30000,
                                     {QStringLiteral("env"), QString::fromLatin1(row.locale)});
        const QList<QStringList> records = readAsSpreadsheet(run.out, row.separator);
        ASSERT_EQ(records.size(), 3) << row.locale;
        EXPECT_EQ(records.at(1), (QStringList{pathOf(name), u"mismatch"_qs, baseName, u"'-A\"B;Ö"_qs, {}, {}}))
            << row.locale;
    }
}
#endif

} // namespace
