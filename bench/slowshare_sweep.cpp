// SPDX-License-Identifier: MIT
// The window's folder sweep (offscreen) over one folder: one check after the other ("before")
// and with the checks in flight that the sweep button runs ("after"), in the same run. Prints
// one line per kind: the best time in seconds and what the sweep left on screen, so that a
// caller can tell that both left the same.
//
//   slowshare_sweep FOLDER [before|after|both] [rounds=3]
#include <handlers/handlers.h>
#include <ui/form1.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

namespace {

using namespace blattwart;

// What the sweep left: the status line, the model-name box and a digest of the mismatch list.
QString screenSummary(Form1 &window)
{
    QCryptographicHash digest(QCryptographicHash::Sha1);
    auto *list = window.findChild<QListView *>(QStringLiteral("List1"));
    const int rows = list && list->model() ? list->model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        digest.addData((window.mismatchEntry(row) + u'\n').toUtf8());
    auto *modelName = window.findChild<QLineEdit *>(QStringLiteral("Text1"));
    return QStringLiteral("status=\"%1\" model=\"%2\" rows=%3 list=%4")
        .arg(window.counter() + QStringLiteral(" files checked"), modelName ? modelName->text() : QString())
        .arg(rows)
        .arg(QString::fromLatin1(digest.result().toHex().left(12)));
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir temporary;
    if (!temporary.isValid())
        return 1;
    // The window reads and writes the settings store: keep the user's own out of it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(temporary.path() + QStringLiteral("/config")));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(temporary.path()));
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [before|after|both] [rounds]\n", argv[0]);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    const QString mode = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("both");
    const int rounds = argc > 3 ? qMax(1, QString::fromLocal8Bit(argv[3]).toInt()) : 3;

    Form1 window([folder] { return QStringList{folder}; });
    window.setDirPath(folder);
    window.show();
    QApplication::processEvents();
    auto *sweepButton = window.findChild<QPushButton *>(QStringLiteral("cmd_check"));
    if (!sweepButton || window.fileCount() == 0) {
        std::fprintf(stderr, "no drawings listed in %s\n", argv[1]);
        return 1;
    }

    QTextStream out(stdout);
    const auto measure = [&](const QString &label, const auto &sweep) {
        double best = 0;
        for (int round = 0; round < rounds; ++round) {
            QElapsedTimer timer;
            timer.start();
            sweep();
            const double seconds = double(timer.nsecsElapsed()) / 1e9;
            best = round == 0 ? seconds : std::min(best, seconds);
            QApplication::processEvents();
        }
        out << label << ' ' << QString::number(best, 'f', 3) << ' ' << window.fileCount() << ' '
            << screenSummary(window) << Qt::endl;
    };
    if (mode == u"before" || mode == u"both")
        measure(QStringLiteral("before"), [&] { sweepHandler(window, NativePathStyle, 1); });
    if (mode == u"after" || mode == u"both")
        measure(QStringLiteral("after"), [&] { sweepButton->click(); });
    return 0;
}
