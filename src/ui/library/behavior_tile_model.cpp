/*
 * Serves the tiles of one library pane to QML by role, with the row comparison left to the base
 * class.
 */
#include "behavior_tile_model.h"

namespace fennick {

void BehaviorTileModel::update(const QList<Tile> &tiles) { replaceRows(m_tiles, tiles); }

// A flat list: a valid parent is a row, and rows have no children.
int BehaviorTileModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_tiles.size()); }

QVariant BehaviorTileModel::data(const QModelIndex &index, int role) const
{
    // A stale index past the end gets an empty value instead of a read outside the list.
    if (!index.isValid() || index.row() >= m_tiles.size())
        return {};
    const Tile &t = m_tiles.at(index.row());
    switch (role) {
    case BehaviorIdRole:
        return t.id;
    case Qt::DisplayRole:
    case LabelRole:
        return t.label;
    case TooltipRole:
        return t.tooltip;
    case SelectedRole:
        return t.selected;
    case BuiltInRole:
        return t.builtIn;
    // The stored name, which stays the same when the language changes.
    case NameRole:
        return t.name;
    default:
        return {};
    }
}

QHash<int, QByteArray> BehaviorTileModel::roleNames() const
{
    return {{BehaviorIdRole, "behaviorId"}, {LabelRole, "label"},     {TooltipRole, "tooltip"},
            {SelectedRole, "selected"},     {BuiltInRole, "builtIn"}, {NameRole, "name"}};
}

} // namespace fennick
