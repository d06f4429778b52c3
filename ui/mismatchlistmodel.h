#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

namespace blattwart {

// The mismatch list's entries: the upper-cased base names the sweep appends, each with the
// drawing's file name and the model name read from it, which its tooltip shows.
class MismatchListModel final : public QAbstractListModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MismatchListModel)

public:
    struct Entry {
        QString name;
        QString drawingFile;
        QString modelName;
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

// An entry's tooltip: the name in full, then "Zeichnung: " and the drawing's file name, then
// "Modellname: " and the model name read from it.
QString mismatchToolTip(const MismatchListModel::Entry &entry);

} // namespace blattwart
