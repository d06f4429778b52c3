#pragma once

#include <tests/commands/drawingfolder.h>
#include <tests/window/windowtest.h>

#include <ui/form1.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QLabel;
class QLineEdit;
class QListView;

namespace blattwart::test {

inline const QString MatchText = QStringLiteral("OK! Zeichnung enthält Modell gleichen Namens");
inline const QString MismatchText =
    QStringLiteral("Achtung : Zeichnung enthält Modell NICHT gleichen Namens");
inline const QString UnreadableText = QStringLiteral("Zeichnung nicht lesbar !");

// Ends the test program with a message when the code under it has not returned within limit:
// a check that blocks on a FIFO or a device must fail the run, not stall it.
class Watchdog final {
public:
    Watchdog(std::chrono::seconds limit, std::string what);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

// The real window on a folder "Zeichnungen" of a temporary tree, driven as a user drives it:
// mouse clicks on the lists' entries and on the sweep button, double-clicks in Dir1.
class WindowOnFolder : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the entries in m_folder (when given) and opens the window on it.
    void openWindow(const std::vector<Entry> &entries = {});
    void openWindowOn(const QString &folder);
    // Makes the window on the process's current folder, as the program starts, and shows it.
    void startWindow();

    void clickFile(int row);
    void clickMismatch(int row);
    void pressSweep();
    void doubleClickDir(int row);
    int dirRowOf(const QString &folder) const; // -1 when Dir1 shows no row for it

    QStringList fileRows() const;
    QStringList mismatchRows() const;
    QStringList dirRows() const; // the folders' paths
    int selectedFileRow() const;
    QString status() const;
    QString modelName() const;

    WindowFolders m_tree;
    QString m_folder; // <tree>/Zeichnungen
    std::unique_ptr<Form1> m_window;
    QListView *m_files = nullptr;
    QListView *m_mismatches = nullptr;
    QListView *m_dirs = nullptr;
    QLabel *m_status = nullptr;
    QLineEdit *m_modelName = nullptr;
};

// A tmpfs mounted on a folder for the length of a test, as root only; unmounted in every outcome.
class TmpfsMount final {
public:
    explicit TmpfsMount(const QString &folder);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount &) = delete;
    TmpfsMount &operator=(const TmpfsMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; } // when not mounted
    bool makeReadOnly();
    bool unmount();

private:
    QByteArray m_folder;
    bool m_mounted = false;
    QString m_whyNot;
};

// Rows of the file list's model, for any list view.
QStringList listRows(const QListView *list);

} // namespace blattwart::test
