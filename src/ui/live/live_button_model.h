#pragma once

#include "ui/common/row_list_model.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace fennick {

// What one behaviour button means right now; the page decides how that looks.
struct LiveButtonLook {
    QString id;
    QString name;
    QString hint;
    QString key;          // "1".."9" or empty
    bool toggles = false; // a duration: one press starts it, the next stops it
    bool enabled = false;
    bool flashing = false;
    bool running = false;  // a duration that is timing
    bool outlined = false; // asks for a composite-peer mark
    bool operator==(const LiveButtonLook &) const = default;
};

// The buttons of one section of the live page. Updating with the same ids only
// signals the rows whose look changed, so a clock tick never rebuilds a button.
class LiveButtonModel : public fennick::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the live page state")

public:
    enum Role {
        BehaviorIdRole = Qt::UserRole + 1,
        NameRole,
        HintRole,
        KeyRole,
        TogglesRole,
        EnabledRole,
        FlashingRole,
        RunningRole,
        OutlinedRole,
        AccessibleNameRole,
    };
    Q_ENUM(Role)

    explicit LiveButtonModel(QObject *parent = nullptr) : RowListModel(parent) {}

    void update(const QList<LiveButtonLook> &looks);
    const QList<LiveButtonLook> &looks() const { return m_looks; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<LiveButtonLook> m_looks;
};

} // namespace fennick
