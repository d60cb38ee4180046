/*
 * Turns the computed results of one observation into headed sections of translated sentences, and
 * those sections into plain text. A short-lived writer first sorts the behaviours by actor and
 * name and indexes the frequency, duration and interval rows by behaviour id. Its section methods
 * then only read those tables, so their order decides the page and not the values. The planned
 * method of a student's behaviour picks which wording helper describes it; helpers outside the
 * writer turn seconds and shares into words. The writer keeps references to the results and the
 * texts, so both must outlive it.
 */
#include "family_summary.h"

#include "domain/models/behavior.h"
#include "domain/models/behavior_catalogue.h"
#include "domain/results/text_format.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace fennick::results {

namespace {

// Used where the text to translate is picked at run time. It must equal the context in the
// QT_TRANSLATE_NOOP marks, or those lookups miss their translations.
const char kContext[] = "FamilySummary";

// Differences in the share of blocks under this many percentage points read as "about as often".
constexpr double kSameWithin = 10.0;

// A count as a plural's %n takes it.
int asInt(qint64 value) { return int(std::clamp(value, qint64(0), qint64(INT_MAX))); }

QString number(qint64 value, const language::Texts &lang) { return lang.locale().toString(value); }

// "3 minutes 20 seconds", "45 seconds", "2 minutes".
QString lengthInWords(qint64 seconds, const language::Texts &lang)
{
    // Whole minutes and the remainder: 200 seconds give 3 and 20, so both parts are named.
    const int minutes = asInt(seconds / 60);
    const int rest = int(seconds % 60);
    // Tested before the remainder, so a length of 0 reads as "0 seconds" and not as "0 minutes".
    if (minutes == 0)
        return lang.translate("FamilySummary", "%n seconds", nullptr, rest);
    if (rest == 0)
        return lang.translate("FamilySummary", "%n minutes", nullptr, minutes);
    // Each part is translated with its own plural form; the joining text lets a language place or
    // link the two parts its own way.
    return lang.translate("FamilySummary", "%1 %2", "minutes and seconds")
        .arg(lang.translate("FamilySummary", "%n minutes", nullptr, minutes),
             lang.translate("FamilySummary", "%n seconds", nullptr, rest));
}

// A share of the observation's time as a fraction in words.
QString timeShareInWords(double share, const language::Texts &lang)
{
    // Also takes a share above 1, which the nearest-fraction search below would call three
    // quarters.
    if (share >= 1.0)
        return lang.translate("FamilySummary", "all of the time");
    // Between the largest fraction, 0.75, and this limit the answer stays "about three quarters":
    // 0.84 still does, 0.85 no longer.
    if (share >= 0.85)
        return lang.translate("FamilySummary", "almost all of the time");
    // From here up to 0.1 the share is rounded to "about a tenth", so 0.08 reads as a tenth and
    // 0.07 as less than one.
    if (share < 0.075)
        return lang.translate("FamilySummary", "less than a tenth of the time");
    struct Fraction {
        double value;
        const char *words;
    };
    // The texts are only marked for translation here. The table is static and shared by calls in
    // any language, so it must hold the source texts, not translated ones.
    static const Fraction fractions[] = {
        {0.1, QT_TRANSLATE_NOOP("FamilySummary", "about a tenth of the time")},
        {0.2, QT_TRANSLATE_NOOP("FamilySummary", "about a fifth of the time")},
        {0.25, QT_TRANSLATE_NOOP("FamilySummary", "about a quarter of the time")},
        {1.0 / 3.0, QT_TRANSLATE_NOOP("FamilySummary", "about a third of the time")},
        {0.5, QT_TRANSLATE_NOOP("FamilySummary", "about half of the time")},
        {2.0 / 3.0, QT_TRANSLATE_NOOP("FamilySummary", "about two thirds of the time")},
        {0.75, QT_TRANSLATE_NOOP("FamilySummary", "about three quarters of the time")},
    };
    // Nearest fraction wins: 0.3 is 0.05 from a quarter but about 0.033 from a third, so it reads
    // as a third. On an equal distance the earlier, smaller fraction stays, because the comparison
    // is strict.
    const Fraction *best = &fractions[0];
    for (const Fraction &f : fractions)
        if (std::abs(share - f.value) < std::abs(share - best->value))
            best = &f;
    return lang.translate(kContext, best->words);
}

// Behaviour ids by actor, not names. A behaviour of any other actor is in neither list and so gets
// no mention on the page.
struct Behaviors {
    QStringList student;
    QStringList teacherPeer;
};

// The plan's behaviours of each actor, by name as the reports order them.
Behaviors behaviorsOf(const ResultsInput &in)
{
    // Lower-cased names are the sort key, so capitals do not split the order.
    QList<QPair<QString, QString>> keyed; // lower-cased name, id
    for (auto it = in.names.cbegin(); it != in.names.cend(); ++it)
        keyed.append({in.displayName(it.key()).toLower(), it.key()});
    // Stable, so behaviours with the same name keep the order `names` gives them.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    Behaviors out;
    for (const auto &[name, id] : keyed) {
        switch (actorFromText(in.actorOf(id))) {
        case ActorKind::Student:
            out.student << id;
            break;
        case ActorKind::TeacherPeer:
            out.teacherPeer << id;
            break;
        // Left out on purpose of the case: an id that belongs to neither list is dropped here,
        // before any section is written.
        case ActorKind::Other:
            break;
        }
    }
    return out;
}

// Writes the page for one set of results. The constructor prepares the lookups, after which the
// const methods can be called in any order.
class Writer {
public:
    Writer(const Results &r, const language::Texts &lang) : m_r(r), m_in(r.input), m_lang(lang)
    {
        m_behaviors = behaviorsOf(m_in);
        // Indexed by id, since the rows come in the order of their block and the sections follow
        // their own. An id without a row later reads as 0, or as an empty interval row.
        for (const FreqRow &row : r.freq.rows)
            m_counts.insert(row.id, row.count);
        for (const DurRow &row : r.dur.rows)
            m_totals.insert(row.id, row.totalSeconds);
        for (const IntervalRow &row : r.intervals.rows)
            m_intervals.insert(row.id, row);
        // Only the returned ids are wanted, those still timing at the end; the completed runs are
        // already summed in the duration rows, so the callback does nothing.
        const QStringList open = pairDurationRuns(m_in, [](const QString &, Micros, Micros) {});
        m_stillTiming = QSet<QString>(open.cbegin(), open.cend());
    }

