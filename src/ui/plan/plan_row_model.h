#pragma once

#include "ui/common/row_list_model.h"

#include <QQmlEngine>

namespace fennick {

// One planned behaviour on the plan page: its name, what its tooltip or
// definition says, and (for a target-student behaviour) the chosen method.
struct PlanRow {
    QString id;
    QString label; // as shown
    QString name;  // as stored: what names the row to tests and scripts in every language
    QString tooltip;
    QString definition;
    QString method;
    bool operator==(const PlanRow &) const = default;
};

// The behaviours of one list of the plan page. Choosing a method signals only
// its row, so the radio buttons (and the one that has focus) stay.
class PlanRowModel : public fennick::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the plan page state")

public:
    enum Role { IdRole = Qt::UserRole + 1, LabelRole, TooltipRole, DefinitionRole, MethodRole, NameRole };
    Q_ENUM(Role)

    explicit PlanRowModel(QObject *parent = nullptr) : RowListModel(parent) {}

    void update(const QList<PlanRow> &rows) { replaceRows(m_rows, rows); }
    const QList<PlanRow> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<PlanRow> m_rows;
};

} // namespace fennick
