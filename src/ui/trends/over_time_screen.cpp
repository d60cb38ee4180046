/*
 * Loads a set of observation files into one overview and serves it to the page as cards, phase
 * rows, exports and edits. Files are read and rewritten on worker threads; continuations on this
 * object's thread then replace m_overview. Edits of phases and goals go through rewrite(), which
 * changes the files first and then rebuilds the overview from what was written. Observations and
 * cards are addressed by their position in the overview, so a caller must use positions from the
 * one now shown.
 */
#include "over_time_screen.h"

#include "ui/trends/over_time_workbook.h"

#include "domain/observation/observation_file.h"
#include "domain/record/observer_notes.h"
#include "domain/record/record_edits.h"
#include "domain/results/narrative.h"
#include "domain/results/text_format.h"
#include "domain/trends/trends_text.h"
#include "ui/common/page_support.h"
#include "ui/trends/trend_chart.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

// Runs on a worker thread, so it uses nothing but its argument. `reads[i]` answers `paths[i]`,
// which gives each result its file name back. A file that cannot be read is listed with its
// reason, and the others still go into the overview.
trends::Overview OverTimeScreenState::open(const QStringList &paths)
{
    // The files are independent: read them on every core there is, keeping their order.
    const QList<observation::OpenResult> reads = observation::openFiles(paths);
    QList<trends::Observation> opened;
    QList<trends::NotOpened> failed;
    for (qsizetype i = 0; i < reads.size(); ++i) {
        const QString name = QFileInfo(paths[i]).fileName();
        if (reads[i].input)
            opened << trends::Observation{*reads[i].input, name, paths[i]};
        else
            failed << trends::NotOpened{name, reads[i].reason};
    }
    return trends::build(opened, failed);
}

void OverTimeScreenState::setPaths(const QStringList &paths)
{
    // Paths are taken once: an empty list is ignored, and after the first real one further calls
    // do nothing, so a second load cannot race the first.
    if (!m_paths.isEmpty() || paths.isEmpty())
        return;
    m_paths = paths;
    emit pathsChanged();
    m_status = PageStatus::Loading;
    emit changed();
    // Fifty files take a moment: the window keeps drawing meanwhile.
    QtConcurrent::run([paths] { return open(paths); }).then(this, [this](const trends::Overview &overview) {
        // Passing `this` to then() brings the result back to this object's thread, and the step is
        // dropped if the object is destroyed first. Ready is also set when no file could be
        // opened.
        m_overview = overview;
        m_status = PageStatus::Ready;
        emit changed();
        // One message at most: the one about students goes before the notice that nothing opened.
        const QString students = m_overview.studentsMessage();
        if (!students.isEmpty())
            say(students);
        else if (m_overview.observations.isEmpty())
            say(tr("None of the chosen observations could be opened."));
        emit actionFinished();
    });
}

QString OverTimeScreenState::countText() const
{
    const int n = observationCount();
    if (n == 0)
        return {};
    return tr("%n observation(s), by session start.", nullptr, n);
}

QVariantList OverTimeScreenState::cards() const
{
    QVariantList out;
    for (const trends::Card &c : m_overview.cards) {
        QVariantList rows;
        for (const QStringList &r : c.rows)
            rows << QVariant(r);
        // The domain names the columns in English, as the CSV does; the page in its language.
        QStringList columns;
        // translate() gives the name back unchanged when it has no translation. The bytes of
        // toUtf8() are temporary, but they last until the call returns.
        for (const QString &column : c.columns)
            columns << QCoreApplication::translate("OverTime", column.toUtf8().constData());
        // phaseColumn is searched in `c.columns`, the English names, because "Phase" might not be
        // found among the translated ones. It counts from 0 and is -1 when the card has no such
        // column. goalText is empty without a goal.
        out << QVariantMap{{QStringLiteral("title"), c.name},
                           {QStringLiteral("method"), results::prettyMethodShort(c.method)},
                           {QStringLiteral("columns"), columns},
                           {QStringLiteral("rows"), rows},
                           {QStringLiteral("chart"), QVariant::fromValue(c.chart)},
                           {QStringLiteral("chartTitle"), c.chart.title},
                           {QStringLiteral("description"), c.chart.description},
                           {QStringLiteral("phaseLines"), c.phaseLines},
                           {QStringLiteral("phaseColumn"), int(c.columns.indexOf(QStringLiteral("Phase")))},
                           {QStringLiteral("goalUnit"), trends::goalUnit(c)},
                           {QStringLiteral("goalCeiling"), trends::goalCeiling(c)},
                           {QStringLiteral("goalText"),
                            c.chart.goal ? tr("Goal: %1").arg(trends::chartValueText(c, *c.chart.goal)) : QString()}};
    }
    return out;
}

