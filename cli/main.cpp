// SPDX-License-Identifier: MIT
#include "checkrun.h"
#include "outputchannel.h"
#include "stopsignal.h"

#include <engine/filenames.h>

#include <QStringList>

#include <cstdio>

#ifdef Q_OS_WIN
#include <QCoreApplication>
#endif

int main(int argc, char *argv[])
{
    blattwart::cli::catchStopSignals(); // first: until then a signal ends the program unannounced
    QStringList arguments;
#ifdef Q_OS_WIN
    // Windows hands main() its arguments in the ANSI code page; Qt reads the wide ones.
    const QCoreApplication app(argc, argv);
    arguments = QCoreApplication::arguments().mid(1);
#else
    for (int i = 1; i < argc; ++i)
        arguments.append(blattwart::nameFromBytes(argv[i])); // a PATH is bytes, kept exactly
#endif
    blattwart::cli::StdioChannel out(stdout);
    blattwart::cli::StdioChannel err(stderr);
    return blattwart::cli::runProgram(arguments, out, err);
}
