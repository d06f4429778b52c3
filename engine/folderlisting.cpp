// SPDX-License-Identifier: MIT
#include "folderlisting.h"
#include "filenames.h"
#include "folderentries.h"
#include "keysort.h"
#include "naturalorder.h"

#include <cstring>

namespace blattwart {

namespace detail {

namespace {

// Turns one pass over a folder into naturally sorted lists of its drawings and subfolders. The
// pass pushes entries into a sink, which decides how names are held: ListSink keeps texts, while
// FolderSink on POSIX keeps the drawings as raw bytes in a DrawingNames. Sorting follows the pass,
// as entries arrive in file system order. On Windows the DrawingNames functions are built on the
// text lists; on POSIX listFolder and listDrawings make their texts from the sorted bytes.
QString textOf(NativeName name)
{
#ifdef Q_OS_WIN
    return name;
#else
    return nameFromBytes(name); // the exact bytes, whatever they are
#endif
}

class ListSink final : public EntrySink {
public:
    explicit ListSink(FolderEntries &entries) : m_entries(entries) {}
    void drawing(NativeName name) override { m_entries.drawings.append(textOf(name)); }
    void subfolder(NativeName name) override { m_entries.subfolders.append(textOf(name)); }

private:
    FolderEntries &m_entries;
};

} // namespace

FolderEntries readFolderEntries(const QString &folder, bool followLinks)
{
    FolderEntries entries;
    ListSink sink(entries);
    // The third argument picks the overload that does the pass; without it this function would
    // call itself.
    entries.readable = readFolderEntries(folder, followLinks, sink);
    return entries;
}

} // namespace detail

bool matchesDrawingPattern(const QString &fileName)
{
    // Only ASCII letters fold to "d", "r" and "w", so an ASCII comparison is enough.
    return fileName.contains(QLatin1String(".drw"), Qt::CaseInsensitive);
}

#ifdef Q_OS_WIN

ListedFolder listFolder(const QString &folder, bool followLinks)
{
    detail::FolderEntries entries = detail::readFolderEntries(folder, followLinks);
    sortNaturally(entries.drawings);
    sortNaturally(entries.subfolders);
    return {std::move(entries.drawings), std::move(entries.subfolders), entries.readable};
}

QStringList listDrawings(const QString &folder, bool *readable)
{
    // Following links bears only on the subfolders, which are dropped here.
    detail::FolderEntries entries = detail::readFolderEntries(folder, true);
    if (readable)
        *readable = entries.readable;
    sortNaturally(entries.drawings);
    // A plain return would copy the list, since it is a member and not a local of its own.
    return std::move(entries.drawings);
}

ListedFolderNames listFolderNames(const QString &folder, bool followLinks)
{
    ListedFolder listed = listFolder(folder, followLinks);
    return {DrawingNames(listed.drawings), std::move(listed.subfolders), listed.readable};
}

#else

namespace {

// The drawings as their bytes, sorted by keys made from those and made text once, in their
// order; the few subfolders as texts, where they are wanted (subfolders not null).
class FolderSink final : public detail::EntrySink {
public:
    FolderSink(DrawingNames &drawings, QStringList *subfolders)
        : m_drawings(drawings), m_subfolders(subfolders)
    {
    }
    // The name lies in the entry readdir gave and may be overwritten by the next call, so its
    // bytes are copied at once.
    void drawing(const char *name) override { m_drawings.appendBytes(name); }
    void subfolder(const char *name) override
    {
        if (m_subfolders)
            m_subfolders->append(nameFromBytes(name));
    }

private:
    DrawingNames &m_drawings;
    QStringList *m_subfolders;
};

} // namespace

ListedFolderNames listFolderNames(const QString &folder, bool followLinks)
{
    ListedFolderNames listed;
    FolderSink sink(listed.drawings, &listed.subfolders);
    listed.readable = detail::readFolderEntries(folder, followLinks, sink);
    listed.drawings.sortNaturally();
    sortNaturally(listed.subfolders);
    return listed;
}

ListedFolder listFolder(const QString &folder, bool followLinks)
{
    ListedFolderNames listed = listFolderNames(folder, followLinks);
    return {listed.drawings.toList(), std::move(listed.subfolders), listed.readable};
}

QStringList listDrawings(const QString &folder, bool *readable)
{
    return listDrawingNames(folder, readable).toList();
}

#endif

#ifdef Q_OS_WIN

DrawingNames::DrawingNames(const QStringList &names) : m_names(names) {}

void DrawingNames::append(const QString &name)
{
    m_names.append(name);
}

void DrawingNames::sortNaturally()
{
    // Qualified, because the bare name would find this member function first.
    blattwart::sortNaturally(m_names);
}

qsizetype DrawingNames::size() const
{
    return m_names.size();
}

QString DrawingNames::at(qsizetype index) const
{
    return m_names.at(index);
}

QStringList DrawingNames::toList() const
{
    return m_names;
}

void DrawingNames::removeIf(const std::function<bool(const QString &name)> &drop)
{
    m_names.removeIf(drop);
}

DrawingNames listDrawingNames(const QString &folder, bool *readable)
{
    return DrawingNames(listDrawings(folder, readable));
}

#else

DrawingNames::DrawingNames(const QStringList &names)
{
    for (const QString &name : names)
        append(name);
}

void DrawingNames::append(const QString &name)
{
    // The temporary byte array lives until the call returns, by which time appendBytes has copied
    // it.
    appendBytes(nameToBytes(name).constData());
}

void DrawingNames::appendBytes(const char *name)
{
    // Taken before the bytes go in: "a.drw" and "b.drw" start at 0 and 6. At 32 bits, a start
    // reaches only the first 4 GiB of m_bytes.
    m_starts.push_back(quint32(m_bytes.size()));
    // The NUL is what ends a name for the readers, which are handed a bare pointer and no length.
    m_bytes.append(name, qsizetype(std::strlen(name) + 1)); // with its NUL
}

void DrawingNames::sortNaturally()
{
    // The keys straight from the bytes; a name becomes text only where two keys are equal.
    const std::vector<quint32> order = detail::orderByKeys(
        m_starts.size(),
        [this](std::size_t i, detail::SortKeys &keys) {
            // From 16384 names on this may run on several threads at once, so it only reads;
            // m_starts must stay unchanged until the order is complete.
            detail::appendNaturalSortKeyOfBytes(QByteArrayView(m_bytes.constData() + m_starts[i]), keys);
        },
        [this](quint32 a, quint32 b) { return at(qsizetype(a)) < at(qsizetype(b)); });
    std::vector<quint32> sorted(order.size());
    // The order holds old positions: starts {0, 6, 12} with order {2, 0, 1} become {12, 0, 6}. The
    // bytes themselves never move.
    for (std::size_t i = 0; i < order.size(); ++i)
        sorted[i] = m_starts[order[i]];
    m_starts = std::move(sorted);
}

qsizetype DrawingNames::size() const
{
    return qsizetype(m_starts.size());
}

// The index must lie in [0, size()), as it is not checked. The text is decoded anew on each call.
QString DrawingNames::at(qsizetype index) const
{
    return nameFromBytes(m_bytes.constData() + m_starts[std::size_t(index)]);
}

QStringList DrawingNames::toList() const
{
    QStringList names;
    names.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        names.append(at(i));
    return names;
}

void DrawingNames::removeIf(const std::function<bool(const QString &name)> &drop)
{
    // Only the start is dropped; the name's bytes stay in m_bytes, so the other starts remain
    // valid but that memory is not given back.
    std::erase_if(m_starts, [&](quint32 start) { return drop(nameFromBytes(m_bytes.constData() + start)); });
}

DrawingNames listDrawingNames(const QString &folder, bool *readable)
{
    DrawingNames names;
    // With a null list the sink passes over the subfolders without decoding them.
    FolderSink sink(names, nullptr);
    const bool wasReadable = detail::readFolderEntries(folder, true, sink);
    if (readable)
        *readable = wasReadable;
    names.sortNaturally();
    return names;
}

#endif

QStringList listSubfolders(const QString &folder, bool followLinks)
{
    // The drawings are collected too and go with the temporary.
    QStringList names = detail::readFolderEntries(folder, followLinks).subfolders;
    sortNaturally(names);
    return names;
}

} // namespace blattwart
