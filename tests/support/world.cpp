// SPDX-License-Identifier: MIT
#include "world.h"

#include <engine/pathprobe.h>

#include <QDir>

#include <gtest/gtest.h>

namespace blattwart::test {

World::World(PathStyle style_)
    : style(style_)
    , m_fakeProbe(style_, {})
{
    if (style == PathStyle::Windows) {
        // The value of a drive can carry a label while its root does not: "d: [Daten]" goes with
        // "D:\". The drive "e:" gets no folder below, which makes it the unreadable one.
        drives = QStringList{QStringLiteral("c:"), QStringLiteral("d: [Daten]"),
                             QStringLiteral("e:")};
        rootA = QStringLiteral("C:\\");
        rootB = QStringLiteral("D:\\");
        home = QStringLiteral("C:\\Zeichnungen");
        sub = QStringLiteral("C:\\Zeichnungen\\Alt");
        folderB = QStringLiteral("D:\\Projekte");
        for (const QString &folder : {rootA, home, sub, rootB, folderB})
            m_fakeProbe.addFolder(folder);
    } else {
        EXPECT_TRUE(m_tmp.isValid());
        const QString base = m_tmp.path();
        drives = QStringList{base + QStringLiteral("/a"), base + QStringLiteral("/b"),
                             base + QStringLiteral("/gone")};
        // In this style a drive's value and its root are the same path, a folder of the temporary
        // tree.
        rootA = drives.at(0);
        rootB = drives.at(1);
        home = rootA + QStringLiteral("/Zeichnungen");
        sub = home + QStringLiteral("/Alt");
        folderB = rootB + QStringLiteral("/Projekte");
        EXPECT_TRUE(QDir().mkpath(sub));
        EXPECT_TRUE(QDir().mkpath(folderB));
        // A volume that was there and has been taken away.
        EXPECT_TRUE(QDir().mkpath(drives.at(2)));
        EXPECT_TRUE(QDir(drives.at(2)).removeRecursively());
    }
    // Both styles list the drives in the order A, B, Bad, on which these positions rely.
    driveA = drives.at(0);
    driveB = drives.at(1);
    driveBad = drives.at(2);
    listings = {{rootA, {QStringLiteral("wurzel.drw")}},
                {home, {QStringLiteral("welle.drw"), QStringLiteral("welle.drw.2")}},
                {sub, {QStringLiteral("alt.drw")}},
                {rootB, {QStringLiteral("flansch.drw")}},
                {folderB, {QStringLiteral("lager.drw"), QStringLiteral("lager.drw.3")}}};
}

DirProbe World::probe()
{
    // The function refers to this world, both to record the query and to answer it, so the world
    // must outlive everything that holds the probe.
    return [this](const QString &path) {
        probeQueries.append(path);
        if (style == PathStyle::Windows)
            return m_fakeProbe(path);
#ifdef Q_OS_WIN
        // The POSIX world on a Windows machine: its folders are real, written with "/"; a path
        // with "\" (the default "C:\") names none, as on a POSIX system.
        if (path.contains(QLatin1Char('\\')))
            return false;
#endif
        return DirExists(path);
    };
}

void World::makeUnreadable(const QString &driveValue)
{
    // The fake probe forgets the drive, while the POSIX volume is really deleted with all that is
    // in it.
    if (style == PathStyle::Windows)
        m_fakeProbe.removeDrive(driveValue);
    else
        EXPECT_TRUE(QDir(driveValue).removeRecursively());
}

std::unique_ptr<FakeControls> World::controls(const QString &startFolder)
{
    auto fake = std::make_unique<FakeControls>(style, drives,
                                               startFolder.isEmpty() ? home : startFolder);
    // The listings are looked up at each call, so a test can change them after the controls are
    // made. A folder without an entry gives an empty list. The world must outlive the controls.
    fake->setFileLister([this](const QString &folder) { return listings.value(folder); });
    fake->runHandlers(style, probe());
    return fake;
}

} // namespace blattwart::test
