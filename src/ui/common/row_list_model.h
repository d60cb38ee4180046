#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>

namespace fennick {

// A list model of rows keyed by an id. Replacing the rows with the same ids in
// the same order only signals the rows whose values changed, so the delegates
// that show them (and their focus and presses) survive; another set of ids
// rebuilds the list.
class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;
    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    template <typename Row>
    void replaceRows(QList<Row> &rows, const QList<Row> &next)
    {
        bool sameIds = next.size() == rows.size();
        for (qsizetype i = 0; sameIds && i < next.size(); ++i)
            sameIds = next[i].id == rows[i].id;
        if (!sameIds) {
            const qsizetype before = rows.size();
            beginResetModel();
            rows = next;
            endResetModel();
            if (before != rows.size())
                emit countChanged();
            return;
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (next[i] == rows[i])
                continue;
            rows[i] = next[i];
            emit dataChanged(index(int(i)), index(int(i)));
        }
    }
};

} // namespace fennick
