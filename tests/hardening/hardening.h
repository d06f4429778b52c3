// SPDX-License-Identifier: MIT
#pragma once

// What the hardening tests need beyond the window fixture: a watchdog and a tmpfs of their own.

#include <tests/support/drawingfolder.h>
#include <tests/support/windowtest.h>

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace blattwart::test {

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

#ifndef Q_OS_WIN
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
#endif

} // namespace blattwart::test
