#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace blattwart::cli {

// One step of the run, in checking order: a drawing to check, or a PATH or folder that
// cannot be gone through (reported on standard error, in its place in the order).
struct WorkItem {
    enum class Kind { Drawing, Error };
    Kind kind = Kind::Drawing;
    QString path;
    QString reason; // Error only
};

// The drawings of the PATHs, in checking order, listed lazily: a folder is listed when the
// run reaches it, so memory holds the names of the folders on the way down, never results.
class DrawingSource final
{
public:
    DrawingSource(QStringList paths, bool recursive);
    Q_DISABLE_COPY_MOVE(DrawingSource)

    // The next item; false when all PATHs are done.
    bool next(WorkItem &item);

    // Drawings found so far (listed folders and single files).
    qsizetype drawingsFound() const { return m_found; }

private:
    struct Folder {
        QString path;
        QStringList drawings;
        QStringList subfolders;
        qsizetype nextDrawing = 0;
        qsizetype nextSubfolder = 0;
    };

    // Lists a folder; false (with item set to the error) when it cannot be opened.
    bool enter(const QString &folder, WorkItem &item);
    bool startNextPath(WorkItem &item);

    QStringList m_paths;
    qsizetype m_nextPath = 0;
    bool m_recursive;
    std::vector<Folder> m_stack; // the folders on the way down, innermost last
    qsizetype m_found = 0;
};

} // namespace blattwart::cli
