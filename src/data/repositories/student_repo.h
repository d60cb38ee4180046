#pragma once

#include "data/db/database.h"
#include "domain/models/student.h"

#include <QFuture>
#include <optional>

namespace fennick {

class StudentRepo {
public:
    explicit StudentRepo(DbHandle db) : m_db(std::move(db)) {}

    QFuture<std::optional<Student>> getById(const QString &studentId);
    // Stores the trimmed name as the single student, replacing any previous row.
    QFuture<Student> upsertFixed(const QString &name);

private:
    DbHandle m_db;
};

// Tables the application creates but never reads or writes.
class SessionRepo {};
class SessionBehaviorConfigRepo {};
class EventRepo {};
class IntervalRepo {};

} // namespace fennick
