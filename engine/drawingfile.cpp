// SPDX-License-Identifier: MIT
#include "drawingfile.h"

namespace blattwart::detail {

void readUpTo(qint64 maxBytes, RegularFileRead &result, const ReadSome &readSome)
{
    QByteArray bytes(maxBytes + 1, Qt::Uninitialized);
    qsizetype done = 0;
    // One call may return less than asked, so it reads on until the buffer is full or the file
    // ends.
    while (done < bytes.size()) {
        const qsizetype n = readSome(bytes.data() + done, bytes.size() - done, result.reason);
        if (n < 0) {
            result.outcome = RegularFileRead::Outcome::Unreadable;
            return;
        }
        if (n == 0)
            break;
        done += n;
    }
    // With maxBytes 10 the buffer has 11 bytes: done 10 is a whole file, done 11 one too long.
    if (done > maxBytes) {
        result.outcome = RegularFileRead::Outcome::TooLarge;
        return;
    }
    bytes.truncate(done);
    result.bytes = std::move(bytes);
    result.outcome = RegularFileRead::Outcome::Read;
}

} // namespace blattwart::detail
