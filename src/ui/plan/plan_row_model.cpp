/*
 * Serves the planned behaviours to the page as a flat list, one role for each field of a row, with
 * role names that QML delegates bind to.
 */
#include "plan_row_model.h"

namespace fennick {

// A valid parent is a row, and rows have no children here; a flat list model must answer 0 for it.
int PlanRowModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant PlanRowModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const PlanRow &r = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return r.id;
    // Views that ask for the standard display text get the shown label, not the stored name.
    case Qt::DisplayRole:
    case LabelRole:
        return r.label;
    case TooltipRole:
        return r.tooltip;
    case DefinitionRole:
        return r.definition;
    case MethodRole:
        return r.method;
    case NameRole:
        return r.name;
    default:
        return {};
    }
}

QHash<int, QByteArray> PlanRowModel::roleNames() const
{
    return {{IdRole, "behaviorId"},         {LabelRole, "label"},   {TooltipRole, "tooltip"},
            {DefinitionRole, "definition"}, {MethodRole, "method"}, {NameRole, "name"}};
}

} // namespace fennick
