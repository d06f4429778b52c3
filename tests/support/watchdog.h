// SPDX-License-Identifier: MIT
#pragma once

// Ends the test program with a message when the code under test has not come back within the
// given seconds: a test that hands the program a FIFO, a device or a lock that never lets go
// fails of its own within seconds, instead of waiting for ctest's timeout. On POSIX by alarm(),
// which needs no thread; on Windows, where the FIFOs and devices are not, it does nothing.

#ifndef _WIN32
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace blattwart::test {

class Watchdog final {
public:
    // what: a literal that names what did not come back, for the message.
    Watchdog(unsigned seconds, const char *what)
    {
#ifndef _WIN32
        s_what = what;
        // Standard error as it is now: a test may capture it later.
        s_stderr = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
        struct sigaction action {};
        action.sa_handler = &Watchdog::fired;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &m_previous);
        ::alarm(seconds);
#else
        (void)seconds;
        (void)what;
#endif
    }
    ~Watchdog()
    {
#ifndef _WIN32
        ::alarm(0);
        ::sigaction(SIGALRM, &m_previous, nullptr);
        if (s_stderr >= 0)
            ::close(s_stderr);
        s_stderr = -1;
#endif
    }
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
#ifndef _WIN32
    static void fired(int)
    {
        static const char prefix[] = "\nFAILED by the watchdog: it did not come back: ";
        const int fd = s_stderr >= 0 ? s_stderr : 2;
        [[maybe_unused]] ssize_t n = ::write(fd, prefix, sizeof prefix - 1);
        n = ::write(fd, s_what, std::strlen(s_what));
        n = ::write(fd, "\n", 1);
        ::_exit(1);
    }
    static inline const char *s_what = "";
    static inline int s_stderr = -1;
    struct sigaction m_previous {};
#endif
};

} // namespace blattwart::test
