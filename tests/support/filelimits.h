// SPDX-License-Identifier: MIT
#pragma once

// POSIX only: the limit of open files, lowered for the length of a test.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace blattwart::test {

// Whether the sanitizers' runtime is in the program. It opens pipes to probe memory and reserves
// terabytes of address space, so it fails under a tight limit of open files or address space.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool UnderSanitizers = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
inline constexpr bool UnderSanitizers = true;
#else
inline constexpr bool UnderSanitizers = false;
#endif
#else
inline constexpr bool UnderSanitizers = false;
#endif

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
