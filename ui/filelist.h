// SPDX-License-Identifier: MIT
#pragma once

#include "userclicklist.h"

#include <engine/folderlisting.h>

#include <QString>

namespace blattwart {

class FileListModel;

// File1: the drawings ("*.drw*") of one folder, in natural order. A click comes only from the
// user (see UserClickList); changing the folder replaces the entries, selects nothing and
// raises nothing.
class FileList final : public UserClickList {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileList)

public:
    explicit FileList(QWidget *parent = nullptr);

    // Lists folder; false when it is there but cannot be read.
    bool setFolder(const QString &folder);
    // Shows the drawings of a folder listed already, in natural order; gives back readable.
    bool setDrawings(DrawingNames names, bool readable);

    int count() const;
    QString entry(int index) const; // empty when out of range
    QString selectedName() const;   // empty when nothing is selected

private:
    FileListModel *m_model;
};

} // namespace blattwart
