// SPDX-License-Identifier: MIT
#include "dirlist.h"

#include "busycursor.h"
#include "dirlistmodel.h"
#include "listframe.h"
#include "listrows.h"
#include "windowwait.h"

#include <engine/folderlisting.h>
#include <engine/pathprobe.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace blattwart {

namespace {

constexpr int IndentStep = 10; // pixels per level of the folder chain

// Shifts each row right by its depth, the classic indented chain. A long name is cut off in the
// middle with "…", keeping its start and its end, where folders of one family differ (its
// tooltip gives the folder in full).
class IndentDelegate final : public ListRowDelegate {
public:
    using ListRowDelegate::ListRowDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem shifted = option;
        shifted.rect.adjust(indent(index), 0, 0, 0);
        ListRowDelegate::paint(painter, shifted, index);
    }

private:
    static int indent(const QModelIndex &index)
    {
        return index.data(DirListModel::DepthRole).toInt() * IndentStep;
    }
};

bool sameFolder(const QString &a, const QString &b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

DirList::DirList(FolderIcons icons, QWidget *parent)
    : QListView(parent)
    , m_model(new DirListModel(std::move(icons.open), std::move(icons.closed), this))
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(true);
    setIconSize(FolderIconSize); // the icons' own size; the style would blow them up to 24
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new IndentDelegate(this));
    setModel(m_model);
    setUpListFrame(*this);
}

bool DirList::event(QEvent *event)
{
    const bool handled = QListView::event(event);
    if (event->type() == QEvent::Paint)
        paintListFrame(*this);
    return handled;
}

void DirList::setPath(const QString &folder)
{
    const QString path = normalisedFolder(folder);
    if (path.isEmpty() || sameFolder(path, m_path))
        return;
    // Busy from the listing to the end of the folder-change handler, which lists the files.
    const BusyCursor busy;
    // The folder shown, and the one a close meanwhile saves, stays the old one until the
    // listing is there.
    const auto list = [path] { return listFolder(path, Subfolders::ThroughLinks); };
    FolderListing listing = m_wait ? runAside<FolderListing>(*m_wait, list) : list();
    m_path = path;
    m_model->setFolder(m_path, std::move(listing.subfolders));
    m_drawings = FolderDrawings{m_path, std::move(listing.drawings), listing.readable};
    setCurrentIndex(m_model->index(m_model->openRow(), 0));
    scrollTo(currentIndex());
    emit folderChanged();
}

std::optional<FolderDrawings> DirList::takeDrawings(const QString &folder)
{
    std::optional<FolderDrawings> taken;
    if (m_drawings && m_drawings->folder == folder)
        taken = std::move(m_drawings);
    m_drawings.reset();
    return taken;
}

void DirList::openRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QString folder = m_model->rows().at(row).path;
    // A folder gone since it was listed is not opened: the list would show a path that is not
    // there, and the closing would save it.
    if (!folderExists(folder)) {
        emit openRefused();
        return;
    }
    setPath(folder);
}

bool DirList::folderExists(const QString &folder)
{
    return m_wait ? runAside<bool>(*m_wait, [folder] { return DirExists(folder); }) : DirExists(folder);
}

void DirList::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        openRow(index.row());
        event->accept();
        return;
    }
    QListView::mouseDoubleClickEvent(event);
}

void DirList::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && currentIndex().isValid()) {
        openRow(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace blattwart
