// SPDX-License-Identifier: MIT
#pragma once

#include <engine/folderlisting.h>

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

namespace blattwart::cli {

class PathList;

// One step of the run, in checking order: a drawing to check, a listed link that leads to no
// file (reported as skipped, never opened), or a PATH or folder that cannot be gone through
// (reported on standard error, in its place in the order).
struct WorkItem {
    enum class Kind { Drawing, LeadsNowhere, Error };
    Kind kind = Kind::Drawing;
    QString path; // keeps the bytes of the name (see engine/filenames.h)
    QString reason; // LeadsNowhere and Error only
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
    // (nullSeparated) a NUL, as PathList reads them; empty names are passed over. listName
    // names the file in errors, and a listed name that gives no drawing or folder is an error
    // that says which line of the list it came from; openError, when not empty, says why the
    // list could not be opened (file is then null). The source closes file unless it is stdin.
    void alsoReadPathsFrom(std::FILE *file, bool nullSeparated, const QString &listName,
                           const QString &openError = {});

    // The next item; false when all PATHs are done.
    bool next(WorkItem &item);

    // Drawings found so far (listed folders and single files).
    qsizetype drawingsFound() const { return m_found; }

private:
    // A folder on the way down. Its path is not kept: the walk keeps one path, the innermost
    // folder's, and each folder only where in it its own path ends, so that memory grows with
    // the depth, not with the depth times the path.
    struct Folder {
        qsizetype pathLength = 0; // of m_walkPath while this is the innermost folder
        // Held open while the walk is in it or close below it; null for the folders further
        // up, which are opened again by their path when the walk comes back to them.
        std::unique_ptr<OpenFolder> open;
        DrawingNames drawings; // compact: a folder may hold a million
        QHash<QString, QString> leadingNowhere;
        QStringList subfolders; // each let go of once the walk goes into it
        qsizetype nextDrawing = 0;
        qsizetype nextSubfolder = 0;
    };

    // Lists the folder at path (a PATH) or the subfolder name of parent, the innermost folder;
    // false (with item set to the error) when it cannot be opened. A folder gone through
    // before is not listed again.
    bool enter(const QString &path, WorkItem &item);
    bool enterSubfolder(Folder &parent, const QString &name, WorkItem &item);
    // Lists the folder at m_walkPath; one gone through before is passed over, and the path
    // goes back to previousLength.
    void enterOpened(std::unique_ptr<OpenFolder> folder, qsizetype previousLength);
    bool startNextPath(const QString &given, WorkItem &item);
    // The next PATH, from the arguments and then from the list file; false when there is none.
    // error is set when the list file cannot be read or a line of it gives no name; where
    // tells the line of the list the PATH came from (empty for a PATH given).
    bool nextPath(QString &path, QString &error, QString &where);
    // Whether the single drawing at path was handed out already.
    bool handedOutBefore(const QString &path);
    QHash<QByteArray, QSet<QByteArray>>::const_iterator keepLatestOf(const QByteArray &folder,
                                                                      const QStringList &latest);

    QStringList m_paths;
    qsizetype m_nextPath = 0;
    bool m_recursive;
    bool m_latest;
    // The folders on the way down, innermost last; a deque, which grows without copying what
    // it holds nor keeping room for as many again.
    std::deque<Folder> m_stack;
    QString m_walkPath;          // the path of the innermost folder on the stack
    qsizetype m_found = 0;

    std::unique_ptr<PathList> m_list; // null when no list was given or it is done

    QSet<QByteArray> m_enteredFolders; // identities of the folders listed
    // With latest: of each folder listed (by identity) that a drawing may be named in (a folder
    // given as a PATH with more PATHs to come, or a subfolder that a drawing was named in), the
    // bytes of the names that it handed out, so that each drawing named is looked up, not the
    // folder listed and sorted again for it; kept for those folders alone.
    QHash<QByteArray, QSet<QByteArray>> m_latestOfFolder;
    QSet<QByteArray> m_singleDrawings; // folder identity, "/" and name of each PATH that was a drawing
};

// Of the names (in the file list's order), those that are the highest version of their
// drawing: the last among the names that share the name before the version number, the
// digits after the last dot ("part.drw.1" ... "part.drw.10" and "part.drw" share "part.drw"),
// ignoring letter case. The order stays.
QStringList latestVersions(const QStringList &names);

} // namespace blattwart::cli
