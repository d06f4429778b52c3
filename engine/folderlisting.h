// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace blattwart {

namespace detail {
struct EntryReader;
}

// Whether a file name matches "*.drw*", ignoring letter case: it holds ".drw" somewhere.
bool matchesDrawingPattern(const QString &fileName);

// The drawings of a folder, held as compactly as the system gives their names (on POSIX their
// bytes, on Windows their UTF-16 units, one name after the other): a folder of a million
// drawings then takes a fraction of the memory of a list of texts. Each name becomes text when
// asked for.
class DrawingNames {
public:
    DrawingNames() = default;
    explicit DrawingNames(const QStringList &names); // in their order

    void append(const QString &name);
    // Puts the names into natural order, as the listing gives them.
    void sortNaturally();

    qsizetype size() const { return qsizetype(m_starts.size()); }
    bool isEmpty() const { return m_starts.empty(); }
    QString at(qsizetype index) const { return nameAt(m_starts[std::size_t(index)]); }
    QStringList toList() const;
    // Leaves out the names for which drop gives true; the order stays.
    void removeIf(const std::function<bool(const QString &name)> &drop);

private:
    friend struct detail::EntryReader;
    // A name as the system's listing gives it, ended by a zero unit.
    void appendNative(const void *name);
    QString nameAt(quint32 start) const;

    QByteArray m_units;            // each name's units and a zero unit
    std::vector<quint32> m_starts; // where the names start, in m_units, in their order
};

// A folder held open for listing. On POSIX by its handle, opened in steps at any depth, so that
// a walk reaches a folder however far its path grows past the longest path the system takes;
// on Windows by its path, which the engine opens with the long-path prefix.
class OpenFolder final {
public:
    // The folder at path (absolute, of any length; links followed). Null, with why, when it
    // cannot be opened for listing.
    static std::unique_ptr<OpenFolder> open(const QString &path, QString &error);
    ~OpenFolder();
    OpenFolder(const OpenFolder &) = delete;
    OpenFolder &operator=(const OpenFolder &) = delete;

    // Its subfolder name, opened relative to it; a link in its place is not followed.
    std::unique_ptr<OpenFolder> openSubfolder(const QString &name, QString &error) const;
    // What tells it from another folder (device and inode on POSIX); empty when unknown.
    QByteArray identity() const;

    struct Native; // what the platform holds (folderentries_posix.cpp, folderentries_win.cpp)

private:
    friend struct detail::EntryReader;
    explicit OpenFolder(std::unique_ptr<Native> native);
    std::unique_ptr<Native> m_native;
};

// Which subfolders a listing gives.
enum class Subfolders {
    None,         // none: the drawings alone
    Own,          // folders, but no link to one (a walk that must not go round in circles)
    ThroughLinks, // folders and links to folders, as the file manager shows them
};

// What a folder holds, from one pass over it, each list in natural order. Hidden entries (a
// leading dot on POSIX, the hidden or system attribute on Windows) are left out.
struct FolderListing {
    // Regular files and links whose names match "*.drw*". On POSIX a link is listed whatever
    // it leads to (a regular file, nothing, a folder, a FIFO), so that the one that cannot be
    // read is reported, not passed over; on Windows a link to a folder is a folder.
    DrawingNames drawings;
    // Of the drawings, the links that lead to no regular file (dangling, in a loop, to a
    // folder, a FIFO, a device), with why: blattwart-check reports them as skipped, the
    // window finds them not readable when it checks them.
    QHash<QString, QString> leadingNowhere;
    QStringList subfolders; // as asked for
    // False for a folder that is there but cannot be listed (no permission, a read error);
    // one that is not there, or a file, lists nothing and is readable.
    bool readable = true;
};

// The one listing: the window's directory and file lists, the in-memory controls of the tests,
// and blattwart-check's walk all list a folder through it.
FolderListing listFolder(const QString &folder, Subfolders subfolders = Subfolders::None);
FolderListing listFolder(const OpenFolder &folder, Subfolders subfolders = Subfolders::None);

// The reason a listing of its folder keeps in leadingNowhere for the entry at path (a link that
// is dangling or in a loop, or that leads to something that is no regular file), decided by the
// listing's own rule for that one entry; empty for anything else, also where nothing is there.
// The window asks it of a drawing that its check found missing: a link that leads nowhere is
// there but cannot be read, a drawing deleted since the list was filled is gone.
QString leadsNowhereReason(const QString &path);

} // namespace blattwart
