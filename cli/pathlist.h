// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <cstdio>
#include <memory>

namespace blattwart::cli {

// One entry of a list of PATHs: a name to check, or what is wrong with a line of the list.
struct ListedName {
    QString path;    // keeps the bytes of the name (see engine/filenames.h)
    QString problem; // not empty: the line gives no PATH; path is then what could be read of it
    qsizetype line = 0; // counted from 1 (with NUL-ended names: the name's number)
};

// The lists that people and their tools write, read one name at a time in bounded memory,
// whatever their length: UTF-8 (with or without a byte-order mark), UTF-16 LE or BE with their
// mark (as Windows PowerShell's ">" writes them), or the bytes of the names as find writes
// them. A line ends at LF, and a CR in front of the LF is no part of the name (an editor's or
// a Windows tool's CRLF); NUL-ended names are taken as they are, CR and all. On Windows a line
// that is no valid UTF-8 is read in the ANSI code page and, where no file has that name, in the
// OEM code page, which is what "dir /b > list.txt" writes (see listencoding.h).
class PathList final
{
public:
    // file: the open list, or null with openError saying why it could not be opened. name
    // names the list in errors. The list closes file unless it is stdin.
    PathList(std::FILE *file, bool nullSeparated, const QString &name, const QString &openError = {});
    ~PathList();
    Q_DISABLE_COPY_MOVE(PathList)

    // The next entry; false when the list is done. Empty lines are passed over. A list that
    // cannot be opened or read gives one entry with its problem, its path the list's name.
    bool next(ListedName &entry);

    const QString &name() const { return m_name; }
    // "line 4 of list.txt", "name 4 of list.txt": where an entry came from, for its errors.
    QString whereIs(const ListedName &entry) const;

    // The longest name a line may give, in bytes of UTF-8 (or of the name's own bytes): the
    // longest path the system takes. A longer line is an error, and reading goes on after it.
    static qsizetype longestName();

private:
    // Reads the next piece of the file into m_buffer; false at its end or on a read error.
    bool readMore();
    void takeByteOrderMark(QByteArray &chunk);

    std::FILE *m_file;
    bool m_nullSeparated;
    QString m_name;
    QString m_openError;
    QString m_readError;
    bool m_done = false;
    bool m_started = false; // the byte-order mark was looked for
    std::unique_ptr<QStringDecoder> m_utf16; // set for a UTF-16 list: its text becomes UTF-8
    QByteArray m_buffer; // UTF-8 or the names' own bytes, from m_position on not yet taken
    qsizetype m_position = 0;
    qsizetype m_line = 0;
};

} // namespace blattwart::cli
