/*
 * Collects session data in maps and lists through chained calls, then joins them into one summary
 * map. Settings go into `s` at once, while behaviours and events wait in members of their own
 * until `summary()` merges them. Event times become text as events are added, so a new start must
 * be set before the events that should follow it. `input()` passes the merged map on to the record
 * type.
 */
#pragma once

#include "domain/record/observation_record.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

namespace fennick::test {

// A session summary as the live page leaves it, built up a behaviour and an
// event at a time; event times are seconds after the session start.
struct SummaryBuilder {
    QVariantMap s;
    QVariantList events;
    QStringList ids;
    QVariantMap names, modes, actors;
    QDateTime start{QDate(2026, 12, 16), QTime(9, 58)};

    explicit SummaryBuilder(int intervalSeconds = 10, int numIntervals = 10, bool composite = false, int elapsed = 100)
    {
        // This assignment replaces the whole map, so `startAt` has to come after it or `startedAt`
        // would be lost.
        s = {{"intervalSeconds", intervalSeconds},
             {"numIntervals", numIntervals},
             {"useCompositePeer", composite},
             {"elapsedSeconds", elapsed},
             {"studentName", "Jordan Avery"}};
        startAt(start);
    }
    SummaryBuilder &startAt(const QDateTime &when)
    {
        start = when;
        if (when.isValid())
            s.insert("startedAt", at(0));
        else
            s.remove("startedAt");
        // An invalid date takes the key out altogether, which gives a summary without a start
        // time.
        return *this;
    }
    QString at(double seconds) const
    {
        // Fractions are kept to the millisecond: 1.5 with the default start gives
        // 2026-12-16T09:58:01.500.
        return start.addMSecs(qint64(seconds * 1000)).toString("yyyy-MM-ddTHH:mm:ss.zzz");
    }
    SummaryBuilder &behavior(const QString &id, const QString &name, const QString &method,
                             const QString &actor = "student")
    {
        // The id list keeps the order of the calls. Adding an id twice lists it twice, while the
        // maps keep the last values.
        ids << id;
        names.insert(id, name);
        modes.insert(id, method);
        actors.insert(id, actor);
        return *this;
    }
    SummaryBuilder &event(const QString &id, const QString &mode, const QString &action, const QString &subject,
                          int index, const QString &ts)
    {
        events << QVariantMap{{"behaviorId", id},   {"mode", mode},           {"action", action},
                              {"subject", subject}, {"intervalIndex", index}, {"timestamp", ts}};
        return *this;
    }
    // Index 3 is stamped 31 s after the start, one second into its interval at the default length
    // of ten.
    SummaryBuilder &marks(const QString &id, const QList<int> &indices, const QString &subject = "target")
    {
        for (int i : indices)
            event(id, "partial", "tap", subject, i, at(i * 10 + 1));
        return *this;
    }
    SummaryBuilder &counts(const QString &id, const QList<double> &seconds)
    {
        for (double t : seconds)
            event(id, "frequency", "count", "target", 0, at(t));
        return *this;
    }
    // A negative `to` leaves the run without a stop event; 0 still writes one.
    SummaryBuilder &run(const QString &id, double from, double to = -1)
    {
        event(id, "duration", "start", "target", 0, at(from));
        if (to >= 0)
            event(id, "duration", "stop", "target", 0, at(to));
        return *this;
    }
    QVariantMap summary() const
    {
        // Works on a copy, so the builder can be extended and asked again.
        QVariantMap m = s;
        m.insert("behaviorIds", ids);
        m.insert("behaviorNames", names);
        m.insert("studentModeByBehaviorId", modes);
        m.insert("behaviorActors", actors);
        m.insert("behaviorEvents", events);
        return m;
    }
    record::ObservationRecord input() const { return record::ObservationRecord::fromSummary(summary()); }
};

} // namespace fennick::test
