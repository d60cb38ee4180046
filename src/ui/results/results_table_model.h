#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QStringList>

namespace fennick {

// One table of the results page, as its cells read.
struct ResultsTable {
    enum class Kind { Interval, Frequency, Duration };
    QString title;
    QStringList columns;
    QList<QStringList> rows;
    QString note;               // under the table; empty: none
    Kind kind = Kind::Interval; // which rows of the results it shows, in any language
};

// The tables of the results page, in page order. They are read once from the
// summary, so the model is filled once.
class ResultsTableModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the results page state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TitleRole = Qt::UserRole + 1, ColumnsRole, RowsRole, NoteRole };
    Q_ENUM(Role)

    explicit ResultsTableModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void setTables(const QList<ResultsTable> &tables);
    const QList<ResultsTable> &tables() const { return m_tables; }
    int count() const { return int(m_tables.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<ResultsTable> m_tables;
};

} // namespace fennick
