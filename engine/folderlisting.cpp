#include "folderlisting.h"
#include "folderentries.h"
#include "naturalorder.h"

namespace blattwart {

bool matchesDrawingPattern(const QString &fileName)
{
    // Only ASCII letters fold to "d", "r" and "w", so an ASCII comparison is enough.
    return fileName.contains(QLatin1String(".drw"), Qt::CaseInsensitive);
}

FolderContents listFolder(const QString &folder, bool followLinks)
{
    detail::FolderEntries entries = detail::readFolderEntries(folder, followLinks);
    sortNaturally(entries.drawings);
    sortNaturally(entries.subfolders);
    return {std::move(entries.drawings), std::move(entries.subfolders), entries.readable};
}

QStringList listDrawings(const QString &folder, bool *readable)
{
    detail::FolderEntries entries = detail::readFolderEntries(folder, true);
    if (readable)
        *readable = entries.readable;
    sortNaturally(entries.drawings);
    return std::move(entries.drawings);
}

QStringList listSubfolders(const QString &folder, bool followLinks)
{
    QStringList names = detail::readFolderEntries(folder, followLinks).subfolders;
    sortNaturally(names);
    return names;
}

} // namespace blattwart
