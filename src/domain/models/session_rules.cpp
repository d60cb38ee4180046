#include "interval_math.h"
#include "method_keys.h"

#include <algorithm>
#include <cmath>

namespace fennick::method {

const QList<PlanMethod> &planMethods()
{
    static const QList<PlanMethod> list = {
        {Frequency, QStringLiteral("Frequency")},     {Duration, QStringLiteral("Duration")},
        {PartialLong, QStringLiteral("Partial")},     {WholeLong, QStringLiteral("Whole")},
        {MomentaryLong, QStringLiteral("Momentary")},
    };
    return list;
}

QString normalizeMethod(const QString &key)
{
    if (key == PartialLong)
        return Partial;
    if (key == WholeLong)
        return Whole;
    if (key == MomentaryLong)
        return Momentary;
    return key;
}

QString planScreenKey(const QString &shortKey)
{
    if (shortKey == Partial)
        return PartialLong;
    if (shortKey == Whole)
        return WholeLong;
    if (shortKey == Momentary)
        return MomentaryLong;
    return shortKey;
}

bool isIntervalMethod(const QString &key) { return key == Partial || key == Whole || key == Momentary; }

QString readPlanMethod(const QVariant &entry)
{
    if (!entry.isValid() || entry.isNull())
        return Partial;
    const QString m = entry.toString().toLower().trimmed();
    if (m == Duration || m == Frequency || m == Whole || m == Momentary)
        return m;
    return Partial;
}

QString methodLabelFor(const QString &key)
{
    if (key == Frequency)
        return QStringLiteral("Frequency • Tap to count");
    if (key == Duration)
        return QStringLiteral("Duration • Toggle on/off");
    if (key == Whole)
        return QStringLiteral("Whole Interval • Tap to mark");
    if (key == Momentary)
        return QStringLiteral("Momentary • Tap to mark (±3s window)");
    return QStringLiteral("Partial Interval • Tap to mark");
}

} // namespace fennick::method

namespace fennick::intervals {

int intervalIndex(std::int64_t e, int l)
{
    return static_cast<int>(std::floor(static_cast<double>(e) / static_cast<double>(l)));
}

bool isCompositeTurn(bool useCompositePeer, std::int64_t e, int l)
{
    return useCompositePeer && (intervalIndex(e, l) % 2 != 0);
}

QString subjectFor(bool useCompositePeer, std::int64_t e, int l)
{
    return isCompositeTurn(useCompositePeer, e, l) ? subject::Composite : subject::Target;
}

QString subjectForIndex(bool useCompositePeer, int index)
{
    return useCompositePeer && index % 2 != 0 ? subject::Composite : subject::Target;
}

int secsToNextBoundary(std::int64_t e, int l)
{
    const std::int64_t next = (e / l + 1) * l - e;
    return static_cast<int>(std::clamp<std::int64_t>(next, 0, l));
}

bool inMomentaryWindow(bool running, std::int64_t e, int l)
{
    if (!running)
        return false;
    const std::int64_t r = ((e % l) + l) % l;
    return (l - r <= 3) || (e >= l && r <= 3);
}

int plannedTotalIntervals(int numIntervals, bool useCompositePeer)
{
    if (numIntervals <= 0)
        return 0;
    return useCompositePeer ? 2 * numIntervals : numIntervals;
}

QString markKey(const QString &behaviorId, const QString &subject, int index)
{
    return behaviorId + u'|' + subject + u'|' + QString::number(index);
}

QString formatCountdown(std::int64_t seconds)
{
    const std::int64_t m = seconds / 60;
    const std::int64_t s = seconds % 60;
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace fennick::intervals
