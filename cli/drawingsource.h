#pragma once

#include <engine/folderlisting.h>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace blattwart::cli {

// One step of the run, in checking order: a drawing to check, or a PATH or folder that
// cannot be gone through (reported on standard error, in its place in the order).
struct WorkItem {
    enum class Kind { Drawing, Error };
    Kind kind = Kind::Drawing;
    QString path; // keeps the bytes of the name (see engine/filenames.h)
    QString reason; // Error only
};

// The drawings of the PATHs, in checking order, listed lazily: a folder is listed when the
// run reaches it, so memory holds the names of the folders on the way down, never results.
// A drawing named more than once (x and ./x, a folder and a drawing in it, a folder reached
// through a link and by its own name) is handed out once, where it comes first.
class DrawingSource final
{
public:
    // latest: of the drawings of a folder that share a name before their version number, only
    // the last in the file list's order (see latestVersions).
    DrawingSource(QStringList paths, bool recursive, bool latest = false);
    ~DrawingSource();
    Q_DISABLE_COPY_MOVE(DrawingSource)

    // After the PATHs given, the names read from file, one PATH each, ended by a line end or
    // (nullSeparated) a NUL; empty names are passed over. listName names the file in errors;
    // openError, when not empty, says why it could not be opened (file is then null). The
    // source closes file unless it is stdin.
    void alsoReadPathsFrom(std::FILE *file, bool nullSeparated, const QString &listName,
                           const QString &openError = {});

    // The next item; false when all PATHs are done.
    bool next(WorkItem &item);

    // Drawings found so far (listed folders and single files).
    qsizetype drawingsFound() const { return m_found; }

private:
    struct Folder {
        QString path;
        DrawingNames drawings; // compact: a folder may hold a million
        QStringList subfolders;
        qsizetype nextDrawing = 0;
        qsizetype nextSubfolder = 0;
    };

    // Lists a folder; false (with item set to the error) when it cannot be opened. A folder
    // gone through before is not listed again.
    bool enter(const QString &folder, WorkItem &item);
    bool startNextPath(const QString &given, WorkItem &item);
    // The next PATH, from the arguments and then from the list file; false when there is none.
    // error is set when the list file cannot be read.
    bool nextPath(QString &path, QString &error);
    bool nextListedName(QByteArray &name, QString &error);
    // Whether the single drawing at path was handed out already.
    bool handedOutBefore(const QString &path);

    QStringList m_paths;
    qsizetype m_nextPath = 0;
    bool m_recursive;
    bool m_latest;
    std::vector<Folder> m_stack; // the folders on the way down, innermost last
    qsizetype m_found = 0;

    std::FILE *m_list = nullptr;
    bool m_listPending = false; // a list file was given and is not done
    bool m_nullSeparated = false;
    QString m_listName;
    QString m_listOpenError;
    QByteArray m_listBuffer;
    qsizetype m_listPosition = 0;

    QSet<QByteArray> m_enteredFolders; // identities of the folders listed
    QSet<QByteArray> m_singleDrawings; // folder identity, "/" and name of each PATH that was a drawing
};

// Of the names (in the file list's order), those that are the highest version of their
// drawing: the last among the names that share the name before the version number, the
// digits after the last dot ("part.drw.1" ... "part.drw.10" and "part.drw" share "part.drw"),
// ignoring letter case. The order stays.
QStringList latestVersions(const QStringList &names);

} // namespace blattwart::cli