void OverTimeScreenState::exportCsv()
{
    if (m_overview.observations.isEmpty())
        return;
    // The callback may run after this object is gone. The QPointer is null by then and nothing is
    // emitted, where a captured `this` would dangle.
    QPointer<OverTimeScreenState> self(this);
    saveThroughDialog(*m_services, {QStringLiteral("CSV"), {QStringLiteral("csv")}}, QStringLiteral("over-time.csv"),
                      trends::csv(m_overview), {}, [self] {
                          if (self)
                              emit self->actionFinished();
                      });
}

void OverTimeScreenState::exportWorkbook()
{
    if (m_overview.observations.isEmpty())
        return;
    QPointer<OverTimeScreenState> self(this);
    // Unlike exportCsv(), this hands over a writer instead of finished content.
    saveThroughDialog(*m_services, {QCoreApplication::translate("Files", "Excel workbook"), {QStringLiteral("xlsx")}},
                      QStringLiteral("over-time.xlsx"), over_time_workbook::writer(m_overview), {}, [self] {
                          if (self)
                              emit self->actionFinished();
                      });
}

void OverTimeScreenState::saveChart()
{
    if (m_overview.cards.isEmpty())
        return;
    QList<trends::Chart> charts;
    for (const trends::Card &c : m_overview.cards)
        charts << c.chart;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // The image is encoded in memory before the dialog opens, so a failed drawing is reported
    // without first asking for a file name. save() needs the buffer open for writing.
    if (!renderTrendCharts(charts).save(&buffer, "PNG")) {
        say(tr("The file was not saved: the chart could not be drawn."));
        emit actionFinished();
        return;
    }
    QPointer<OverTimeScreenState> self(this);
    saveThroughDialog(*m_services, {QStringLiteral("PNG"), {QStringLiteral("png")}}, QStringLiteral("over-time.png"),
                      png, {}, [self] {
                          if (self)
                              emit self->actionFinished();
                      });
}

QVariantList OverTimeScreenState::phaseRows() const
{
    // Rows follow the order of the observations, and savePhases() reads its list by the same
    // positions, so the phases have to come back unsorted and without gaps.
    QVariantList out;
    for (const trends::Observation &o : m_overview.observations) {
        const QString date = o.input.startTime ? results::fmtDateTime(*o.input.startTime) : results::kDash;
        out << QVariantMap{{QStringLiteral("date"), date},
                           {QStringLiteral("fileName"), o.fileName},
                           {QStringLiteral("phase"), o.input.phase}};
    }
    return out;
}

int OverTimeScreenState::phaseLength() { return notes::kMaxPhaseChars; }

void OverTimeScreenState::savePhases(const QStringList &phases)
{
    QList<Edit> edits;
    // The shorter list sets the end: with three observations and two phases the third is left
    // alone. The text is cleaned before it is compared, so a difference that cleaning removes
    // causes no write.
    for (int i = 0; i < int(m_overview.observations.size()) && i < phases.size(); ++i) {
        const QString phase = notes::cleanLine(phases[i], notes::kMaxPhaseChars);
        if (phase != m_overview.observations[i].input.phase)
            edits << Edit{i, [phase](const QVariantMap &s) { return record::withPhase(s, phase); }};
    }
    rewrite(edits, tr("Phases saved in %1."));
}

void OverTimeScreenState::setGoal(int card, const QString &text)
{
    // actionFinished is emitted on refusal too, so whoever waits for it is not left waiting.
    if (card < 0 || card >= m_overview.cards.size() || m_overview.observations.isEmpty()) {
        emit actionFinished();
        return;
    }
    const trends::Card &c = m_overview.cards[card];
    const double ceiling = trends::goalCeiling(c);
    // "12,5 %" loses its sign, then the space that stood before it, and its comma becomes a point:
    // 12.5. The C locale then reads it alike in any language.
    QString t = text.trimmed();
    if (t.endsWith(u'%'))
        t.chop(1);
    t = t.trimmed().replace(u',', u'.');
    bool ok = false;
    const double goal = QLocale::c().toDouble(t, &ok);
    // NaN is neither below 0 nor above the ceiling, so the range checks alone would let it
    // through; isfinite() stops it. 0 and the ceiling itself are accepted.
    if (!ok || !std::isfinite(goal) || goal < 0 || goal > ceiling) {
        say(tr("A goal is a number from 0 to %1 (%2).").arg(QString::number(ceiling), trends::goalUnit(c)));
        emit actionFinished();
        return;
    }
    // The edit runs later on a worker thread, so it carries its own copy of the name, as `c`
    // refers into m_overview. The goal is written to the last observation alone.
    const QString name = c.name;
    rewrite({Edit{int(m_overview.observations.size()) - 1,
                  [name, goal](const QVariantMap &s) { return record::withGoal(s, name, goal); }}},
            tr("Goal saved in %1."));
}

