/*
 * Keeps the list of tiles that views read, and turns each new list into either a model reset or
 * signals for single rows. update() compares ids position by position, so the order counts as well
 * as the set. Views then fetch values through data(), by the role names given in roleNames().
 */
#include "behavior_tile_model.h"

namespace fennick {

void BehaviorTileModel::update(const QList<Tile> &tiles)
{
    bool sameIds = tiles.size() == m_tiles.size();
    for (qsizetype i = 0; sameIds && i < tiles.size(); ++i)
        sameIds = tiles[i].id == m_tiles[i].id;
    if (!sameIds) {
        const int before = count();
        beginResetModel();
        m_tiles = tiles;
        endResetModel();
        // A reorder from a, b to b, a resets the rows but leaves the count at 2, so this signal
        // stays silent.
        if (before != count())
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        if (tiles[i] == m_tiles[i])
            continue;
        m_tiles[i] = tiles[i];
        // Without a role list, dataChanged makes views reread every role of the row.
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

int BehaviorTileModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

QVariant BehaviorTileModel::data(const QModelIndex &index, int role) const
{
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
    default:
        return {};
    }
}

QHash<int, QByteArray> BehaviorTileModel::roleNames() const
{
    return {{BehaviorIdRole, "behaviorId"},
            {LabelRole, "label"},
            {TooltipRole, "tooltip"},
            {SelectedRole, "selected"},
            {BuiltInRole, "builtIn"}};
}

} // namespace fennick
