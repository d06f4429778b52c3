// SPDX-License-Identifier: MIT
#include "hardening.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace blattwart::test {

// The thread starts inside the initialiser list, so it relies on m_thread being the last member:
// the mutex, the condition and the flag exist before it runs.
Watchdog::Watchdog(std::chrono::seconds limit, std::string what)
    : m_thread([this, limit, what = std::move(what)] {
        std::unique_lock lock(m_mutex);
        // The predicate covers both a wake-up without cause and a flag set before the wait began;
        // false comes back only when the limit has passed with m_finished still unset.
        if (!m_done.wait_for(lock, limit, [this] { return m_finished; })) {
            std::fprintf(stderr, "%s did not finish within %lld s: it hangs\n", what.c_str(),
                         static_cast<long long>(limit.count()));
            std::fflush(stderr);
            std::abort();
        }
    })
{
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard lock(m_mutex);
        m_finished = true;
    }
    m_done.notify_one();
    m_thread.join();
}

#ifndef Q_OS_WIN
TmpfsMount::TmpfsMount(const QString &folder)
    : m_folder(QFile::encodeName(folder))
{
    if (::geteuid() != 0) {
        m_whyNot = QStringLiteral("mounting needs root");
        return;
    }
    if (::mount("blattwart-test", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m") != 0) {
        m_whyNot = QStringLiteral("this machine does not allow a mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    // Set only after a successful mount, so the destructor never unmounts something this object
    // did not mount.
    m_mounted = true;
}

TmpfsMount::~TmpfsMount()
{
    if (m_mounted && !unmount())
        ::umount2(m_folder.constData(), MNT_DETACH); // busy: at least take it out of the tree
}

bool TmpfsMount::makeReadOnly()
{
    // A remount replaces the mount's flags, so nosuid and nodev are repeated or they would be
    // dropped.
    return m_mounted
        && ::mount(nullptr, m_folder.constData(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                   nullptr) == 0;
}

bool TmpfsMount::unmount()
{
    if (m_mounted && ::umount(m_folder.constData()) == 0)
        m_mounted = false;
    return !m_mounted;
}
#endif

} // namespace blattwart::test