    FamilySummary write() const
    {
        FamilySummary s;
        s.title = m_lang.translate("FamilySummary", "Classroom observation: a summary for the family");
        s.student = m_in.studentName.isEmpty() ? m_in.studentInitials : m_in.studentName; // as the plan names them
        s.sections << about() << watchedFor();
        // With no behaviour of the student or of teacher and peers, this section would be a bare
        // heading, so it is left out. The section before it then says that nothing was recorded.
        if (!m_behaviors.student.isEmpty() || !m_behaviors.teacherPeer.isEmpty())
            s.sections << seen();
        s.sections << typicalDay() << questions() << howMeasured();
        return s;
    }

private:
    QString name(const QString &id) const { return catalogue::shown(m_in.displayName(id), m_lang); }

    // The date, time and length form one item without a lead; place, observer and reason follow as
    // named items, each only when given.
    FamilySummary::Section about() const
    {
        FamilySummary::Section s{m_lang.translate("FamilySummary", "About this observation"), {}};
        QStringList when;
        if (m_in.startTime) {
            const QDateTime local = toLocalDateTime(*m_in.startTime);
            // Clock hour on a 12-hour dial: 0 and 12 give 12, 13 gives 1. It only chooses the
            // sentence; the time itself is formatted separately. The extra note in the first call
            // gives the same English sentence a second translation.
            const int hour12 = local.time().hour() % 12 == 0 ? 12 : local.time().hour() % 12;
            // Spanish says "a la una" but "a las dos".
            const QString sentence =
                hour12 == 1 ? m_lang.translate("FamilySummary", "The observation was on %1, at %2.", "the hour is one")
                            : m_lang.translate("FamilySummary", "The observation was on %1, at %2.");
            when << sentence.arg(m_lang.longDate(local.date()), fmtClockTime(local, m_lang, false));
        }
        // Plural counts go in as plain names: lupdate loses its way in some expressions there.
        const qint64 seconds = m_in.sessionSeconds;
        // Rounded to the nearest minute, halves up: 90 seconds read as "about 2 minutes", 600 as
        // exactly "10 minutes". Lengths under 30 seconds are caught first, as they would round to
        // 0 minutes.
        const int minutes = asInt(std::llround(double(seconds) / 60.0));
        if (seconds < 30)
            when << m_lang.translate("FamilySummary", "It lasted less than a minute.");
        else if (seconds % 60 == 0)
            when << m_lang.translate("FamilySummary", "It lasted %n minutes.", nullptr, minutes);
        else
            when << m_lang.translate("FamilySummary", "It lasted about %n minutes.", nullptr, minutes);
        // Never empty: one of the three length sentences is always there, even without a start
        // time.
        s.items << FamilySummary::Item{{}, when.join(u' ')};
        if (!m_in.setting.isEmpty())
            s.items << FamilySummary::Item{m_lang.translate("FamilySummary", "Place"), m_in.setting};
        if (!m_in.observer.isEmpty())
            s.items << FamilySummary::Item{m_lang.translate("FamilySummary", "Observed by"), m_in.observer};
        if (!m_in.reason.isEmpty())
            s.items << FamilySummary::Item{m_lang.translate("FamilySummary", "Reason for the observation"),
                                           m_in.reason};
        return s;
    }

