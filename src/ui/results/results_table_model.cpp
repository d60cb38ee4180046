/*
 * Serves the stored result tables to a view as a flat list, one row per table, with a table's
 * title, columns, cell rows and note each behind its own role.
 */
#include "results_table_model.h"

namespace fennick {

void ResultsTableModel::setTables(const QList<ResultsTable> &tables)
{
    beginResetModel();
    m_tables = tables;
    endResetModel();
    emit countChanged();
}

int ResultsTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant ResultsTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_tables.size())
        return {};
    const ResultsTable &t = m_tables.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return t.title;
    case ColumnsRole:
        return t.columns;
    case RowsRole: {
        QVariantList rows;
        rows.reserve(t.rows.size());
        // Each table row is wrapped as one QVariant, so QML gets a list of rows and not one flat
        // run of cells.
        for (const QStringList &r : t.rows)
            rows << QVariant(r);
        return rows;
    }
    case NoteRole:
        return t.note;
    default:
        return {};
    }
}

QHash<int, QByteArray> ResultsTableModel::roleNames() const
{
    return {{TitleRole, "title"}, {ColumnsRole, "columns"}, {RowsRole, "rows"}, {NoteRole, "note"}};
}

} // namespace fennick
