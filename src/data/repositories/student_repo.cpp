/*
 * Reads a student by id, giving an empty optional when there is none, and writes the fixed one
 * through the database worker.
 */
#include "student_repo.h"

namespace fennick {

QFuture<std::optional<Student>> StudentRepo::getById(const QString &studentId)
{
    return m_db->run([studentId](SqlConn &c) -> std::optional<Student> {
        const auto rows = c.query(QStringLiteral("students"), {}, QStringLiteral("student_id = ?"), {studentId});
        if (rows.isEmpty())
            return std::nullopt;
        return Student::fromMap(rows.first());
    });
}

QFuture<Student> StudentRepo::upsertFixed(const QString &name)
{
    Student s;
    s.studentId = Student::kFixedId;
    s.initials = name.trimmed();
    // Taken anew on each call, so replacing the name also renews the creation time.
    s.createdAt = nowMicros();
    return m_db->run([s](SqlConn &c) {
        c.insert(QStringLiteral("students"), s.toMap(), Conflict::Replace);
        return s;
    });
}

} // namespace fennick
