#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // Headless unless the caller chose a platform (for instance xcb under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // One default font on every machine, whatever fonts are installed: the places the tests
    // check are those of a font that fits the layout. Tests of other fonts set their own.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
