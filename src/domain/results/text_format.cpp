#include "text_format.h"

#include "domain/models/interval_math.h"

#include <QLocale>
#include <cmath>

namespace fennick::results {

QString formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    // Qt rounds the exact binary value, ties away from zero: 6.25 gives 6.3.
    QString text = QString::number(value, 'f', decimals);
    // A negative value that rounds to zero reads as zero.
    if (text.startsWith(u'-') && QStringView(text).mid(1).toString().remove(u'0').remove(u'.').isEmpty())
        text.remove(0, 1);
    return text;
}

QString rateText(double perMinute)
{
    return std::isfinite(perMinute) ? formatFixed(perMinute, 2) : QStringLiteral("0.00");
}

QString pctText(double pct) { return formatFixed(pct, 1); }

QString fmtMinSec(qint64 seconds) { return intervals::formatCountdown(seconds); }

QString fmtDateTime(Micros t)
{
    // The C locale gives English month names and AM/PM whatever the system's language.
    return QLocale::c().toString(toLocalDateTime(t), QStringLiteral("MMMM d, yyyy: h:mm AP"));
}

QString localNumber(const QString &number, const language::Texts &lang)
{
    if (lang.isEnglish())
        return number;
    QString out = number;
    return out.replace(u'.', lang.locale().decimalPoint());
}

QString rateText(double perMinute, const language::Texts &lang) { return localNumber(rateText(perMinute), lang); }

QString pctText(double pct, const language::Texts &lang) { return localNumber(pctText(pct), lang); }

QString fmtClockTime(const QDateTime &t, const language::Texts &lang, bool seconds)
{
    if (lang.isEnglish())
        return QLocale::c().toString(t, seconds ? QStringLiteral("h:mm:ss AP") : QStringLiteral("h:mm AP"));
    // Written out rather than left to the locale data, which differs between Qt versions.
    const QTime time = t.time();
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    QString text = QStringLiteral("%1:%2").arg(hour).arg(time.minute(), 2, 10, QLatin1Char('0'));
    if (seconds)
        text += QStringLiteral(":%1").arg(time.second(), 2, 10, QLatin1Char('0'));
    return text + (time.hour() < 12 ? QStringLiteral(" a. m.") : QStringLiteral(" p. m."));
}

QString fmtDateTime(Micros t, const language::Texts &lang)
{
    if (lang.isEnglish())
        return fmtDateTime(t);
    const QDateTime local = toLocalDateTime(t);
    return lang.longDate(local.date()) + QStringLiteral(", ") + fmtClockTime(local, lang, false);
}

} // namespace fennick::results
