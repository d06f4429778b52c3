#pragma once

// POSIX only: the limit of open files, lowered for the length of a test.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace blattwart::test {

// Lowers the soft limit of open files so that no file can be opened (every number below the
// limit is taken), and puts the old limit back at the end. The limit holds for root as well.
class NoFreeFileHandles final {
public:
    NoFreeFileHandles()
    {
        if (::getrlimit(RLIMIT_NOFILE, &m_old) != 0)
            return;
        const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (lowestFree < 0)
            return;
        ::close(lowestFree);
        rlimit lowered = m_old;
        lowered.rlim_cur = rlim_t(lowestFree);
        m_set = ::setrlimit(RLIMIT_NOFILE, &lowered) == 0;
    }
    ~NoFreeFileHandles()
    {
        if (m_set)
            ::setrlimit(RLIMIT_NOFILE, &m_old);
    }
    NoFreeFileHandles(const NoFreeFileHandles &) = delete;
    NoFreeFileHandles &operator=(const NoFreeFileHandles &) = delete;

    bool isSet() const { return m_set; }
    // Raises the limit by one: one file can be opened again.
    void freeOne()
    {
        rlimit raised {};
        ::getrlimit(RLIMIT_NOFILE, &raised);
        ++raised.rlim_cur;
        ::setrlimit(RLIMIT_NOFILE, &raised);
    }

private:
    rlimit m_old {};
    bool m_set = false;
};

} // namespace blattwart::test
