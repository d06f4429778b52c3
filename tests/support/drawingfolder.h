// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace blattwart::test {

// What stands at a file-list entry's path when a command checks it.
enum class EntryKind {
    Drawing, // a drawing with the given model name at character 725
    Missing, // nothing: deleted after the list was filled
    Folder,  // a folder with a drawing's name
    Fifo,    // a named pipe with a drawing's name; on Windows, where no pipe lies in a folder,
             // a drawing that another program holds open without sharing it, until the next
             // entries are created
    DanglingLink, // POSIX: a symbolic link with a drawing's name to a file that is not there
};

struct Entry {
    QString Name;
    EntryKind Kind = EntryKind::Drawing;
    QByteArray ModelName;
};

// Creates what the entries name inside folder; fails the current test on error.
void createEntries(const QString &folder, const std::vector<Entry> &entries);

// The entries' names, in their order.
QStringList entryNames(const std::vector<Entry> &entries);

} // namespace blattwart::test
