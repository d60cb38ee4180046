/*
 * Serves the looks of one section's live buttons to QML by role, with the row comparison left to
 * the base class.
 */
#include "live_button_model.h"

namespace fennick {

void LiveButtonModel::update(const QList<LiveButtonLook> &looks) { replaceRows(m_looks, looks); }

// A flat list, so a row as parent has no children.
int LiveButtonModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_looks.size()); }

QVariant LiveButtonModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_looks.size())
        return {};
    const LiveButtonLook &b = m_looks.at(index.row());
    switch (role) {
    case BehaviorIdRole:
        return b.id;
    case Qt::DisplayRole:
    case NameRole:
        return b.name;
    case HintRole:
        return b.hint;
    case KeyRole:
        return b.key;
    case TogglesRole:
        return b.toggles;
    case EnabledRole:
        return b.enabled;
    case FlashingRole:
        return b.flashing;
    case RunningRole:
        return b.running;
    case OutlinedRole:
        return b.outlined;
    case AccessibleNameRole:
        // Built here from two fields, as in "Name, hint". The QString() matters where Qt makes +
        // yield a builder object, which QVariant would not take as a string.
        return QString(b.name + QStringLiteral(", ") + b.hint);
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveButtonModel::roleNames() const
{
    // Delegates must use these spellings; keyLabel, buttonEnabled and timing differ from the names
    // of their roles.
    return {{BehaviorIdRole, "behaviorId"},
            {NameRole, "name"},
            {HintRole, "hint"},
            {KeyRole, "keyLabel"},
            {TogglesRole, "toggles"},
            {EnabledRole, "buttonEnabled"},
            {FlashingRole, "flashing"},
            {RunningRole, "timing"},
            {OutlinedRole, "outlined"},
            {AccessibleNameRole, "accessibleName"}};
}

} // namespace fennick
