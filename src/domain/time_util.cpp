/*
 * Converts between microseconds since 1970 and timestamp text. formatTimestamp() writes local
 * clock time without a zone, and parseTimestamp() takes a text without a zone as local, so it can
 * read that output back. TimestampParser::parse() is a shortcut for texts of that fixed shape: it
 * keeps the start of the hours it has met and hands other shapes to parseTimestamp(). Times before
 * 1970 are negative, which is why they are split with floorDiv().
 */
#include "time_util.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <chrono>
#include <limits>

namespace fennick {

namespace {
// Rounds down where C++ division rounds toward zero: -1 by 1000 gives -1, not 0. With a positive
// divisor the rest is then never negative, as putDigits() needs. b must not be zero.
Micros floorDiv(Micros a, Micros b) { return (a / b) - ((a % b != 0) && ((a < 0) != (b < 0))); }
} // namespace

Micros nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

Micros fromMillis(qint64 ms) { return Micros(ms) * 1000; }

QDateTime toLocalDateTime(Micros t) { return QDateTime::fromMSecsSinceEpoch(floorDiv(t, 1000), Qt::LocalTime); }

namespace {

// Fills from the right with leading zeros, so 7 in three digits becomes 007. A value too wide
// loses its upper digits.
void putDigits(char16_t *at, qint64 value, int digits)
{
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        at[i] = char16_t(u'0' + value % 10);
}

} // namespace

qint64 localOffsetMsecs(qint64 ms)
{
    // Zones change their offset only at a quarter of an hour (UTC), so one
    // look-up serves the quarter.
    struct Cached {
        qint64 quarter = std::numeric_limits<qint64>::min();
        qint64 offset = 0;
    };
    // One cache for each thread, so no lock is needed. The starting quarter is a value no division
    // by 900000 can give, which forces the first look-up.
    thread_local Cached cached;
    const qint64 quarter = floorDiv(ms, 900000);
    if (quarter != cached.quarter) {
        cached.offset = qint64(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime).offsetFromUtc()) * 1000;
        cached.quarter = quarter;
    }
    return cached.offset;
}

QString formatTimestamp(Micros t)
{
    // At t = -1 and no offset from UTC, ms is -1 and micros 999, day is -1 and inDay 86399999: the
    // text reads 1969-12-31T23:59:59.999999.
    const qint64 ms = floorDiv(t, 1000);
    const Micros micros = t - ms * 1000;
    const qint64 local = ms + localOffsetMsecs(ms);
    const qint64 day = floorDiv(local, 86400000);
    const qint64 inDay = local - day * 86400000;
    const QDate date = QDate(1970, 1, 1).addDays(day);
    if (date.year() < 1000 || date.year() > 9999) { // outside four plain digits: as Qt writes it
        QString text = toLocalDateTime(t).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        if (micros != 0)
            text += QStringLiteral("%1").arg(micros, 3, 10, QLatin1Char('0'));
        return text;
    }
    // The characters start uninitialized, so a change of layout must still write every position.
    QString text(micros != 0 ? 26 : 23, Qt::Uninitialized);
    char16_t *p = reinterpret_cast<char16_t *>(text.data());
    putDigits(p, date.year(), 4);
    p[4] = u'-';
    putDigits(p + 5, date.month(), 2);
    p[7] = u'-';
    putDigits(p + 8, date.day(), 2);
    p[10] = u'T';
    putDigits(p + 11, inDay / 3600000, 2);
    p[13] = u':';
    putDigits(p + 14, inDay / 60000 % 60, 2);
    p[16] = u':';
    putDigits(p + 17, inDay / 1000 % 60, 2);
    p[19] = u'.';
    putDigits(p + 20, inDay % 1000, 3);
    if (micros != 0)
        putDigits(p + 23, micros, 3);
    return text;
}

