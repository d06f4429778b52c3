// SPDX-License-Identifier: MIT
#pragma once

#include <QListView>

namespace blattwart {

// A one-selection list view that tells apart what the user does from what the program does:
// userClicked() comes for every left mouse click on an entry (the selected one too) and for
// every key press that moves the current entry; selecting from code raises nothing. An entry
// once selected cannot be deselected by the user, as in a classic list box.
class UserClickList : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UserClickList)

public:
    explicit UserClickList(QWidget *parent = nullptr);

    int selectedRow() const; // -1 when nothing is selected
    void selectRow(int row); // from code: no userClicked(); out of range clears the selection

signals:
    void userClicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;
};

} // namespace blattwart
