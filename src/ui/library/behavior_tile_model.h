#pragma once

#include "ui/common/row_list_model.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace fennick {

// The tiles of one pane of the behaviour library. A selection or an edit
// changes rows in place, so a tile keeps its keyboard focus; only a different
// set of behaviours rebuilds the list.
class BehaviorTileModel : public fennick::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the behaviour library state")

public:
    struct Tile {
        QString id;
        QString label; // as shown
        QString name;  // as stored: what names the tile to tests and scripts in every language
        QString tooltip;
        bool selected = false;
        bool builtIn = false;
        bool operator==(const Tile &) const = default;
    };
    enum Role { BehaviorIdRole = Qt::UserRole + 1, LabelRole, TooltipRole, SelectedRole, BuiltInRole, NameRole };
    Q_ENUM(Role)

    explicit BehaviorTileModel(QObject *parent = nullptr) : RowListModel(parent) {}

    void update(const QList<Tile> &tiles);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Tile> m_tiles;
};

} // namespace fennick
