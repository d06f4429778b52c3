// SPDX-License-Identifier: MIT
// The window opening a folder, for bench/folder_open_bench.sh, which times whole runs of it:
//
//   folder_open_bench filled        starts the window on the current folder and ends as soon as
//                                   its file list is filled (start to filled list)
//   folder_open_bench painted       starts the window and ends after its first paint
//   folder_open_bench open NAME     starts the window on the current folder, double-clicks its
//                                   subfolder NAME in the directory list and prints the
//                                   milliseconds until the file list is filled, and its rows
//   folder_open_bench minimal       a minimal Qt Widgets program: a window of one label, ended
//                                   after its first paint (the yardstick of "painted")
//   folder_open_bench widgets       the window's widgets alone (samewidgets.h), ended after
//                                   their first paint: what of "painted" the widgets cost
//
// The settings are read from XDG_CONFIG_HOME: the caller points it at an empty folder. Every run
// ends where its timing ends, without closing the window, so that it saves no settings.
#include "samewidgets.h"

#include <ui/dirlist.h>
#include <ui/dirlistmodel.h>
#include <ui/filelist.h>
#include <ui/form1.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

// Ends the process at once, without closing the window (which would save its settings) or
// taking anything down: what is timed ends here.
[[noreturn]] void endHere()
{
    std::fflush(stdout);
    ::_exit(0);
}

// Ends the program once the watched window has painted.
class FirstPaint final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, qApp, [] { endHere(); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

int openSubfolder(blattwart::Form1 &window, const QString &name)
{
    auto *dirs = window.findChild<blattwart::DirList *>(QStringLiteral("Dir1"));
    auto *files = window.findChild<blattwart::FileList *>(QStringLiteral("File1"));
    if (!dirs || !files)
        return 1;
    const auto &rows = dirs->dirModel()->rows();
    int row = -1;
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).name == name)
            row = i;
    }
    if (row < 0) {
        std::fprintf(stderr, "no subfolder %s in %s\n", qPrintable(name), qPrintable(dirs->path()));
        return 1;
    }
    const QModelIndex index = dirs->model()->index(row, 0);
    dirs->scrollTo(index);
    QCoreApplication::processEvents();
    const QPointF at = dirs->visualRect(index).center();
    QMouseEvent press(QEvent::MouseButtonDblClick, at, dirs->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QElapsedTimer timer;
    timer.start();
    QCoreApplication::sendEvent(dirs->viewport(), &press);
    QCoreApplication::processEvents();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("%.3f %d\n", ms, files->count());
    endHere();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const char *mode = argc > 1 ? argv[1] : "";
    FirstPaint firstPaint;
    if (std::strcmp(mode, "minimal") == 0) {
        QLabel window(QStringLiteral("Blattwart"));
        window.resize(502, 352);
        window.installEventFilter(&firstPaint);
        window.show();
        return QApplication::exec();
    }
    if (std::strcmp(mode, "widgets") == 0) {
        const std::unique_ptr<QWidget> window = makeSameWidgets();
        window->installEventFilter(&firstPaint);
        window->show();
        return QApplication::exec();
    }
    blattwart::Form1 window;
    if (std::strcmp(mode, "filled") == 0)
        endHere(); // the file list is filled when the window is made
    window.show();
    if (std::strcmp(mode, "painted") == 0) {
        window.installEventFilter(&firstPaint);
        return QApplication::exec();
    }
    if (std::strcmp(mode, "open") == 0 && argc > 2) {
        QCoreApplication::processEvents();
        return openSubfolder(window, QString::fromLocal8Bit(argv[2]));
    }
    std::fprintf(stderr, "usage: folder_open_bench filled|painted|minimal|widgets|open NAME\n");
    return 64;
}
