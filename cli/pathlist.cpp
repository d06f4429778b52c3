// SPDX-License-Identifier: MIT
#include "pathlist.h"

#include "listencoding.h"

#include <engine/systemerror.h>

#include <cerrno>

namespace blattwart::cli {

namespace {

constexpr qsizetype listReadSize = 64 * 1024;

} // namespace

PathList::PathList(std::FILE *file, bool nullSeparated, const QString &name, const QString &openError)
    : m_file(file)
    , m_nullSeparated(nullSeparated)
    , m_name(name)
    , m_openError(openError)
{
    // A null file without a reason still gets an error text, so next() reports the list and never
    // reads from a null stream.
    if (!m_file && m_openError.isEmpty())
        m_openError = cLibraryErrorText(EBADF);
}

PathList::~PathList()
{
    if (m_file && m_file != stdin)
        std::fclose(m_file);
}

qsizetype PathList::longestName() { return longestListLine(); }

QString PathList::whereIs(const ListedName &entry) const
{
    const QString list = m_name == QLatin1String("-") ? QStringLiteral("standard input") : m_name;
    if (entry.line == 0)
        return QStringLiteral("the --files-from list");
    return QStringLiteral("%1 %2 of %3").arg(m_nullSeparated ? u"name" : u"line").arg(entry.line).arg(list);
}

bool PathList::next(ListedName &entry)
{
    if (m_done)
        return false;
    if (!m_openError.isEmpty()) {
        m_done = true;
        entry = {m_name, m_openError, 0};
        return true;
    }
    const char separator = m_nullSeparated ? '\0' : '\n';
    // A line longer than any name is not kept: its bytes go as they come, up to its end.
    bool tooLong = false;
    for (;;) {
        const qsizetype end = m_buffer.indexOf(separator, m_position);
        if (end < 0) {
            // Memory stays bounded because the unfinished line is thrown away piece by piece.
            // m_line is left alone meanwhile, so the line counts once and gives one error when its
            // end is found.
            if (m_buffer.size() - m_position > longestName() + 1) { // + the CR of a CRLF
                tooLong = true;
                m_buffer.clear();
                m_position = 0;
            }
            if (readMore())
                continue;
            m_done = true;
            // An unfinished line before a read error is dropped, as it may be only the start of a
            // name.
            if (std::ferror(m_file)) {
                entry = {m_name, m_readError, 0};
                return true;
            }
            if (m_position == m_buffer.size() && !tooLong)
                return false;
            // The last line, without a line end.
        }
        // With "a\r\nb" buffered, end is 2: the line is "a\r", m_position becomes 3 and the CR is
        // chopped below. The next call finds no separator and, at the end of the file, takes "b"
        // up to the buffer's size.
        const qsizetype stop = end >= 0 ? end : m_buffer.size();
        QByteArray line = m_buffer.sliced(m_position, stop - m_position);
        m_position = end >= 0 ? end + 1 : stop;
        ++m_line;
        if (!m_nullSeparated && line.endsWith('\r'))
            line.chop(1); // CR LF ends the line; a name that ends in CR comes NUL-ended
        if (tooLong || line.size() > longestName()) {
            entry = {m_name, tooLongText(), m_line};
            return true;
        }
        // Empty lines have been counted already, so later line numbers match what an editor shows.
        if (line.isEmpty()) {
            if (m_done)
                return false;
            continue;
        }
        entry.line = m_line;
        entry.problem = nameFromListLine(line, entry.path);
        return true;
    }
}

bool PathList::readMore()
{
    if (std::feof(m_file) || std::ferror(m_file))
        return false;
    m_buffer.remove(0, m_position);
    m_position = 0;
    QByteArray chunk(listReadSize, Qt::Uninitialized);
    errno = 0;
    const std::size_t got = std::fread(chunk.data(), 1, std::size_t(listReadSize), m_file);
    // Kept now because bytes that came before the error are still used first, and errno may have
    // changed by the time next() reports it.
    if (std::ferror(m_file))
        m_readError = cLibraryErrorText(errno != 0 ? errno : EIO);
    chunk.resize(qsizetype(got));
    if (!m_started) {
        // fread gives fewer bytes than asked only at the end: a mark is whole in the first piece.
        m_started = true;
        takeByteOrderMark(chunk);
    }
    // The decoder lives as long as the list, so a character split between two pieces is completed
    // by the second.
    if (m_utf16)
        chunk = QString((*m_utf16)(chunk)).toUtf8();
    m_buffer += chunk;
    return got > 0;
}

// The mark is cut off or it would become part of the first name. UTF-16 without a mark gets no
// decoder and is split as plain bytes.
void PathList::takeByteOrderMark(QByteArray &chunk)
{
    if (chunk.startsWith("\xEF\xBB\xBF")) {
        chunk.remove(0, 3);
    } else if (chunk.startsWith("\xFF\xFE")) {
        m_utf16 = std::make_unique<QStringDecoder>(QStringDecoder::Utf16LE);
        chunk.remove(0, 2);
    } else if (chunk.startsWith("\xFE\xFF")) {
        m_utf16 = std::make_unique<QStringDecoder>(QStringDecoder::Utf16BE);
        chunk.remove(0, 2);
    }
}

} // namespace blattwart::cli
