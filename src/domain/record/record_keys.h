#pragma once

#include <QString>

// Every key of an observation: the session summary as the engine builds it, an
// observation file and a journal hold it. The only place they are spelled.
namespace fennick::key {

// The plan and what was recorded, in the order a file writes them.
inline const QString SessionId = QStringLiteral("sessionId");
inline const QString StudentId = QStringLiteral("studentId");
inline const QString StudentName = QStringLiteral("studentName");
inline const QString StudentInitials = QStringLiteral("studentInitials");
inline const QString BehaviorIds = QStringLiteral("behaviorIds");
inline const QString NumIntervals = QStringLiteral("numIntervals");
inline const QString IntervalSeconds = QStringLiteral("intervalSeconds");
inline const QString UseCompositePeer = QStringLiteral("useCompositePeer");
inline const QString StudentModeByBehaviorId = QStringLiteral("studentModeByBehaviorId");
inline const QString TargetIntervals = QStringLiteral("targetIntervals");
inline const QString CadenceStopAfterN = QStringLiteral("cadenceStopAfterN");
inline const QString SessionLimitMinutes = QStringLiteral("sessionLimitMinutes");
inline const QString StartedAt = QStringLiteral("startedAt");
inline const QString ElapsedSeconds = QStringLiteral("elapsedSeconds");
inline const QString BehaviorNames = QStringLiteral("behaviorNames");
inline const QString BehaviorActors = QStringLiteral("behaviorActors");
inline const QString BehaviorEvents = QStringLiteral("behaviorEvents");
inline const QString BehaviorDefinitions = QStringLiteral("behaviorDefinitions");

// What the observer adds, each written only when given: where, by whom and why,
// notes taken while recording, the teacher's view, the phase of a
// single-case design and the goal per behaviour.
inline const QString Setting = QStringLiteral("setting");
inline const QString Observer = QStringLiteral("observer");
inline const QString Reason = QStringLiteral("reason");
inline const QString Notes = QStringLiteral("notes");
inline const QString TeacherView = QStringLiteral("teacherView");
inline const QString Phase = QStringLiteral("phase");
inline const QString Goals = QStringLiteral("goals");
// Only in an observation recovered from its journal: when recording stopped
// (its own elapsedSeconds and the like).
inline const QString Recovery = QStringLiteral("recovery");

// One event.
inline const QString BehaviorId = QStringLiteral("behaviorId");
inline const QString BehaviorLabel = QStringLiteral("behaviorLabel");
inline const QString Mode = QStringLiteral("mode");
inline const QString Action = QStringLiteral("action");
inline const QString Subject = QStringLiteral("subject");
inline const QString IntervalIndex = QStringLiteral("intervalIndex");
inline const QString Timestamp = QStringLiteral("timestamp");

} // namespace fennick::key
