// SPDX-License-Identifier: MIT
#include "form1.h"
#include "sessionbus.h"
#include "terminationclose.h"

#include <engine/allocatorarenas.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // The folder sweep checks on up to 128 threads; under a limit of address space their own
    // allocator arenas would take it all. A setting for the whole process, so made here, first.
    blattwart::shareAllocatorArenasUnderAddressLimit();
    blattwart::avoidSessionBusAutolaunch();
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("blattwart"));

    blattwart::Form1 window;
    blattwart::closeOnTermination(&window);
    window.show();
    return QApplication::exec();
}
