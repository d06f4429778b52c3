// SPDX-License-Identifier: MIT
// The main() of every test program, linked into each one. A program that links Qt Widgets
// gets a QApplication, headless on the offscreen platform unless the caller chose another (for
// instance xcb under Xvfb); the others get a QCoreApplication and no Widgets at all.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QFont>
#else
#include <QCoreApplication>
#endif

#include "threadwatch.h"
#ifdef QT_WIDGETS_LIB
#include "../../ui/scalefactor.h"
#endif

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // The program has started: under Wine, the runner (wine-run) tells a program that never got
    // here, which it runs once more, from one that failed (see there).
    if (const char *mark = std::getenv("BLATTWART_STARTED_MARK")) {
        if (std::FILE *file = std::fopen(mark, "w")) {
            std::fputs("started\n", file);
            std::fclose(file);
        }
    }
#ifdef QT_WIDGETS_LIB
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    blattwart::raiseScaleFactorBelowOne(); // as the program's main: a window drawn whole
    QApplication app(argc, argv);
    // One default font on every machine, whatever fonts are installed: the places the tests
    // check are those of a font that fits the layout. Tests of other fonts set their own. With
    // BLATTWART_TEST_FONT=system the window system's own font stays, as a user's window has it
    // (the runs on the Windows platform under Wine, whose font is Tahoma there as on Windows).
    if (qEnvironmentVariable("BLATTWART_TEST_FONT") != QLatin1String("system"))
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status == 0 && !BLATTWART_TEST_THREADS_LABEL && blattwart::test::threadsStartedByTheProgram() > 0) {
        std::fprintf(stderr,
                     "This test started %d thread(s) of the program's own, but its program carries no "
                     "\"threads\" label:\ngive it THREADS in blattwart_add_test, so that the "
                     "ThreadSanitizer run checks it.\n",
                     blattwart::test::threadsStartedByTheProgram());
        return 1;
    }
    return status;
}
