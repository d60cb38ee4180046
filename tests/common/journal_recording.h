/*
 * Produces a journal step by step together with the state it should restore. Recording passes each
 * action to the engine and then hands the matching line to keep(), so tests can cut the journal
 * after any line and compare. start() has to come first, as it sets the plan and writes the
 * header; recordSession() plays a fixed session on top of it.
 */
#pragma once

#include "domain/journal/journal.h"
#include "domain/session/recording_engine.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariantMap>

namespace fennick::test {

// A fixed time in microseconds, so every recording has the same timestamps.
constexpr Micros kStart = 1765879080000000;
constexpr Micros kSecond = 1000000;

// Records a session with the real engine and writes the journal lines the live
// page writes; after each line, what the journal holds so far and the engine's
// summary at that moment.
struct Recording {
    RecordingEngine engine;
    Micros now = kStart;
    QByteArray journal;
    // Shares its index with summaries: the first lineEnds[i] bytes of the journal correspond to
    // summaries[i].
    QList<qsizetype> lineEnds;
    QList<QVariantMap> summaries;

    // Call it after the engine has changed, because the summary is taken here.
    void keep(const QByteArray &line)
    {
        journal += line;
        lineEnds << journal.size();
        summaries << engine.buildSessionSummary();
    }
    void start(const ObservationPlan &plan, bool namesFirst)
    {
        engine.setPlan(plan);
        if (namesFirst)
            setNames();
        engine.start(now);
        keep(journal::headerLine(engine.buildSessionSummary(), "Corvanta test"));
        if (!namesFirst) {
            setNames();
            keep(journal::planLine(engine.buildSessionSummary()));
        }
    }
    void setNames()
    {
        QHash<QString, QString> names, actors;
        for (const QString &id : engine.plan().behaviorIds) {
            // Quotes, a line break and an emoji put the escaping of the lines to the test.
            names.insert(id, "Name of " + id + " \"quoted\"\nand 😀");
            actors.insert(id, id == "t" ? "teacher_peer" : "student");
        }
        engine.setNames(names, actors);
    }
    void tick()
    {
        now += kSecond;
        const auto t = engine.tick();
        // Written before end(), so the last summary is of a session not yet ended; endByHand()
        // does it the other way round.
        keep(journal::clockLine(engine.elapsedSeconds(), now, t.shouldEnd));
        if (t.shouldEnd)
            engine.end();
    }
    void press(const QString &id)
    {
        const auto outcome = engine.press(id, now + 1234);
        // Ignored and FlashOnly presses get no line, since constLast() would then repeat an older
        // event.
        if (outcome != RecordingEngine::Press::Ignored && outcome != RecordingEngine::Press::FlashOnly)
            keep(journal::eventLine(engine.events().constLast()));
    }
    void undo()
    {
        if (engine.undo())
            keep(journal::undoLine());
    }
    void endByHand()
    {
        engine.end();
        keep(journal::clockLine(engine.elapsedSeconds(), now, true));
    }
};

inline ObservationPlan everyMethod(bool composite)
{
    ObservationPlan p;
    p.sessionId = "s-1";
    p.studentId = "single_student";
    p.studentName = "Jordan Avery";
    p.studentInitials = "J.A.";
    p.behaviorIds = {"f", "d", "p", "w", "m", "t"};
    p.numIntervals = 3;
    p.intervalSeconds = 10;
    p.useCompositePeer = composite;
    p.studentModeByBehaviorId = {
        {"f", "frequency"}, {"d", "duration"}, {"p", "partial"}, {"w", "whole"}, {"m", "momentary"}};
    p.behaviorDefinitions = {{"f", "Leaves the seat"}, {"d", ""}};
    p.cadenceStopAfterN = 4;
    return p;
}

// A session with every method, undos, and durations running across cuts.
inline Recording recordSession(bool composite, bool namesFirst, bool ended)
{
    Recording r;
    r.start(everyMethod(composite), namesFirst);
    r.press("d"); // starts timing
    r.press("f");
    r.press("p");
    r.undo();
    r.press("p");
    // Eight seconds bring the clock near the end of the first 10-second interval.
    for (int s = 0; s < 8; ++s)
        r.tick();
    r.press("m"); // in the momentary window
    r.press("t");
    r.press("d"); // stops
    r.press("d"); // times again
    // These two ticks reach 10 seconds and the next interval, while "d" is still being timed.
    r.tick();
    r.tick();
    r.press("w");
    r.press("p"); // a composite turn when the plan has one
    r.press("f");
    r.undo();
    r.tick();
    if (ended)
        r.endByHand();
    return r;
}

} // namespace fennick::test
