// SPDX-License-Identifier: MIT
#pragma once

#include "fakecontrols.h"

#include <handlers/handlers.h>

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace blattwart::test {

// Three drives in one path style: A holds the start folder, B can be read as well, Bad cannot.
// Windows style: drive letters behind a FakeDirProbe. POSIX style: volumes on real folders of a
// temporary folder, the unreadable one deleted, probed by the real DirExists.
class World final {
public:
    explicit World(PathStyle style);
    Q_DISABLE_COPY_MOVE(World)

    const PathStyle style;
    QStringList drives;
    QString driveA, driveB, driveBad; // drive values as the drive list gives them
    QString rootA, rootB;             // the roots as the directory list reports them
    QString home;                     // the start folder, below rootA
    QString sub;                      // a subfolder of home
    QString folderB;                  // a folder below rootB

    // The folder probe for the navigation; every path asked about lands in probeQueries.
    DirProbe probe();
    QStringList probeQueries;

    // The drive's medium is gone.
    void makeUnreadable(const QString &driveValue);

    // The model of the window's controls on startFolder (home when empty), with its events
    // wired to the program's handlers and this world's probe, and the file list filled from
    // listings.
    std::unique_ptr<FakeControls> controls(const QString &startFolder = {});
    QHash<QString, QStringList> listings;

private:
    QTemporaryDir m_tmp;
    FakeDirProbe m_fakeProbe;
};

} // namespace blattwart::test
