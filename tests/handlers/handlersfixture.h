// SPDX-License-Identifier: MIT
#pragma once

#include <tests/support/drawingfolder.h>
#include <tests/support/fakecontrols.h>
#include <tests/support/printers.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace blattwart::test {

// Everything the three click handlers (file check, sweep, mismatch selection) may change on
// screen, taken at one moment.
struct Screen {
    QString ModelName;     // Text1
    QString Status;        // lblStatus
    QString Counter;       // StrOut
    QStringList Mismatches; // List1
    bool ListShown = false;    // List1
    bool CaptionShown = false; // Label2
    QString SelectedFile;  // File1

    bool operator==(const Screen &) const = default;
};
void PrintTo(const Screen &screen, std::ostream *out);

// The in-memory controls showing a folder "Zeichnungen" of a temporary folder of its own.
class HandlersTest : public ::testing::Test {
protected:
    HandlersTest();
    void SetUp() override;

    // Dir1 shows folder, File1 the names as given (in this order, whatever the folder holds).
    void showEntries(const QString &folder, const QStringList &names);
    // Creates the entries in m_folder and shows them in File1.
    void showFolder(const std::vector<Entry> &entries);
    Screen screen() const;
    // A folder for the Windows rules on real files: on Windows a real folder of the drive; on
    // POSIX one literally named "C:\Zeichnungen", so that "<folder>\<name>" is a file beside it.
    QString windowsStyleFolder() const;
    // The user's pick in List1, without running the mismatch-click handler.
    void pickMismatch(int index) { m_controls.userClicksMismatch(index); }

    QTemporaryDir m_temporary;
    QString m_folder;
    FakeControls m_controls;
};

// The test name of a table row: its Label.
template <class Row>
std::string rowLabel(const ::testing::TestParamInfo<Row> &row)
{
    return row.param.Label;
}

} // namespace blattwart::test
