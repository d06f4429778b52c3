// SPDX-License-Identifier: MIT
#include "samewidgets.h"

#include <ui/builtimages.h>

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QWidget>

namespace {

// Adds one pixmap for each scale from 1 up to and including BuiltImageScales, so that QIcon can
// pick the best fit when it paints. QPixmap needs the application object to exist already.
QIcon iconOf(const QString &name)
{
    QIcon icon;
    for (int scale = 1; scale <= blattwart::BuiltImageScales; ++scale)
        icon.addPixmap(QPixmap::fromImage(blattwart::builtImage(name, scale)));
    return icon;
}

// The parent owns the label; the returned pointer only lets the caller hide or restyle it.
QLabel *label(const QString &text, QWidget *parent, const QRect &place)
{
    auto *made = new QLabel(text, parent);
    made->setWordWrap(true);
    made->setGeometry(place);
    return made;
}

} // namespace

// Returns the window unshown, for the caller to show. The widgets and the folder model are
// children of the window and go with it, so the plain new calls need no delete. Positions are
// fixed pixels without a layout, so resizing the window moves nothing.
std::unique_ptr<QWidget> makeSameWidgets()
{
    auto window = std::make_unique<QWidget>();
    QWidget *w = window.get();
    w->setWindowTitle(QStringLiteral("BLATTWART"));
    w->setWindowIcon(iconOf(QStringLiteral("icon")));
    w->resize(502, 352);

    label(QStringLiteral("Tool zur Überprüfung ob die Zeichnung ein Modell gleichen Namens enthält"), w,
          {16, 0, 473, 17});
    auto *drives = new QComboBox(w);
    drives->addItem(QStringLiteral("/"));
    drives->setGeometry(16, 16, 257, 21);
    (new QPushButton(QStringLiteral("Prüfe das gesamte Verzeichnis"), w))->setGeometry(296, 16, 193, 25);

    // The folder chain of the current folder, as deep as the benchmark's (five levels), and a
    // subfolder.
    auto *folders = new QStandardItemModel(w);
    // Each icon is built once and shared by its rows, since copying a QIcon does not copy its
    // images.
    const QIcon open = iconOf(QStringLiteral("folder-open"));
    const QIcon closed = iconOf(QStringLiteral("folder-closed"));
    for (const QString &name : {QStringLiteral("/"), QStringLiteral("tmp"), QStringLiteral("blattwart-folder-open"),
                                QStringLiteral("small")})
        folders->appendRow(new QStandardItem(open, name));
    folders->appendRow(new QStandardItem(closed, QStringLiteral("Unterordner")));
    auto *dirs = new QListView(w);
    // setModel does not take ownership, which is why the model has the window as its parent.
    dirs->setModel(folders);
    dirs->setIconSize(QSize(16, 16));
    dirs->setGeometry(16, 48, 257, 111);

    // A child hidden explicitly stays hidden when its parent is shown, so this label and the list
    // below cost their construction but no painting.
    label(QStringLiteral("Zeichnungsname nicht gleich Modellname:"), w, {296, 48, 193, 33})->hide();
    auto *mismatches = new QListView(w);
    // Covers y 80 to 305 and so the whole picture, at 104 to 245 in the same column; only one of
    // the two can be visible.
    mismatches->setGeometry(296, 80, 193, 225);
    mismatches->hide();

    auto *picture = new QLabel(w);
    picture->setPixmap(QPixmap::fromImage(blattwart::builtImage(QStringLiteral("picture"), 1)));
    // Stretches the scale 1 image to the label's 193 by 141 pixels.
    picture->setScaledContents(true);
    picture->setGeometry(296, 104, 193, 141);

    QStringList names;
    for (int i = 0; i < 10; ++i)
        names.append(QStringLiteral("zeichnung%1.drw").arg(i));
    auto *files = new QListView(w);
    // The list view owns this model, as nothing else uses it.
    files->setModel(new QStringListModel(names, files));
    files->setGeometry(16, 168, 257, 97);

    label(QStringLiteral("Modellname:"), w, {16, 272, 97, 17});
    (new QLineEdit(w))->setGeometry(16, 288, 257, 19);
    label(QStringLiteral("Morvanske · v1.0"), w, {360, 312, 129, 17});
    auto *line = new QFrame(w);
    line->setFrameShape(QFrame::HLine);
    // Ends at x 352, eight pixels short of the version label at 360, whose height it crosses.
    line->setGeometry(16, 320, 336, 1);
    auto *status = label(QStringLiteral("Status"), w, {16, 328, 473, 17});
    status->setFrameStyle(QFrame::Box | QFrame::Plain);
    return window;
}
