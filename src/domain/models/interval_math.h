#pragma once

#include "domain/models/event_kinds.h"

#include <QString>
#include <cstdint>

namespace fennick::intervals {

// E: the session clock in seconds; L: the interval length (at least 1).
int intervalIndex(std::int64_t e, int l);
bool isCompositeTurn(bool useCompositePeer, std::int64_t e, int l);
Subject subjectFor(bool useCompositePeer, std::int64_t e, int l);
// The subject of interval `index`: the composite peer takes the odd ones.
Subject subjectForIndex(bool useCompositePeer, int index);
int secsToNextBoundary(std::int64_t e, int l);
bool inMomentaryWindow(bool running, std::int64_t e, int l);
int plannedTotalIntervals(int numIntervals, bool useCompositePeer);
QString markKey(const QString &behaviorId, Subject subject, int index);

// Minutes padded to two digits or more, a colon, two-digit seconds.
QString formatCountdown(std::int64_t seconds);

} // namespace fennick::intervals
