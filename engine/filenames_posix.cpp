// SPDX-License-Identifier: MIT
#include "filenames.h"

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace blattwart {

QString currentFolder()
{
    // QDir::currentPath() decodes the bytes and loses those that are no valid UTF-8.
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size()))
            return nameFromBytes(buffer.data());
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace blattwart
