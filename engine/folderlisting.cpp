#include "folderlisting.h"
#include "folderentries.h"
#include "naturalorder.h"

namespace blattwart {

bool matchesDrawingPattern(const QString &fileName)
{
    // Only ASCII letters fold to "d", "r" and "w", so an ASCII comparison is enough.
    return fileName.contains(QLatin1String(".drw"), Qt::CaseInsensitive);
}

QStringList listDrawings(const QString &folder, bool *readable)
{
    QStringList names = detail::readFolderEntries(folder, detail::EntryKind::Drawing, true, readable);
    sortNaturally(names);
    return names;
}

QStringList listSubfolders(const QString &folder, bool followLinks)
{
    QStringList names = detail::readFolderEntries(folder, detail::EntryKind::Subfolder, followLinks);
    sortNaturally(names);
    return names;
}

} // namespace blattwart