    FamilySummary::Section watchedFor() const
    {
        FamilySummary::Section s{m_lang.translate("FamilySummary", "What we watched for"), {}};
        if (m_behaviors.student.isEmpty()) {
            s.items << FamilySummary::Item{
                {}, m_lang.translate("FamilySummary", "No behavior of the student was recorded in this observation.")};
            return s;
        }
        // A behaviour without a definition leaves the item's text empty, and the plain text then
        // prints its name alone.
        for (const QString &id : m_behaviors.student)
            s.items << FamilySummary::Item{name(id), catalogue::shown(m_in.definitions.value(id).trimmed(), m_lang),
                                           true};
        return s;
    }

    // One bullet per student behaviour, then a single sentence that gathers the behaviours of
    // teacher and classmates.
    FamilySummary::Section seen() const
    {
        FamilySummary::Section s{m_lang.translate("FamilySummary", "What we saw"), {}};
        for (const QString &id : m_behaviors.student)
            s.items << FamilySummary::Item{name(id), whatWeSaw(id), true};
        if (!m_behaviors.teacherPeer.isEmpty()) {
            QStringList counted;
            for (const QString &id : m_behaviors.teacherPeer) {
                // Read from the frequency counts whatever method is planned, so an id without a
                // frequency row reads as "not seen".
                const int count = asInt(m_counts.value(id));
                counted << (count == 0 ? m_lang.translate("FamilySummary", "%1, not seen")
                                       : m_lang.translate("FamilySummary", "%1, %n times", nullptr, count))
                               .arg(name(id));
            }
            // Joined with semicolons because each entry already holds a comma, as in "Praise, 3
            // times; Prompt, not seen".
            s.items << FamilySummary::Item{
                {},
                m_lang.translate("FamilySummary", "We also counted what the teacher and classmates did: %1.")
                    .arg(counted.join(QStringLiteral("; ")))};
        }
        return s;
    }

