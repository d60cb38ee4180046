#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>

namespace fennick {

// The tiles of one pane of the behaviour library. A selection or an edit
// changes rows in place, so a tile keeps its keyboard focus; only a different
// set of behaviours rebuilds the list.
class BehaviorTileModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the behaviour library state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    struct Tile {
        QString id;
        QString label;
        QString tooltip;
        bool selected = false;
        bool builtIn = false;
        bool operator==(const Tile &) const = default;
    };
    enum Role { BehaviorIdRole = Qt::UserRole + 1, LabelRole, TooltipRole, SelectedRole, BuiltInRole };
    Q_ENUM(Role)

    explicit BehaviorTileModel(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    void update(const QList<Tile> &tiles);
    int count() const { return int(m_tiles.size()); }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    QList<Tile> m_tiles;
};

} // namespace fennick
