#pragma once

#include "domain/language/language.h"
#include "domain/record/record_keys.h"
#include "domain/time_util.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// What an observer adds to the numbers: where the observation took place, who
// observed, notes taken while recording and the teacher's view afterwards.
// Each is an optional key of the session summary; a summary without them is
// exactly what it was before they existed.
namespace fennick::notes {

inline constexpr int kMaxFieldChars = 200;
inline constexpr int kMaxNoteChars = 500;
inline constexpr int kMaxNotes = 1000;
inline constexpr int kMaxPhaseChars = 60;
inline constexpr int kMaxReasonChars = 300;

// One line of text: line breaks and other control characters removed,
// trimmed, at most `limit` characters (a pair of surrogates is never split).
QString cleanLine(const QString &text, int limit);

struct Note {
    qint64 sessionSeconds = -1; // -1: unknown
    qint64 intervalIndex = -1;  // from 0; -1: unknown
    QString timestamp;          // as the app writes them
    QString text;

    QVariantMap toMap() const;
    // Nothing when the value is not a note with a text.
    static std::optional<Note> fromVariant(const QVariant &v);
    // "06:10 (interval 13) text"
    QString reportLine(const language::Texts &lang = {}) const;
    // "06:10"
    QString timeText() const;
};

// The notes a summary holds, read by the rules of the rest of the file:
// entries of the wrong kind are left out, at most kMaxNotes.
QList<Note> notesOf(const QVariantMap &summary);
// A one-line field of the summary (setting, observer), cleaned; empty when
// missing or of another kind.
QString fieldOf(const QVariantMap &summary, const QString &key);
// The summary's phase, cleaned and cut to kMaxPhaseChars; empty without one.
QString phaseOf(const QVariantMap &summary);
// The reason for the observation, cleaned and cut to kMaxReasonChars; empty without one.
QString reasonOf(const QVariantMap &summary);

enum class TeacherView { NotAsked, Typical, Better, Worse };
TeacherView teacherViewOf(const QVariantMap &summary);
// The key's value in a file: "typical", "better", "worse"; empty when not asked.
QString teacherViewKey(TeacherView view);
TeacherView teacherViewFromKey(const QString &key);
// "Teacher's view: typical." and the like; empty when not asked.
QString teacherViewSentence(TeacherView view, const language::Texts &lang = {});
// The answer as the results page offers it: "Typical", "Better than usual", ...
QString teacherViewLabel(TeacherView view, const language::Texts &lang = {});
// The answers in the order they are offered, "Not asked" last.
inline constexpr TeacherView kTeacherViewChoices[] = {TeacherView::Typical, TeacherView::Better, TeacherView::Worse,
                                                      TeacherView::NotAsked};

} // namespace fennick::notes
