// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace blattwart {

// On POSIX a file name is a string of bytes, most often UTF-8 but not always: drawings copied
// from Windows machines or unpacked from old archives carry Latin-1 and Windows-1252 names.
// The program carries a name as text in which every byte that is not part of valid UTF-8 is
// kept as one lone low surrogate, U+DC00 plus the byte (U+DC80 to U+DCFF). Valid UTF-8 never
// yields a lone surrogate, so the text turns back into exactly the bytes it came from:
//
//     bytes "M\xfcller.drw"  ->  text u"M\udcfcller.drw"  ->  bytes "M\xfcller.drw"
//
// and for the base name and for display the kept byte reads as its Windows-1252 character,
// the drawings' own code page: shownName gives u"Müller.drw".

// The text of a file name or path as the file system gives its bytes.
QString nameFromBytes(QByteArrayView bytes);

// The bytes that name the file: the exact inverse of nameFromBytes. Characters that no bytes
// give (a lone surrogate outside the kept range) become U+FFFD.
QByteArray nameToBytes(QStringView name);

// The name as a person reads it: each kept byte as its Windows-1252 character.
QString shownName(const QString &name);

// Whether the name holds a byte that is no valid UTF-8.
bool holdsKeptBytes(QStringView name);

// The process's current folder, by its exact bytes on POSIX; empty when it cannot be told.
QString currentFolder();

} // namespace blattwart
