// SPDX-License-Identifier: MIT
#pragma once

#include "pathstyle.h"

#include <QString>

namespace blattwart {

// The model name starts at character 725 of the drawing's first line (byte offset 724).
inline constexpr int ModelNameOffset = 725;

enum class CheckVerdict {
    Skipped,    // no file at the path (nor the folder on the way to it): nothing was opened
    Match,      // the candidate spells the upper-cased base name
    Mismatch,   // it does not
    Unreadable, // the file is there (or cannot be told absent) but could not be opened or read,
                // or is no regular file
};

struct CheckResult {
    CheckVerdict Verdict = CheckVerdict::Skipped;
    QString BaseName;  // upper-cased base name; empty for Skipped
    QString Candidate; // the model name as read, after the NUL cut and the filter; empty unless read
    QString Reason;    // Skipped and Unreadable: why, as the system says it ("Permission denied")
    // The system stayed out of file handles or memory while the check waited to open the
    // drawing: Unreadable, but the verdict says nothing about the drawing itself.
    bool OutOfResources = false;
};

// The path of the entry sFileName (a drawing or a subfolder) in the folder sFolder. Windows: a
// folder of exactly three characters (a drive root such as "C:\") is followed directly by the
// name, any other gets "\". POSIX: "/" is followed directly by the name, any other folder gets "/".
QString EntryPath(const QString &sFolder, const QString &sFileName, PathStyle style = NativePathStyle);

// Checks one drawing. The base name comes from sNameSource by Zerlege, read as it is shown (a
// byte of a name that is no valid UTF-8 as its Windows-1252 character). The drawing is only
// read, never written, and is closed again before the call returns. Safe to call from any thread.
CheckResult CheckDrawing(const QString &sPath, const QString &sNameSource,
                         PathStyle style = NativePathStyle);

// The text without LF, CR, space, "!", "<", "=", ">", "?" and "@".
QString ModelNameFilter(const QString &text);

} // namespace blattwart
