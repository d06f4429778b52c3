// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace blattwart {

// Gives each of standard input, output and error that the program was started without an open
// /dev/null, so that the first file or connection the program opens cannot take its number and
// receive its messages. Called first in main, before anything opens a descriptor. (Nothing to
// do on Windows, where a closed standard handle is no number another file can take.)
void fillClosedStandardDescriptors();

// What the window program was asked to do by its arguments.
struct StartRequest {
    // Set: the program is done, with this exit status, before any window (--help, --version,
    // a usage error); what it had to say is written already.
    std::optional<int> exitStatus;
    // The folder or drawing to open instead of the saved folder; empty: the saved folder.
    QString place;
};

// Reads the window program's arguments (without the program's name): "--help" and "--version"
// print to standard output and end with 0; one folder or drawing is opened; any other option,
// or a second place, is a usage message on standard error and 64. "--" ends the options.
StartRequest readStartArguments(const QStringList &arguments);
// The program's arguments as the system gave them, without the program's name (on Windows
// from the wide command line, so that any name survives).
QStringList startArguments(int argc, char *argv[]);
// The texts of --help and --version.
QString startUsageText();
QString startVersionText();

// Around the construction of the application object: holdStartMessages keeps the toolkit's
// messages back; where no platform plugin can start (no display to reach) the one line "no
// display" is said on standard error and the program ends with status 1 instead of the
// toolkit's abort. releaseStartMessages passes on what was held back and hands the messages
// back to the handler before.
void holdStartMessages();
void releaseStartMessages();

} // namespace blattwart
