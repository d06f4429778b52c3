// SPDX-License-Identifier: MIT
// The window as a native Wayland client, on a compositor of its own (scripts/with-weston runs
// this program there): it comes up at its size, and what the compositor puts on the screen is,
// pixel for pixel, what the window paints, at the start and after a click and a sweep. The
// compositor's screenshots are saved to look at. On any other platform the tests skip.

#include <tests/support/windowtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace blattwart::test {
namespace {

// The compositor's whole output, as weston's screenshooter saves it; null when it could not.
QImage screenshot()
{
    QTemporaryDir folder;
    QProcess shooter;
    shooter.setWorkingDirectory(folder.path());
    shooter.start(QStringLiteral("weston-screenshooter"), {});
    if (!shooter.waitForFinished(30000) || shooter.exitStatus() != QProcess::NormalExit || shooter.exitCode() != 0)
        return {};
    const QStringList shots = QDir(folder.path()).entryList({QStringLiteral("wayland-screenshot-*.png")}, QDir::Files);
    if (shots.size() != 1)
        return {};
    return QImage(folder.filePath(shots.first())).convertToFormat(QImage::Format_RGB32);
}

// Where picture lies in screen, every pixel the same (both RGB32); none when it lies nowhere.
std::optional<QPoint> placeIn(const QImage &screen, const QImage &picture)
{
    const auto sameAt = [&](int left, int top) {
        for (int y = 0; y < picture.height(); ++y) {
            const auto *shown = reinterpret_cast<const QRgb *>(screen.constScanLine(top + y)) + left;
            const auto *painted = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
            if (!std::equal(painted, painted + picture.width(), shown))
                return false;
        }
        return true;
    };
    for (int top = 0; top + picture.height() <= screen.height(); ++top)
        for (int left = 0; left + picture.width() <= screen.width(); ++left)
            if (sameAt(left, top))
                return QPoint(left, top);
    return std::nullopt;
}

class Form1OnWayland : public WindowOnFolder {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            GTEST_SKIP() << "not a Wayland client here (scripts/with-weston runs this program on weston)";
        WindowOnFolder::SetUp();
        if (HasFatalFailure())
            return;
        openWindow({{QStringLiteral("Achse.drw"), EntryKind::Drawing, "NABE"},
                    {QStringLiteral("Welle.drw"), EntryKind::Drawing, "WELLE"}});
    }

    // Waits until the compositor shows what the window paints now, then saves the screen as
    // name. The compositor takes the window's new frame at its next repaint: a few tries.
    void expectOnScreen(const QString &name)
    {
        const QImage painted = m_window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(painted.size(), m_window->size()); // one pixel of the window, one of the screen
        QImage screen;
        std::optional<QPoint> place;
        for (int attempt = 0; attempt < 50 && !place; ++attempt) {
            QTest::qWait(100);
            screen = screenshot();
            ASSERT_FALSE(screen.isNull()) << "weston-screenshooter saved no screenshot";
            place = placeIn(screen, painted);
        }
        const QString artifacts = QStringLiteral(BLATTWART_ARTIFACT_DIR);
        ASSERT_TRUE(QDir().mkpath(artifacts));
        EXPECT_TRUE(screen.save(artifacts + QLatin1Char('/') + name));
        EXPECT_TRUE(place.has_value()) << "the screen does not show the window as it paints itself: "
                                       << name.toStdString();
    }
};

TEST_F(Form1OnWayland, ComesUpAtItsSizeAndTheScreenShowsIt)
{
    EXPECT_EQ(m_window->size(), QSize(502, 352));
    ASSERT_NE(m_window->windowHandle(), nullptr);
    EXPECT_EQ(m_window->windowHandle()->size(), QSize(502, 352));
    expectOnScreen(QStringLiteral("form1-wayland-start.png"));
}

TEST_F(Form1OnWayland, AClickAndASweepReachTheScreen)
{
    clickFile(0); // Achse.drw names NABE
    EXPECT_EQ(status(), MismatchText);
    EXPECT_EQ(modelName(), QStringLiteral("NABE"));
    expectOnScreen(QStringLiteral("form1-wayland-after-click.png"));

    pressSweep();
    EXPECT_EQ(status(), QStringLiteral("2 files checked"));
    EXPECT_EQ(mismatchRows(), QStringList{QStringLiteral("ACHSE")});
    expectOnScreen(QStringLiteral("form1-wayland-after-sweep.png"));
}

} // namespace
} // namespace blattwart::test
