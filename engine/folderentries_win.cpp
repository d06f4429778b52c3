#include "folderentries.h"
#include "folderlisting.h"

#include <QDirIterator>

namespace blattwart::detail {

QStringList readFolderEntries(const QString &folder, EntryKind kind, bool followLinks)
{
    // Without QDir::Hidden and QDir::System the iterator leaves out hidden and system entries.
    QDir::Filters filters = QDir::NoDotAndDotDot;
    filters |= kind == EntryKind::Drawing ? QDir::Files : QDir::Dirs;
    if (kind == EntryKind::Subfolder && !followLinks)
        filters |= QDir::NoSymLinks;

    QStringList names;
    QDirIterator it(folder, filters);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (kind == EntryKind::Subfolder || matchesDrawingPattern(name))
            names.append(name);
    }
    return names;
}

} // namespace blattwart::detail
