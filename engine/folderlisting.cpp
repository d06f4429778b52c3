// SPDX-License-Identifier: MIT
#include "folderlisting.h"

namespace blattwart {

bool matchesDrawingPattern(const QString &fileName)
{
    // Only ASCII letters fold to "d", "r" and "w", so an ASCII comparison is enough.
    return fileName.contains(QLatin1String(".drw"), Qt::CaseInsensitive);
}

DrawingNames::DrawingNames(const QStringList &names)
{
    m_starts.reserve(std::size_t(names.size()));
    for (const QString &name : names)
        append(name);
}

QStringList DrawingNames::toList() const
{
    QStringList names;
    names.reserve(size());
    for (const quint32 start : m_starts)
        names.append(nameAt(start));
    return names;
}

void DrawingNames::removeIf(const std::function<bool(const QString &name)> &drop)
{
    std::erase_if(m_starts, [&](quint32 start) { return drop(nameAt(start)); });
}

} // namespace blattwart
