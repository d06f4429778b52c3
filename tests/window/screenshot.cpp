// SPDX-License-Identifier: MIT
// Makes the picture of the window for the documentation: the window on a drawing folder after
// a sweep, with one listed name clicked. Run by scripts/screenshot.
//
//   window_screenshot <drawing folder> <output.png>
#include <ui/form1.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config;
    // The window reads and writes the settings store: keep the user's own out of it.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    if (argc != 3 || !config.isValid()) {
        QTextStream(stderr) << "usage: window_screenshot <drawing folder> <output.png>\n";
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString output = QString::fromLocal8Bit(argv[2]);

    blattwart::Form1 window([] { return QStringList{QDir::rootPath()}; });
    window.setDirPath(folder);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("cmd_check")), Qt::LeftButton);
    auto *mismatches = window.findChild<QListView *>(QStringLiteral("List1"));
    if (mismatches->model()->rowCount() > 1) {
        const QModelIndex second = mismatches->model()->index(1, 0);
        QTest::mouseClick(mismatches->viewport(), Qt::LeftButton, {},
                          mismatches->visualRect(second).center());
    }
    QApplication::processEvents();

    if (!window.grab().save(output)) {
        QTextStream(stderr) << "cannot write " << output << "\n";
        return 1;
    }
    QTextStream(stdout) << "wrote " << output << " (" << window.counter() << " files checked)\n";
    return 0;
}
