// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace blattwart {

// The mismatch list's entries: the upper-cased base names the sweep appends, each with the
// drawing's file name and the model name read from it, which its tooltip shows; after them the
// drawings the sweep could not read or did not find, shown in italics with their mark
// ("Nicht lesbar: welle.drw") and the reason as tooltip, so that they are not taken for
// mismatches. Screen readers hear the same texts.
class MismatchListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MismatchListModel)

public:
    struct Entry {
        QString name;        // what the entry shows
        QString drawingFile; // the file-list entry
        QString modelName;   // a mismatch's
        QString reason;      // why a drawing was not read; empty for a mismatch
        bool notRead = false;
    };

    explicit MismatchListModel(QObject *parent = nullptr);

    void clear();
    void append(Entry entry);
    const QList<Entry> &entries() const { return m_entries; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QList<Entry> m_entries;
};

// An entry's tooltip. A mismatch: the name in full, then "Zeichnung: " and the drawing's file
// name, then "Modellname: " and the model name read from it. A drawing not read: what it
// shows, then "Grund: " and the reason.
QString mismatchToolTip(const MismatchListModel::Entry &entry);

} // namespace blattwart
