// SPDX-License-Identifier: MIT
// The main() of every test program, compiled into each one. A program that links Qt Widgets
// gets a QApplication, headless on the offscreen platform unless the caller chose another (for
// instance xcb under Xvfb); the others get a QCoreApplication and no Widgets at all.
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QFont>
#else
#include <QCoreApplication>
#endif

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
#ifdef QT_WIDGETS_LIB
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    return RUN_ALL_TESTS();
}
