// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

// POSIX: a folder or entry at a path longer than the system takes whole (PATH_MAX), reached in
// steps each shorter than that, relative to the last. The drawing check, the window and
// blattwart-check all use it, so that a drawing of any depth is read wherever it is shown.
namespace blattwart::detail {

// The folder at an absolute path of any length, opened for reading (links followed); a
// shortage of handles is waited out. -1 with errno set when it fails.
int openFolderAtAnyDepth(const QByteArray &native);

// The subfolder name of the open folder base, opened for reading; a link in its place is not
// followed. -1 with errno set when it fails.
int openSubfolderAt(int base, const char *name);

// Closes a folder opened by openFolderAtAnyDepth or openSubfolderAt.
void closeFolderHandle(int fd);

} // namespace blattwart::detail