    // Picks the wording by the behaviour's method, since each kind of result lives in its own
    // table. The last sentence answers for a method that is none of these.
    QString whatWeSaw(const QString &id) const
    {
        const Method method = m_in.methodOf(id);
        if (isIntervalMethod(method))
            return intervalSentences(id);
        if (method == Method::Frequency)
            return frequencySentences(id);
        if (method == Method::Duration)
            return durationSentences(id);
        return m_lang.translate("FamilySummary", "Nothing was recorded for it.");
    }

    // Says how many of the target's blocks were marked and, when peers were watched, how that
    // compares with them.
    QString intervalSentences(const QString &id) const
    {
        const IntervalRow row = m_intervals.value(id);
        const int blocks = m_r.intervals.targetIntervalCount;
        QString text;
        // Must come before the divisions by `blocks` further down.
        if (blocks < 1)
            return m_lang.translate("FamilySummary", "We did not watch any short time blocks.");
        if (row.targetMarks == 0)
            text = m_lang.translate("FamilySummary", "We did not see it in any of the %n short time blocks we watched.",
                                    nullptr, blocks);
        else if (row.targetMarks >= blocks)
            text =
                m_lang.translate("FamilySummary", "We saw it in all %n short time blocks we watched.", nullptr, blocks);
        else if (blocks <= 10) // "1 of 3" says it already
            text = m_lang.translate("FamilySummary", "We saw it in %1 of the %2 short time blocks we watched.")
                       .arg(number(row.targetMarks, m_lang), number(blocks, m_lang));
        else
            text = m_lang.translate("FamilySummary", "We saw it in %1 of the %2 short time blocks we watched, %3.")
                       .arg(number(row.targetMarks, m_lang), number(blocks, m_lang),
                            shareInWords(row.targetMarks, blocks, m_lang));
        const int peerBlocks = m_r.intervals.compositeIntervalCount;
        if (!m_in.useComposite || peerBlocks < 1)
            return text;
        // Each share is taken of its own number of blocks, as the two can differ: 12 of 40 is 30 %
        // and 3 of 20 is 15 %, a gap of 15 points, so "more often". Comparing the bare marks would
        // mislead.
        const double target = double(row.targetMarks) / blocks * 100.0;
        const double peers = double(row.compositeMarks) / peerBlocks * 100.0;
        // Only marked here and translated below, where the peers' own marks and blocks fill the
        // two places.
        const char *comparison =
            target - peers >= kSameWithin
                ? QT_TRANSLATE_NOOP("FamilySummary",
                                    "That is more often than the classmates we watched (%1 of %2 blocks).")
            : peers - target >= kSameWithin
                ? QT_TRANSLATE_NOOP("FamilySummary",
                                    "That is less often than the classmates we watched (%1 of %2 blocks).")
                : QT_TRANSLATE_NOOP("FamilySummary",
                                    "That is about as often as the classmates we watched (%1 of %2 blocks).");
        return text + u' ' +
               m_lang.translate(kContext, comparison)
                   .arg(number(row.compositeMarks, m_lang), number(peerBlocks, m_lang));
    }

    // The count, then the rate per hour it would amount to.
    QString frequencySentences(const QString &id) const
    {
        const int count = asInt(m_counts.value(id));
        if (count == 0)
            return m_lang.translate("FamilySummary", "We did not see it.");
        QString text = m_lang.translate("FamilySummary", "We counted it %n times.", nullptr, count);
        // No rate without time to divide by.
        if (m_in.sessionSeconds <= 0)
            return text;
        // 3 times in 1200 seconds give 9 an hour. Once in 10800 seconds gives a third, which
        // rounds to 0 and is worded as "less than once an hour" instead.
        const int perHour = asInt(std::llround(double(count) * 3600.0 / double(m_in.sessionSeconds)));
        return text + u' ' +
               (perHour == 0 ? m_lang.translate("FamilySummary", "That is less than once an hour.")
                             : m_lang.translate("FamilySummary", "That is about %n times an hour.", nullptr, perHour));
    }

