// SPDX-License-Identifier: MIT
// Looks at the screen of an X display as a user sees it, for the tests of the real program at
// a scale (program_scale_test.sh): whether the window at the given place, in device pixels,
// lies within the screen and shows the whole of itself. The whole window is drawn where its
// status line, the grey band along the window's bottom, shows across it (from 16 to 489 of the
// window's 502 pixels, at any scale): a window drawn only in part shows its top left corner.
//
//   window_screen_look <x> <y> <width> <height> <output.png>
// Exit status 0: drawn whole and within the screen; 1: not; 2: a wrong call.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>

namespace {

bool isStatusGrey(QRgb pixel)
{
    // The status line's background, 0xE0E0E0, as the screen shows it.
    return std::abs(qRed(pixel) - 0xE0) <= 6 && std::abs(qGreen(pixel) - 0xE0) <= 6 && std::abs(qBlue(pixel) - 0xE0) <= 6;
}

} // namespace

int main(int argc, char *argv[])
{
    // The screen in its own device pixels, whatever scale the program under test was given.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_FONT_DPI");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 6) {
        err << "usage: window_screen_look <x> <y> <width> <height> <output.png>\n";
        return 2;
    }
    const QRect window(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || window.isEmpty()) {
        err << "no screen, or an empty window\n";
        return 2;
    }
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    shot.copy(window).save(QString::fromLocal8Bit(argv[5]));
    QTextStream out(stdout);
    out << "screen " << shot.width() << "x" << shot.height() << ", window " << window.width() << "x" << window.height()
        << " at " << window.x() << "," << window.y() << "\n";
    bool whole = true;
    if (!shot.rect().contains(window)) {
        out << "the window lies beyond the screen\n";
        whole = false;
    }
    // The lowest row in the window's bottom eighth with the longest run of the status grey.
    const QRect visible = window & shot.rect();
    int bestRow = -1, bestLeft = 0, bestRight = -1;
    for (int y = visible.bottom(); y >= visible.top() && y >= window.top() + window.height() * 7 / 8; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        int left = -1;
        for (int x = visible.left(); x <= visible.right() + 1; ++x) {
            const bool grey = x <= visible.right() && isStatusGrey(line[x]);
            if (grey && left < 0)
                left = x;
            if (!grey && left >= 0) {
                if (x - left > bestRight - bestLeft + 1) {
                    bestRow = y;
                    bestLeft = left;
                    bestRight = x - 1;
                }
                left = -1;
            }
        }
    }
    // The band from 16/502 to 489/502 of the width; its text covers a little of it.
    const int band = bestRight - bestLeft + 1;
    out << "status band: " << band << " pixels from x " << (bestLeft - window.x()) << " in row "
        << (bestRow - window.y()) << "\n";
    if (bestRow < 0 || band < window.width() * 473 / 502 / 2 || bestRight - window.x() < window.width() * 489 / 502 - 4) {
        out << "the status line does not show across the window's bottom: the window is not drawn whole\n";
        whole = false;
    }
    return whole ? 0 : 1;
}
