// SPDX-License-Identifier: MIT
#include "form1.h"
#include "scalefactor.h"
#include "sessionbus.h"
#include "startargs.h"
#include "terminationclose.h"

#include <engine/allocatorarenas.h>

#include <QApplication>
#include <QString>
#include <QTextStream>

#include <optional>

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
    // A scale below 1 would show a corner of the window only (see scalefactor.h): the user who
    // asked for it learns why the window has its full size.
    if (const std::optional<double> asked = blattwart::raiseScaleFactorBelowOne())
        QTextStream(stderr) << "blattwart: QT_SCALE_FACTOR=" << QString::number(*asked)
                            << ": unter 1 zeichnet Qt das Fenster nur zum Teil, es erscheint in voller Größe\n";
    blattwart::holdStartMessages(); // without a display: one line and exit 1, not an abort
    QApplication app(argc, argv);
    blattwart::releaseStartMessages();
    QApplication::setDesktopFileName(QStringLiteral("blattwart"));

    blattwart::Form1 window(request.place);
    blattwart::closeOnTermination(&window);
    window.show();
    return QApplication::exec();
}
