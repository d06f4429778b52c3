// SPDX-License-Identifier: MIT
// Runs the folder sweep over one folder, on the in-memory controls, and prints what the user
// would see: the mismatch list, the model-name box and the status line, one a line. The tests
// run it under limits of open files, processes and address space.
//
//   sweep_under_limits FOLDER CHECKS_IN_FLIGHT
#include <engine/allocatorarenas.h>
#include <handlers/handlers.h>
#include <tests/support/fakecontrols.h>

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 64;
    using namespace blattwart;
    shareAllocatorArenasUnderAddressLimit(); // as the window's main() does
    const QString folder = QString::fromLocal8Bit(argv[1]);
    test::FakeControls controls(NativePathStyle, {QStringLiteral("/")}, folder);
    controls.setFileFolder(folder);
    controls.setModelName(QStringLiteral("vorher"));
    sweepHandler(controls, NativePathStyle, QString::fromLocal8Bit(argv[2]).toInt());
    QString shown;
    for (const QString &mismatch : controls.mismatches())
        shown += mismatch + u'\n';
    shown += controls.modelName() + u'\n' + controls.status() + u'\n';
    std::fputs(shown.toUtf8().constData(), stdout);
    return 0;
}
