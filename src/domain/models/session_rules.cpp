/*
 * Interval arithmetic for a session clock: which interval a second falls in, whose turn it is, and
 * how near the next boundary lies. Divisions by l rely on it being at least 1.
 */
#include "event_kinds.h"
#include "interval_math.h"

#include <algorithm>
#include <cmath>

namespace fennick::intervals {

int intervalIndex(std::int64_t e, int l)
{
    return static_cast<int>(std::floor(static_cast<double>(e) / static_cast<double>(l)));
}

bool isCompositeTurn(bool useCompositePeer, std::int64_t e, int l)
{
    return useCompositePeer && (intervalIndex(e, l) % 2 != 0);
}

Subject subjectFor(bool useCompositePeer, std::int64_t e, int l)
{
    return isCompositeTurn(useCompositePeer, e, l) ? Subject::Composite : Subject::Target;
}

// Must keep the same parity rule as isCompositeTurn, or marks and turns would disagree.
Subject subjectForIndex(bool useCompositePeer, int index)
{
    return useCompositePeer && index % 2 != 0 ? Subject::Composite : Subject::Target;
}

// On a boundary the full length remains: with l = 10, e = 7 gives 3 and e = 10 gives 10.
int secsToNextBoundary(std::int64_t e, int l)
{
    const std::int64_t next = (e / l + 1) * l - e;
    return static_cast<int>(std::clamp<std::int64_t>(next, 0, l));
}

// Open within three seconds either side of a boundary, but not at the session's start: with l =
// 10, seconds 7 to 13 qualify and 0 to 6 don't.
bool inMomentaryWindow(bool running, std::int64_t e, int l)
{
    if (!running)
        return false;
    const std::int64_t r = ((e % l) + l) % l;
    return (l - r <= 3) || (e >= l && r <= 3);
}

// With a peer the count doubles, as each subject gets numIntervals turns.
int plannedTotalIntervals(int numIntervals, bool useCompositePeer)
{
    if (numIntervals <= 0)
        return 0;
    return useCompositePeer ? 2 * numIntervals : numIntervals;
}

QString markKey(const QString &behaviorId, Subject subject, int index)
{
    return behaviorId + u'|' + textOf(subject) + u'|' + QString::number(index);
}

QString formatCountdown(std::int64_t seconds)
{
    const std::int64_t m = seconds / 60;
    const std::int64_t s = seconds % 60;
    return QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace fennick::intervals