std::optional<Micros> parseTimestamp(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid())
        return std::nullopt;
    int h = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    int mi = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    int s = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // 24:00:00 is the end of the day in ISO 8601
    bool endOfDay = false;
    if (h == 24 && mi == 0 && s == 0) {
        h = 0;
        endOfDay = true;
    }
    const QTime time(h, mi, s);
    if (!time.isValid())
        return std::nullopt;
    QString frac = m.captured(7);
    Micros fracMicros = 0;
    if (!frac.isEmpty()) {
        // Brought to exactly six digits: "5" becomes 500000, and "1234567" is cut, not rounded, to
        // 123456.
        frac = frac.left(6);
        while (frac.size() < 6)
            frac += QLatin1Char('0');
        fracMicros = frac.toLongLong();
    }
    QDateTime dt;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        dt = QDateTime(date, time, Qt::LocalTime);
    } else if (zone.compare(QStringLiteral("z"), Qt::CaseInsensitive) == 0) {
        dt = QDateTime(date, time, Qt::UTC);
    } else {
        const int sign = zone.startsWith(QLatin1Char('-')) ? -1 : 1;
        // "+05:30" and "+0530" both become 0530, that is 5 * 3600 + 30 * 60 = 19800 seconds; the
        // sign covers hours and minutes.
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int zh = digits.left(2).toInt();
        const int zm = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        dt = QDateTime(date, time, Qt::OffsetFromUTC, sign * (zh * 3600 + zm * 60));
    }
    if (!dt.isValid())
        return std::nullopt;
    // Added as a calendar day, not as 24 hours, so a local day shortened or lengthened by a clock
    // change still ends at midnight.
    if (endOfDay)
        dt = dt.addDays(1);
    return fromMillis(dt.toMSecsSinceEpoch()) + fracMicros;
}

std::optional<Micros> TimestampParser::parse(const QString &text)
{
    // yyyy-MM-ddTHH:mm:ss.zzz with three or six fraction digits
    const qsizetype n = text.size();
    if (n != 23 && n != 26)
        return parseTimestamp(text);
    // Digits of other scripts are left to the full reader, so that both read a
    // text alike.
    const auto digit = [&text](qsizetype at) {
        const char16_t c = text[at].unicode();
        return c >= u'0' && c <= u'9' ? int(c - u'0') : -1;
    };
    static constexpr int digitsAt[] = {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18};
    for (int i : digitsAt)
        if (digit(i) < 0)
            return parseTimestamp(text);
    if (text[4] != u'-' || text[7] != u'-' || text[10] != u'T' || text[13] != u':' || text[16] != u':' ||
        text[19] != u'.')
        return parseTimestamp(text);
    Micros frac = 0;
    for (qsizetype i = 20; i < n; ++i) {
        if (digit(i) < 0)
            return parseTimestamp(text);
        frac = frac * 10 + digit(i);
    }
    // Three digits are milliseconds: 250 becomes 250000 microseconds.
    if (n == 23)
        frac *= 1000;
    const int mi = digit(14) * 10 + digit(15);
    const int s = digit(17) * 10 + digit(18);
    if (mi > 59 || s > 59)
        return parseTimestamp(text);
    // Events come in time order: most share the hour of the one before.
    const QStringView hour = QStringView(text).first(13);
    // A text from the same hour as the last one skips the hash, and a known hour skips the full
    // reader. An hour that can't be read is not stored. These members change during a parse, so
    // threads must not share a parser without a lock.
    if (!m_lastHourStart || hour != m_lastHour) {
        const QString hourKey = hour.toString();
        auto it = m_hourStarts.constFind(hourKey);
        if (it == m_hourStarts.cend()) {
            const auto start = parseTimestamp(hourKey + QStringLiteral(":00:00"));
            if (!start)
                return std::nullopt;
            it = m_hourStarts.insert(hourKey, *start);
        }
        m_lastHour = hourKey;
        m_lastHourStart = *it;
    }
    // For 10:02:05.250 this adds (2 * 60 + 5) * 1000000 + 250000 = 125250000 to the start of hour
    // 10.
    return *m_lastHourStart + (Micros(mi) * 60 + s) * 1000000 + frac;
}

} // namespace fennick