void OverTimeScreenState::clearGoal(int card)
{
    if (card < 0 || card >= m_overview.cards.size()) {
        emit actionFinished();
        return;
    }
    const QString name = m_overview.cards[card].name;
    QList<Edit> edits;
    // Looks through all the observations, not just the last one that setGoal() writes to. Files
    // without a goal of this name are not rewritten.
    for (int i = 0; i < int(m_overview.observations.size()); ++i)
        if (record::goalOf(m_overview.observations[i].input.args, name, std::numeric_limits<double>::max()))
            edits << Edit{i, [name](const QVariantMap &s) { return record::withGoal(s, name, std::nullopt); }};
    rewrite(edits, tr("Goal removed from %1."));
}

void OverTimeScreenState::rewrite(const QList<Edit> &edits, const QString &done)
{
    // One rewrite at a time: a request made while another runs is dropped, not queued. With no
    // edits, as when no phase differs, only the finish is reported.
    if (edits.isEmpty() || m_writing) {
        emit actionFinished();
        return;
    }
    m_writing = true;
    emit writingChanged();
    // What the worker needs, copied out so that it does not touch m_overview, which this object's
    // thread uses meanwhile.
    struct Job {
        int observation;
        QString path;
        QString fileName;
        std::function<QVariantMap(const QVariantMap &)> change;
    };
    // Either `input` is set, when the file was written, or `failure` says why it was not.
    struct Outcome {
        int observation;
        QString fileName;
        std::optional<record::ObservationRecord> input; // what the file now holds
        QString failure;
    };
    QList<Job> jobs;
    for (const Edit &e : edits) {
        const trends::Observation &o = m_overview.observations[e.observation];
        jobs << Job{e.observation, o.path, o.fileName, e.change};
    }
    // savedAt is taken once, so the files of one rewrite carry the same time. They are handled one
    // after another; a failure is noted and the loop goes on, so files already written stay
    // changed.
    QtConcurrent::run([jobs, savedAt = formatTimestamp(nowMicros())] {
        QList<Outcome> out;
        for (const Job &job : jobs) {
            Outcome r{job.observation, job.fileName, std::nullopt, {}};
            // Read again: the file is written from what it holds now, not from what was opened.
            const observation::ReadResult read =
                job.path.isEmpty() ? observation::ReadResult{} : observation::readFile(job.path);
            if (!read.ok()) {
                r.failure = tr("%1 was not changed: %2").arg(job.fileName, read.reason);
            } else {
                const QVariantMap changed = job.change(*read.summary);
                const QString why = writeFileAtomicallyNow(job.path, [&](QIODevice &d) {
                    return observation::writeJson(d, changed, savedAt, QStringLiteral("Corvanta " FENNICK_VERSION));
                });
                // An empty reason means success. `input` is made from the summary just written, so
                // it also carries whatever else changed in the file since it was opened.
                if (why.isEmpty())
                    r.input = record::ObservationRecord::fromSummary(changed);
                else
                    r.failure = tr("%1 was not changed: %2").arg(job.fileName, why);
            }
            out << r;
        }
        return out;
    }).then(this, [this, done](const QList<Outcome> &outcomes) {
        QStringList failures;
        QStringList written;
        // The positions were recorded when the jobs were made. They still fit, because m_writing
        // kept another rewrite from replacing m_overview meanwhile.
        QList<trends::Observation> observations = m_overview.observations;
        for (const Outcome &o : outcomes) {
            if (o.input) {
                observations[o.observation].input = *o.input;
                written << o.fileName;
            } else {
                failures << o.failure;
            }
        }
        // Cards and charts are derived from the observations, so they are built again; the list of
        // files that did not open is carried over. When nothing was written, the overview stays as
        // it is.
        if (!written.isEmpty()) {
            m_overview = trends::build(observations, m_overview.notOpened);
            emit changed();
        }
        // Cleared before actionFinished, so a handler of that signal can start the next rewrite at
        // once.
        m_writing = false;
        emit writingChanged();
        // Failures take the message: with two files written and one refused, only the refusal is
        // said. Otherwise `%1` becomes the file's name, or a count when several were written.
        if (!failures.isEmpty())
            say(failures.join(u'\n'));
        else
            say(done.arg(written.size() == 1 ? written.first() : tr("%n file(s)", nullptr, int(written.size()))));
        emit actionFinished();
    });
}

} // namespace fennick
