// SPDX-License-Identifier: MIT
#include "filelist.h"

#include "busycursor.h"
#include "filelistmodel.h"

#include <engine/folderlisting.h>

namespace blattwart {

FileList::FileList(QWidget *parent)
    : UserClickList(parent)
    , m_model(new FileListModel(this))
{
    // Its rows are of one height (see UserClickList), which lets a folder of tens of thousands
    // of drawings reset and scroll at once.
    setModel(m_model);
}

bool FileList::setFolder(const QString &folder)
{
    const BusyCursor busy;
    FolderListing listing = listFolder(folder);
    return setDrawings(std::move(listing.drawings), listing.readable);
}

bool FileList::setDrawings(DrawingNames names, bool readable)
{
    m_model->setNames(std::move(names));
    scrollToTop();
    return readable;
}

int FileList::count() const
{
    return int(m_model->names().size());
}

QString FileList::entry(int index) const
{
    const DrawingNames &names = m_model->names();
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

QString FileList::selectedName() const
{
    return entry(selectedRow());
}

} // namespace blattwart
