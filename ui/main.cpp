// SPDX-License-Identifier: MIT
#include "form1.h"
#include "sessionbus.h"
#include "startargs.h"
#include "terminationclose.h"

#include <engine/allocatorarenas.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything opens a descriptor: a closed standard stream gets /dev/null in its place.
    blattwart::fillClosedStandardDescriptors();
    const blattwart::StartRequest request =
        blattwart::readStartArguments(blattwart::startArguments(argc, argv));
    if (request.exitStatus)
        return *request.exitStatus;
    // The folder sweep checks on up to 128 threads; under a limit of address space their own
    // allocator arenas would take it all. A setting for the whole process, so made here, first.
    blattwart::shareAllocatorArenasUnderAddressLimit();
    blattwart::avoidSessionBusAutolaunch();
    blattwart::holdStartMessages(); // without a display: one line and exit 1, not an abort
    QApplication app(argc, argv);
    blattwart::releaseStartMessages();
    QApplication::setDesktopFileName(QStringLiteral("blattwart"));

    blattwart::Form1 window(request.place);
    blattwart::closeOnTermination(&window);
    window.show();
    return QApplication::exec();
}
