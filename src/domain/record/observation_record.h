#pragma once

#include "domain/field_values.h"
#include "domain/models/event_kinds.h"
#include "domain/record/observer_notes.h"
#include "domain/time_util.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

namespace fennick::record {

// The event fields the blocks read, each turned into text (missing: empty;
// a missing interval index: -1), and the method, action and subject parsed
// from them once (classify), after the fields are read.
struct EventFields {
    QString behaviorLabel; // only from a file, so that an opened observation can be saved again
    // As written: a file is saved again with them, the CSV shows action and subject.
    QString modeText;
    QString actionText;
    QString subjectText;
    QString behaviorId;
    qint64 intervalIndex = -1;
    QString timestamp;

    // The keys exactly, as the result tables count them.
    Method method = Method::Unknown;
    Action action = Action::Unknown;
    Subject subject = Subject::Unknown;
    // The method as the narrative and the CSV name it (trimmed, lower-cased);
    // nothing when the text is blank.
    std::optional<Method> namedMethod;

    void classify();
};

// Events already read into their fields (from an observation file): the
// summary's "behaviorEvents" may hold one of these instead of a list of maps.
struct EventLog {
    QList<EventFields> events;
};

// The observation record: the session summary (a file's, a journal's or the
// engine's) read once into typed fields, which every page and report reads.
// `args` keeps the summary itself, which is what is saved. A value of another
// kind than expected counts as missing.
struct ObservationRecord {
    QVariantMap args;
    QList<EventFields> events;
    QVariantMap names;
    QVariantMap actors;
    // The plan's method of each student behaviour, read as the narrative names
    // it; nothing when the plan's entry is blank.
    QHash<QString, std::optional<Method>> plannedMethods;
    bool useComposite = false;
    int intervalSeconds = 10;
    int numIntervals = 0;
    std::optional<Micros> startTime;
    qint64 sessionSeconds = 0;
    QHash<QString, QString> definitions;
    // The student as the plan names them, trimmed; empty when not given.
    QString studentName;
    QString studentInitials;
    // What the observer added; empty when not given.
    QString setting;
    QString observer;
    QString reason; // why the student was observed
    QList<notes::Note> notes;
    notes::TeacherView teacherView = notes::TeacherView::NotAsked;
    // The phase of a single-case design, cleaned; empty without one.
    QString phase;

    static ObservationRecord fromSummary(const QVariantMap &summary);
    QString displayName(const QString &id) const;
    QString actorOf(const QString &id) const;
    // The plan's method of a student behaviour, else the first its events name;
    // Unknown when neither names one.
    Method methodOf(const QString &id) const;
    // The teacher's view, kept in the summary too (a saved file holds it).
    void setTeacherView(notes::TeacherView view);
};

// A text, number or truth value: what a summary field that holds text may hold.
bool isTextLike(const QVariant &v);
// A value turned into text; a missing one (or one that has no text form) is empty.
QString fieldText(const QVariant &v);
using fennick::fieldWholeNumber;

} // namespace fennick::record

// The results are computed from the record, which is their input.
namespace fennick::results {
using record::EventFields;
using record::EventLog;
using record::fieldText;
using record::fieldWholeNumber;
using record::isTextLike;
using ResultsInput = record::ObservationRecord;
} // namespace fennick::results

// Texts, numbers and enums only: a growing list of them may move them as bytes.
Q_DECLARE_TYPEINFO(fennick::record::EventFields, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(fennick::record::EventLog)