    // The completed time and a run left open are told separately, so either sentence can stand
    // alone.
    QString durationSentences(const QString &id) const
    {
        const qint64 total = m_totals.value(id);
        QStringList text;
        // A total of 0 alone does not mean unseen: a behaviour that started and was still going on
        // at the end has no completed time either.
        if (total <= 0 && !m_stillTiming.contains(id))
            return m_lang.translate("FamilySummary", "We did not see it.");
        if (total > 0) {
            const QString length = lengthInWords(total, m_lang);
            // 150 seconds of 600 give "2 minutes 30 seconds in all, about a quarter of the time".
            // Without a session length there is nothing to divide by, and the share is dropped.
            text << (m_in.sessionSeconds > 0
                         ? m_lang.translate("FamilySummary", "It went on for %1 in all, %2.")
                               .arg(length, timeShareInWords(double(total) / double(m_in.sessionSeconds), m_lang))
                         : m_lang.translate("FamilySummary", "It went on for %1 in all.").arg(length));
        }
        if (m_stillTiming.contains(id))
            text << m_lang.translate(
                "FamilySummary", "It was still going on when the observation ended; that last time is not counted.");
        return text.join(u' ');
    }

    FamilySummary::Section typicalDay() const
    {
        QString text;
        // There is no default, so a new teacher's view needs its own case here, or the section
        // gets a heading with empty text.
        switch (m_in.teacherView) {
        case notes::TeacherView::Typical:
            text = m_lang.translate("FamilySummary", "The teacher said this was a typical day.");
            break;
        case notes::TeacherView::Better:
            text = m_lang.translate("FamilySummary", "The teacher said this day went better than usual.");
            break;
        case notes::TeacherView::Worse:
            text = m_lang.translate("FamilySummary", "The teacher said this day was harder than usual.");
            break;
        case notes::TeacherView::NotAsked:
            text = m_lang.translate("FamilySummary",
                                    "One observation shows only part of one day. Other days may look different.");
            break;
        }
        return {m_lang.translate("FamilySummary", "Was this a typical day?"), {{{}, text}}};
    }

    FamilySummary::Section questions() const
    {
        return {
            m_lang.translate("FamilySummary", "Questions?"),
            {{{},
              m_lang.translate("FamilySummary",
                               "This observation is one part of a larger evaluation. If you have questions about it, "
                               "please ask the school psychologist.")}}};
    }

    // Explains the methods that were used, each once, however many behaviours share one.
    FamilySummary::Section howMeasured() const
    {
        QSet<Method> used;
        for (const QString &id : m_behaviors.student)
            used.insert(m_in.methodOf(id));
        // Teacher and peer behaviours are reported as counts, so counting has to be explained even
        // when no student behaviour was counted.
        if (!m_behaviors.teacherPeer.isEmpty())
            used.insert(Method::Frequency);
        QStringList text;
        const bool intervals =
            used.contains(Method::Partial) || used.contains(Method::Whole) || used.contains(Method::Momentary);
        if (intervals)
            text << m_lang.translate("FamilySummary",
                                     "We split the observation into short time blocks of %n seconds each.", nullptr,
                                     m_in.intervalSeconds);
        if (used.contains(Method::Partial))
            text << m_lang.translate("FamilySummary",
                                     "Some behaviors count in a block if they happened at any moment in it.");
        if (used.contains(Method::Whole))
            text << m_lang.translate("FamilySummary", "Some behaviors count only if they lasted the whole block.");
        if (used.contains(Method::Momentary))
            text << m_lang.translate("FamilySummary",
                                     "Some behaviors count only if they were happening as the block ended.");
        if (used.contains(Method::Frequency) && used.contains(Method::Duration))
            text << m_lang.translate("FamilySummary",
                                     "Some behaviors were counted each time they happened, and some were timed.");
        else if (used.contains(Method::Frequency))
            text << m_lang.translate("FamilySummary", "Some behaviors were counted each time they happened.");
        else if (used.contains(Method::Duration))
            text << m_lang.translate("FamilySummary", "Some behaviors were timed from start to end.");
        // Peers are compared only for interval behaviours, so without one this sentence would
        // explain something the page does not show.
        if (m_in.useComposite && intervals)
            text << m_lang.translate("FamilySummary", "To compare, we also watched several classmates in turn. Their "
                                                      "blocks are counted together, and no classmate is named.");
        if (text.isEmpty())
            text << m_lang.translate("FamilySummary", "Nothing was measured in this observation.");
        return {m_lang.translate("FamilySummary", "How this was measured"), {{{}, text.join(u' ')}}};
    }

