// SPDX-License-Identifier: MIT
#include "support.h"
#include "properties.h"

#include <engine/drawingcheck.h>

#include <algorithm>

namespace blattwart::fuzz {

namespace {

QString failure(QLatin1String property, const QString &text, const QString &result)
{
    return property + u": ModelNameFilter(" + escaped(text) + u") = " + escaped(result);
}

} // namespace

QString checkModelNameFilter(const uint8_t *data, size_t size)
{
    const uint8_t flags = size > 0 ? data[0] : 0;
    const QString text = size > 0 ? textFromBytes(data + 1, size - 1, flags & 1) : QString();

    const QString result = ModelNameFilter(text);

    for (const QChar c : result) {
        if (isFilteredOut(c))
            return failure(QLatin1String("keeps a removed character"), text, result);
    }
    // A subsequence of the text that skips exactly as many characters as the text holds removed
    // ones, and none of them left: that is the text without the removed characters.
    qsizetype at = 0;
    for (const QChar c : result) {
        while (at < text.size() && text[at] != c)
            ++at;
        if (at == text.size())
            return failure(QLatin1String("not the text's characters in their order"), text,
                           result);
        ++at;
    }
    const qsizetype removed = std::count_if(text.begin(), text.end(), isFilteredOut);
    if (result.size() != text.size() - removed)
        return failure(QLatin1String("drops a character it should keep"), text, result);
    if (const QString again = ModelNameFilter(result); again != result)
        return failure(QLatin1String("not idempotent"), result, again);
    return {};
}

} // namespace blattwart::fuzz
