/*
 * Keeps a list of button looks for a view and turns each new list into the narrowest signal that
 * describes it. update() compares the new looks with the held ones by id and position, then either
 * resets the model or reports single rows; data() serves the held looks by role.
 */
#include "live_button_model.h"

namespace fennick {

void LiveButtonModel::update(const QList<LiveButtonLook> &looks)
{
    bool sameIds = looks.size() == m_looks.size();
    for (qsizetype i = 0; sameIds && i < looks.size(); ++i)
        sameIds = looks[i].id == m_looks[i].id;
    // A reset makes views rebuild their rows, so it is kept for changed ids or order. Going from
    // A, B to B, A resets without countChanged, as there are still two rows.
    if (!sameIds) {
        const int before = count();
        beginResetModel();
        m_looks = looks;
        endResetModel();
        if (before != count())
            emit countChanged();
        return;
    }
    for (qsizetype i = 0; i < looks.size(); ++i) {
        if (looks[i] == m_looks[i])
            continue;
        m_looks[i] = looks[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

// The list is flat: a valid parent is itself a row and has no children.
int LiveButtonModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }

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
    case ModeRole:
        return b.mode;
    case EnabledRole:
        return b.enabled;
    case FlashingRole:
        return b.flashing;
    case RunningRole:
        return b.running;
    case OutlinedRole:
        return b.outlined;
    case AccessibleNameRole:
        return QString(b.name + QStringLiteral(", ") + b.hint);
    default:
        return {};
    }
}

QHash<int, QByteArray> LiveButtonModel::roleNames() const
{
    return {{BehaviorIdRole, "behaviorId"}, {NameRole, "name"},         {HintRole, "hint"},
            {KeyRole, "keyLabel"},          {ModeRole, "mode"},         {EnabledRole, "buttonEnabled"},
            {FlashingRole, "flashing"},     {RunningRole, "timing"},    {OutlinedRole, "outlined"},
            {AccessibleNameRole, "accessibleName"}};
}

} // namespace fennick