    // References, not copies: the results and texts must live as long as the writer.
    const Results &m_r;
    const ResultsInput &m_in;
    const language::Texts &m_lang;
    Behaviors m_behaviors;
    QHash<QString, qint64> m_counts;
    QHash<QString, qint64> m_totals;
    QHash<QString, IntervalRow> m_intervals;
    // Ids whose last duration run had no stop; their open time is not in `m_totals`.
    QSet<QString> m_stillTiming;
};

} // namespace

QString shareInWords(qsizetype marked, qsizetype total, const language::Texts &lang)
{
    // None and all have no useful fraction, and this also keeps the divisions below away from
    // zero. The result is then empty, which callers must allow for.
    if (total < 1 || marked < 1 || marked >= total)
        return {};
    qint64 a = 1;
    qint64 b = 1;
    if (marked * 2 <= total) {
        // Up to one half the answer is 1 in m: 3 of 20 is 6.67, rounded to 7, so "about 1 in 7".
        b = std::max<qint64>(2, std::llround(double(total) / double(marked)));
    } else {
        const double share = double(marked) / double(total);
        // Larger than any gap between two shares, so the first fraction tried is taken.
        double bestGap = 2;
        // Fractions a family reads at a glance.
        for (const qint64 den : {2, 3, 4, 5, 6, 10})
            for (qint64 num = (den + 1) / 2; num < den; ++num)
                if (const double gap = std::abs(share - double(num) / double(den)); gap < bestGap - 1e-12) {
                    bestGap = gap;
                    a = num;
                    b = den;
                }
    }
    // Compared in whole numbers, free of rounding: 30 of 40 gives 30 × 4 = 40 × 3, so a plain "3
    // in 4", while 3 of 20 gives 21 against 20 and keeps "about".
    const bool exact = qint64(marked) * b == qint64(total) * a;
    return (exact ? lang.translate("FamilySummary", "%1 in %2") : lang.translate("FamilySummary", "about %1 in %2"))
        .arg(number(a, lang), number(b, lang));
}

// Title and student form the first block, each section another, with a blank line between blocks
// and one line break at the end.
QString FamilySummary::plainText() const
{
    QStringList blocks;
    blocks << (student.isEmpty() ? title : title + u'\n' + student);
    for (const Section &s : sections) {
        QStringList lines{s.heading};
        for (const Item &item : s.items) {
            // The colon appears only between a lead and a text, so an item with just one of them
            // prints without it.
            QString line = item.lead.isEmpty()   ? item.text
                           : item.text.isEmpty() ? item.lead
                                                 : item.lead + QStringLiteral(": ") + item.text;
            lines << (item.bullet ? QStringLiteral("- ") + line : line);
        }
        blocks << lines.join(u'\n');
    }
    return blocks.join(QStringLiteral("\n\n")) + u'\n';
}

// The temporary writer lives until `write` has returned, and the summary holds its own strings, so
// it does not depend on the results afterwards.
FamilySummary buildFamilySummary(const Results &r, const language::Texts &lang) { return Writer(r, lang).write(); }

} // namespace fennick::results
