#include "over_time_screen.h"

#include "domain/observation_file.h"
#include "domain/results/narrative.h"
#include "ui/common/page_support.h"
#include "ui/trends/trend_chart.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

trends::Overview OverTimeScreenState::open(const QStringList &paths)
{
    struct Read {
        QString name;
        std::optional<results::ResultsInput> input;
        QString reason;
    };
    // The files are independent: read them on every core there is, keeping their order.
    const QList<Read> reads = QtConcurrent::blockingMapped(paths, [](const QString &path) {
        const observation::ReadResult read = observation::readFile(path);
        Read r{QFileInfo(path).fileName(), std::nullopt, read.reason};
        if (read.ok())
            r.input = results::ResultsInput::fromSummary(*read.summary);
        return r;
    });
    QList<trends::Observation> opened;
    QList<trends::NotOpened> failed;
    for (const Read &r : reads) {
        if (r.input)
            opened << trends::Observation{*r.input, r.name};
        else
            failed << trends::NotOpened{r.name, r.reason};
    }
    return trends::build(opened, failed);
}

void OverTimeScreenState::setPaths(const QStringList &paths)
{
    if (!m_paths.isEmpty() || paths.isEmpty())
        return;
    m_paths = paths;
    emit pathsChanged();
    m_loading = true;
    emit changed();
    // Fifty files take a moment: the window keeps drawing meanwhile.
    QtConcurrent::run([paths] { return open(paths); }).then(this, [this](const trends::Overview &overview) {
        m_overview = overview;
        m_loading = false;
        emit changed();
        const QString students = m_overview.studentsMessage();
        if (!students.isEmpty())
            say(students);
        else if (m_overview.observations.isEmpty())
            say(QStringLiteral("None of the chosen observations could be opened."));
        emit actionFinished();
    });
}

QString OverTimeScreenState::countText() const
{
    const int n = observationCount();
    if (n == 0)
        return {};
    return n == 1 ? QStringLiteral("1 observation, by session start.")
                  : QStringLiteral("%1 observations, by session start.").arg(n);
}

QVariantList OverTimeScreenState::cards() const
{
    QVariantList out;
    for (const trends::Card &c : m_overview.cards) {
        QVariantList rows;
        for (const QStringList &r : c.rows)
            rows << QVariant(r);
        out << QVariantMap{{QStringLiteral("title"), c.name},
                           {QStringLiteral("method"), results::prettyMethodShort(c.method)},
                           {QStringLiteral("columns"), c.columns},
                           {QStringLiteral("rows"), rows},
                           {QStringLiteral("chart"), QVariant::fromValue(c.chart)},
                           {QStringLiteral("chartTitle"), c.chart.title},
                           {QStringLiteral("description"), c.chart.description}};
    }
    return out;
}

void OverTimeScreenState::exportCsv()
{
    if (m_overview.observations.isEmpty())
        return;
    QPointer<OverTimeScreenState> self(this);
    saveThroughDialog(*m_services, {QStringLiteral("CSV"), {QStringLiteral("csv")}}, QStringLiteral("over-time.csv"),
                      trends::csv(m_overview), {}, [self] {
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
    if (!renderTrendCharts(charts).save(&buffer, "PNG")) {
        say(QStringLiteral("The file was not saved: the chart could not be drawn."));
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

} // namespace fennick
