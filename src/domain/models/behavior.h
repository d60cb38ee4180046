#pragma once

#include "domain/models/column_map.h"
#include "domain/time_util.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace fennick {

// Whom a behaviour is about; a stored actor of any other text is neither.
enum class ActorKind { Student, TeacherPeer, Other };

// The actor as stored and summarised; Other has no text of its own.
inline QString textOf(ActorKind kind)
{
    switch (kind) {
    case ActorKind::Student:
        return QStringLiteral("student");
    case ActorKind::TeacherPeer:
        return QStringLiteral("teacher_peer");
    case ActorKind::Other:
        break;
    }
    return {};
}

inline ActorKind actorFromText(const QString &text)
{
    for (ActorKind k : {ActorKind::Student, ActorKind::TeacherPeer})
        if (text == textOf(k))
            return k;
    return ActorKind::Other;
}

struct BehaviorDef {
    QString id;
    QString studentId;
    QString label;
    std::optional<QString> operationalDefinition;
    Micros createdAt = 0;
    bool isBuiltIn = false;
    QString actor = textOf(ActorKind::Student); // the stored text
    ActorKind actorKind() const { return actorFromText(actor); }

    ColumnMap toMap() const;
    // Tolerant field by field; a wrong kind of value in a text field throws TypeError.
    static BehaviorDef fromMap(const QVariantMap &row);
};

// Behaviour definitions by id, in the order in which they were added.
class BehaviorMap {
public:
    void insert(const BehaviorDef &def);
    bool contains(const QString &id) const { return m_byId.contains(id); }
    const BehaviorDef *find(const QString &id) const;
    const QStringList &ids() const { return m_ids; }
    qsizetype size() const { return m_ids.size(); }
    bool isEmpty() const { return m_ids.isEmpty(); }

private:
    QStringList m_ids;
    QHash<QString, BehaviorDef> m_byId;
};

} // namespace fennick
