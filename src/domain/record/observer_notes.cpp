/*
 * Reads what the observer added out of a session summary and turns notes and the teacher's view
 * into text for files and reports. Notes and one-line fields pass through cleanLine, which makes
 * each a single trimmed line of limited length. A value of an unexpected kind counts as missing
 * and is not converted. The teacher's view has two text forms that must not be mixed: fixed keys
 * for the summary, and translated labels for people.
 */
#include "observer_notes.h"

#include "domain/field_values.h"
#include "domain/models/interval_math.h"
#include "domain/record/record_keys.h"

#include <QVariantList>
#include <cmath>
#include <limits>

namespace fennick::notes {

QString cleanLine(const QString &text, int limit)
{
    QString out;
    // Only a starting size: the loop copies the whole text and the cut comes afterwards, so a
    // longer text makes the string grow.
    out.reserve(std::min<qsizetype>(text.size(), limit + 1));
    for (const QChar c : text) {
        // Line breaks become spaces so that words stay apart; other control
        // characters (and the separators Unicode counts as line breaks) go.
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar(0x2028) || c == QChar(0x2029)) {
            out += u' ';
            continue;
        }
        // This test has to come after the one above: a line feed or tab is a control character
        // too, and dropping it would turn "a\nb" into "ab".
        if (c.category() == QChar::Other_Control || c == QChar(0x85))
            continue;
        out += c;
    }
    // Trimmed before measuring, so that outer spaces do not use up the limit: with limit 5, "
    // hello  " stays "hello".
    out = out.trimmed();
    if (out.size() > limit) {
        qsizetype cut = limit;
        // With limit 200, a high surrogate at index 199 has its other half at 200, so the cut
        // moves back to 199 and drops the whole character.
        if (cut > 0 && out.at(cut - 1).isHighSurrogate())
            --cut;
        out.truncate(cut);
        // The cut can leave a space at the end: "ab cd" with limit 3 becomes "ab " and then "ab".
        out = out.trimmed();
    }
    return out;
}

QVariantMap Note::toMap() const
{
    QVariantMap m;
    // An unknown time or interval keeps its key with an invalid value, so the -1 used in memory
    // does not reach the map.
    m.insert(QStringLiteral("sessionSeconds"), sessionSeconds >= 0 ? QVariant(sessionSeconds) : QVariant());
    m.insert(key::IntervalIndex, intervalIndex >= 0 ? QVariant(intervalIndex) : QVariant());
    m.insert(key::Timestamp, timestamp);
    m.insert(QStringLiteral("text"), text);
    return m;
}

std::optional<Note> Note::fromVariant(const QVariant &v)
{
    if (v.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap m = v.toMap();
    const QVariant text = m.value(QStringLiteral("text"));
    if (text.typeId() != QMetaType::QString)
        return std::nullopt;
    Note n;
    n.text = cleanLine(text.toString(), kMaxNoteChars);
    // Tested after cleaning, so a note of nothing but spaces and line breaks is dropped.
    if (n.text.isEmpty())
        return std::nullopt;
    // A negative number may be kept here; timeText, reportLine and toMap test for >= 0 and so
    // treat it as unknown.
    n.sessionSeconds = fieldWholeNumber(m.value(QStringLiteral("sessionSeconds"))).value_or(-1);
    n.intervalIndex = fieldWholeNumber(m.value(key::IntervalIndex)).value_or(-1);
    const QVariant stamp = m.value(key::Timestamp);
    if (stamp.typeId() == QMetaType::QString)
        n.timestamp = cleanLine(stamp.toString(), 40);
    return n;
}

QString Note::timeText() const
{
    return sessionSeconds >= 0 ? intervals::formatCountdown(sessionSeconds) : QStringLiteral("—");
}

QString Note::reportLine(const language::Texts &lang) const
{
    if (intervalIndex < 0)
        return timeText() + u' ' + text;
    // Intervals count from 0 in memory and from 1 in print: index 12 reads "interval 13". One
    // arg() call fills all three places, so a "%1" typed into the note stays as written.
    return lang.translate("Report", "%1 (interval %2) %3").arg(timeText(), QString::number(intervalIndex + 1), text);
}

QList<Note> notesOf(const QVariantMap &summary)
{
    QList<Note> out;
    const QVariant v = summary.value(key::Notes);
    if (v.typeId() != QMetaType::QVariantList)
        return out;
    const QVariantList list = v.toList();
    for (const QVariant &item : list) {
        // Counts the notes taken, not the entries seen: those left out do not use up the limit.
        if (out.size() >= kMaxNotes)
            break;
        if (auto n = Note::fromVariant(item))
            out.append(std::move(*n));
    }
    return out;
}

namespace {
QString lineOf(const QVariantMap &summary, const QString &key, int limit)
{
    const QVariant v = summary.value(key);
    // No conversion, unlike record::fieldText: a setting stored as the number 12 reads as empty.
    return v.typeId() == QMetaType::QString ? cleanLine(v.toString(), limit) : QString();
}
} // namespace

QString fieldOf(const QVariantMap &summary, const QString &key) { return lineOf(summary, key, kMaxFieldChars); }

QString phaseOf(const QVariantMap &summary) { return lineOf(summary, key::Phase, kMaxPhaseChars); }

QString reasonOf(const QVariantMap &summary) { return lineOf(summary, key::Reason, kMaxReasonChars); }

QString teacherViewKey(TeacherView view)
{
    // Without a default label a compiler can warn when a new view has no case. Its key has to be
    // added to teacherViewFromKey too, or it would read back as NotAsked.
    switch (view) {
    case TeacherView::Typical:
        return QStringLiteral("typical");
    case TeacherView::Better:
        return QStringLiteral("better");
    case TeacherView::Worse:
        return QStringLiteral("worse");
    case TeacherView::NotAsked:
        break;
    }
    return {};
}

TeacherView teacherViewFromKey(const QString &key)
{
    // The comparison is exact, so "Typical" with a capital gives NotAsked.
    if (key == u"typical")
        return TeacherView::Typical;
    if (key == u"better")
        return TeacherView::Better;
    if (key == u"worse")
        return TeacherView::Worse;
    return TeacherView::NotAsked;
}

TeacherView teacherViewOf(const QVariantMap &summary)
{
    const QVariant v = summary.value(key::TeacherView);
    return v.typeId() == QMetaType::QString ? teacherViewFromKey(v.toString()) : TeacherView::NotAsked;
}

QString teacherViewSentence(TeacherView view, const language::Texts &lang)
{
    // Has to be asked first, since teacherViewLabel gives a text for NotAsked too.
    if (view == TeacherView::NotAsked)
        return {};
    return lang.translate("Report", "Teacher's view: %1.").arg(teacherViewLabel(view, lang).toLower());
}

QString teacherViewLabel(TeacherView view, const language::Texts &lang)
{
    switch (view) {
    case TeacherView::Typical:
        return lang.translate("TeacherView", "Typical");
    case TeacherView::Better:
        return lang.translate("TeacherView", "Better than usual");
    case TeacherView::Worse:
        return lang.translate("TeacherView", "Worse than usual");
    case TeacherView::NotAsked:
        break;
    }
    return lang.translate("TeacherView", "Not asked");
}

} // namespace fennick::notes
