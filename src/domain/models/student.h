#pragma once

#include "domain/models/column_map.h"
#include "domain/time_util.h"

#include <QVariantMap>
#include <optional>

namespace fennick {

struct Student {
    static inline const QString kFixedId = QStringLiteral("single_student");

    QString studentId;
    QString initials;
    std::optional<QString> grade;
    std::optional<QString> notes;
    Micros createdAt = 0;

    ColumnMap toMap() const;
    // Strict: wrong kinds of values, or a created_at that is no date-time, throw TypeError.
    static Student fromMap(const QVariantMap &row);
};

} // namespace fennick
