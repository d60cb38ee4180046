#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

namespace fennick {

// Microseconds since 1970-01-01 00:00 UTC. QDateTime stops at milliseconds, and
// identifiers, timestamps and duration runs need the full resolution.
using Micros = std::int64_t;

Micros nowMicros();

// Local ISO 8601 text without a zone: three fraction digits, three more only
// when the microsecond part is not zero.
QString formatTimestamp(Micros t);

// The local zone's offset from UTC at `ms` (milliseconds since 1970), in
// milliseconds; cheap when called again and again for nearby times (the
// journal's clock, a workbook's rows).
qint64 localOffsetMsecs(qint64 ms);

// Parses ISO 8601 date-time text. Without a zone designator the text is local
// time. Fractions beyond microseconds are cut off.
std::optional<Micros> parseTimestamp(const QString &text);

QDateTime toLocalDateTime(Micros t);

// parseTimestamp for many texts: the usual form written by this application
// is read without a regular expression, with the local hour looked up once.
class TimestampParser {
public:
    std::optional<Micros> parse(const QString &text);

private:
    QHash<QString, Micros> m_hourStarts;
    QString m_lastHour;
    std::optional<Micros> m_lastHourStart;
};
Micros fromMillis(qint64 ms);

} // namespace fennick
