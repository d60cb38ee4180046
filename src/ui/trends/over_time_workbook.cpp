/*
 * Turns an overview of observations into an Excel workbook of three sheets. write() opens the
 * book, fills the sheets one after another and closes it, and writer() wraps that call as a
 * FileWriter. The sheet functions share only the book, each keeping its own running row counter.
 * They send their figures through value(), so percentages are stored and formatted alike on each
 * sheet. Observations are matched to chart values by index, so both lists have to be in the same
 * order.
 */
#include "over_time_workbook.h"

#include "domain/results/narrative.h"
#include "platform/xlsx.h"

#include <QCoreApplication>

namespace fennick::over_time_workbook {

using xlsx::Style;

namespace {

bool isPercent(const trends::Card &card) { return card.method != Method::Frequency; }

// A chart's value as a cell: a percentage as a fraction, a rate as it is.
void value(xlsx::Workbook &book, int sheet, int row, int column, const trends::Card &card,
           const std::optional<double> &v)
{
    // A percentage of 45 is stored as 0.45, because Excel's percent formats multiply by 100 for
    // display; a rate of 2.5 stays 2.5. Without a value the cell is not written, so a gap does not
    // read as zero.
    if (v)
        book.number(sheet, row, column, isPercent(card) ? *v / 100.0 : *v,
                    isPercent(card) ? Style::Percent1 : Style::Fixed2);
}

QString measureOf(const trends::Card &card)
{
    switch (card.method) {
    case Method::Frequency:
        return QStringLiteral("Rate / min");
    case Method::Duration:
        return QStringLiteral("% of session");
    default:
        return QStringLiteral("% of intervals");
    }
}

// Gives the index of the first series for the subject, or -1, which callers must test before
// indexing.
int seriesOf(const trends::Chart &chart, Subject subject)
{
    for (qsizetype s = 0; s < chart.series.size(); ++s)
        if (chart.series[s].subject == subject)
            return int(s);
    return -1;
}

void header(xlsx::Workbook &book, int sheet, int row, const QStringList &columns)
{
    for (int c = 0; c < columns.size(); ++c)
        book.text(sheet, row, c, columns[c], Style::Header);
}

void observationsSheet(xlsx::Workbook &book, const trends::Overview &o)
{
    const int sheet = book.addSheet(QStringLiteral("Observations"));
    header(book, sheet, 0,
           {QStringLiteral("Date"), QStringLiteral("File"), QStringLiteral("Phase"), QStringLiteral("Setting"),
            QStringLiteral("Behavior"), QStringLiteral("Method"), QStringLiteral("Measure"), QStringLiteral("Target"),
            QStringLiteral("Composite peer")});
    book.columnWidth(sheet, 0, 0, 18);
    book.columnWidth(sheet, 1, 6, 16);
    book.fitToPageWidth(sheet, true);
    // Rows count up across both loops: 2 observations and 3 cards fill rows 1 to 6, below the
    // header in row 0.
    int row = 1;
    for (qsizetype i = 0; i < o.observations.size(); ++i) {
        const record::ObservationRecord &in = o.observations[i].input;
        for (const trends::Card &card : o.cards) {
            // Without a start time the date cell stays empty, but the rest of the row is still
            // written.
            if (in.startTime)
                book.dateTime(sheet, row, 0, toLocalDateTime(*in.startTime));
            book.text(sheet, row, 1, o.observations[i].fileName);
            book.text(sheet, row, 2, in.phase);
            book.text(sheet, row, 3, in.setting);
            book.text(sheet, row, 4, card.name);
            book.text(sheet, row, 5, results::prettyMethodShort(card.method));
            book.text(sheet, row, 6, measureOf(card));
            const int target = seriesOf(card.chart, Subject::Target);
            const int composite = seriesOf(card.chart, Subject::Composite);
            // values.value(i) gives an empty optional if the series is shorter than the
            // observation list, so the cell stays blank instead of being read out of range.
            if (target >= 0)
                value(book, sheet, row, 7, card, card.chart.series[target].values.value(i));
            if (composite >= 0)
                value(book, sheet, row, 8, card, card.chart.series[composite].values.value(i));
            ++row;
        }
    }
    book.freezeRows(sheet, 1);
    // After the loops row is one past the last line written: 6 data rows leave it at 7 and the
    // filter ends at row 6. With no data it is 1 and the filter covers the header alone.
    book.autofilter(sheet, 0, std::max(0, row - 1), 8);
}

void phasesSheet(xlsx::Workbook &book, const trends::Overview &o)
{
    const int sheet = book.addSheet(QStringLiteral("Phases"));
    header(book, sheet, 0,
           {QStringLiteral("Phase"), QStringLiteral("Behavior"), QStringLiteral("Method"), QStringLiteral("Subject"),
            QStringLiteral("Level"), QStringLiteral("Trend per observation")});
    book.columnWidth(sheet, 0, 5, 18);
    book.fitToPageWidth(sheet, true);
    int row = 1;
    for (const trends::Card &card : o.cards) {
        for (const trends::PhaseFigure &f : card.chart.phaseFigures) {
            book.text(sheet, row, 0, f.phase);
            book.text(sheet, row, 1, card.name);
            book.text(sheet, row, 2, results::prettyMethodShort(card.method));
            book.text(sheet, row, 3, card.chart.series.value(f.series).name);
            value(book, sheet, row, 4, card, f.fit.level);
            // The slope is in the chart's own units per observation, so on a percentage card a
            // slope of 5 is stored as 0.05.
            value(book, sheet, row, 5, card, f.fit.slope);
            ++row;
        }
    }
    book.freezeRows(sheet, 1);
}

// Each card's figures, and a line chart drawn from those cells beside them.
void chartsSheet(xlsx::Workbook &book, const trends::Overview &o)
{
    const int sheet = book.addSheet(QStringLiteral("Charts"));
    book.columnWidth(sheet, 0, 0, 22);
    book.columnWidth(sheet, 1, 4, 15);
    book.fitToPageWidth(sheet, true);
    const int points = int(o.observations.size());
    // Where the next card's title goes. A title in row 0 with 3 observations puts the header in
    // row 1 and the data in rows 2 to 4, and the next title in row max(5, 17) + 2 = 19. With 20
    // observations the data decides, giving row 24.
    int row = 0;
    for (const trends::Card &card : o.cards) {
        const trends::Chart &chart = card.chart;
        book.text(sheet, row++, 0, chart.title, Style::Bold);
        // The cells and the line series below rely on this column order: date in 0, series s in s
        // + 1, the goal last.
        QStringList columns{QStringLiteral("Date")};
        for (const trends::Series &s : chart.series)
            columns << s.name;
        if (chart.goal)
            columns << QStringLiteral("Goal");
        header(book, sheet, row, columns);
        const int first = row + 1;
        for (int i = 0; i < points; ++i) {
            book.text(sheet, first + i, 0, chart.xLabels.value(i).replace(u'\n', u' '));
            for (qsizetype s = 0; s < chart.series.size(); ++s)
                value(book, sheet, first + i, int(s) + 1, card, chart.series[s].values.value(i));
            if (chart.goal)
                value(book, sheet, first + i, int(chart.series.size()) + 1, card, chart.goal);
        }
        xlsx::LineChart line;
        line.title = chart.title;
        // The cells of a percentage card hold fractions, so the axis gets a percent format in
        // place of a unit.
        line.yAxis = isPercent(card) ? QString() : chart.unit;
        line.yFormat = isPercent(card) ? QStringLiteral("0%") : QString();
        line.categorySheet = sheet;
        line.firstRow = first;
        line.lastRow = first + points - 1;
        line.categoryColumn = 0;
        for (int s = 1; s < columns.size(); ++s)
            line.series << xlsx::LineSeries{columns[s], sheet, first, first + points - 1, s};
        // With the date, two series and a goal in columns 0 to 3, the chart starts at column 5 and
        // column 4 stays free.
        book.lineChart(sheet, row, int(columns.size()) + 1, line);
        // Room for the chart (15 rows high) before the next card.
        row = std::max(first + points, row + 16) + 2;
    }
}

} // namespace

QString write(const trends::Overview &overview, const QString &path)
{
    xlsx::Workbook book(path);
    book.setProperties(QCoreApplication::translate("OverTime", "Over time"), QStringLiteral("Corvanta"));
    observationsSheet(book, overview);
    phasesSheet(book, overview);
    chartsSheet(book, overview);
    return book.close();
}

FileWriter writer(const trends::Overview &overview)
{
    // The overview is captured by value, so the writer does not depend on the caller's object
    // staying alive or unchanged.
    return xlsx::fileWriter([overview](const QString &path) { return write(overview, path); });
}

} // namespace fennick::over_time_workbook
