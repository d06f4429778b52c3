// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdio>

namespace blattwart::cli {

// How the line of a list of PATHs becomes a name, one file per platform.
//
// POSIX (listencoding_posix.cpp): a name is bytes; the line's bytes are the name, whatever
// they are. Windows (listencoding_win.cpp): a name is text. A line of valid UTF-8 is UTF-8;
// any other line was written in a code page: first the ANSI code page (Notepad's "ANSI",
// PowerShell's Out-File -Encoding Default), and where no file has that name the OEM code page
// (cmd's "dir /b > list.txt", code page 850 on a German Windows):
//
//     bytes "Gr\x94\xe1e.drw": in 1252 "Gr”áe.drw", no such file; in 850 "Größe.drw", there.

// The name that line gives (path) and, when it gives none, why (the returned text, empty when
// the name is good). path is then the line as best read, for the error record.
QString nameFromListLine(QByteArrayView line, QString &path);

// The longest line a name can come from, in bytes: the longest path the system takes, in the
// bytes of the list (on Windows 32,767 characters, up to three bytes each in UTF-8).
qsizetype longestListLine();

// The reason given for a longer line: "Longer than the longest path the system takes, ...".
QString tooLongText();

// Opens the list of PATHs that name names for reading its bytes: "-" is standard input. Null,
// with the reason in error, when it cannot be opened.
std::FILE *openPathList(const QString &name, QString &error);

} // namespace blattwart::cli
