// SPDX-License-Identifier: MIT
#pragma once

#include "foldericons.h"

#include <engine/folderlisting.h>

#include <QListView>
#include <QString>
#include <QStringList>

#include <optional>

namespace blattwart {

class DirListModel;
class ResultWait;

// The drawings of a folder, as the directory list read them with its subfolders.
struct FolderDrawings {
    QString folder;
    DrawingNames names;
    bool readable = true;
};

// Dir1: the open folder in the classic look (the chain from the root down to it, then its
// subfolders). A double-click or Enter opens the entry under the cursor. folderChanged() comes
// when the open folder really changes, opened by the user or set from code, at once and nested
// inside the set.
class DirList final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DirList)

public:
    explicit DirList(FolderIcons icons, QWidget *parent = nullptr);

    // The open folder's full path: a root as "C:\" or "/", any other folder without a closing
    // separator.
    QString path() const { return m_path; }
    // Opens folder; a text naming the folder already open changes nothing.
    void setPath(const QString &folder);
    // Opens the row's folder, as a double-click on it does; one that is no longer there is
    // not opened, and openRefused() comes instead.
    void openRow(int row);
    // The drawings found in the one pass over the open folder, for the file list: given once,
    // and only for that folder (empty otherwise, then the file list reads the folder itself).
    std::optional<FolderDrawings> takeDrawings(const QString &folder);

    DirListModel *dirModel() const { return m_model; }

    // How a listing, and the question whether a folder is there, are waited for: with a wait,
    // on a thread of their own while the window keeps answering (a file server that has stopped
    // answering holds that thread alone); without one (the default), on this thread.
    void setWait(ResultWait *wait) { m_wait = wait; }

signals:
    void folderChanged();
    void openRefused();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    bool folderExists(const QString &folder);

    DirListModel *m_model;
    ResultWait *m_wait = nullptr;
    QString m_path;
    std::optional<FolderDrawings> m_drawings;
};

} // namespace blattwart
