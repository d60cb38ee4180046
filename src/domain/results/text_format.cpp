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

} // namespace fennick::results
