// SPDX-License-Identifier: MIT
#include "form1.h"
#include "terminationclose.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("blattwart"));

    blattwart::Form1 window;
    blattwart::closeOnTermination(&window);
    window.show();
    return QApplication::exec();
}
