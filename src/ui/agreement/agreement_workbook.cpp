/*
 * Writes the agreement of two observations as a one-sheet Excel workbook. write() works strictly
 * downwards with one running row, as the xlsx layer needs: title, both headers side by side, a
 * block for each list that has rows, then the closing notes. Lead cells are numbers where they are
 * counts or times, and figures() adds the measures after them. writer() wraps write() so that it
 * can run later, on copies.
 */
#include "agreement_workbook.h"

#include "domain/agreement/agreement_text.h"
#include "platform/xlsx.h"

#include <QCoreApplication>

namespace fennick::agreement_workbook {

using xlsx::Style;

namespace {

// The lead cells of a row as numbers where they are counts; the figures after them.
void figures(xlsx::Workbook &book, int sheet, int row, int column, const QList<agreement::Measure> &measures)
{
    for (const agreement::Measure &m : measures) {
        if (m.value) {
            // Kappa is written as it stands. Other measures are percentages, and the percent
            // format multiplies by 100: 87.5 is stored as 0.875 and shows as 87.5%.
            if (m.kind == agreement::Measure::Kind::Kappa)
                book.number(sheet, row, column, *m.value, m.marked() ? Style::MarkFixed2 : Style::Fixed2);
            else
                book.number(sheet, row, column, *m.value / 100.0, m.marked() ? Style::Mark : Style::Percent1);
        }
        // Also for a measure without a value: its cell stays empty and the next ones keep to their
        // columns.
        ++column;
    }
}

} // namespace

QString write(const agreement::Observation &first, const agreement::Observation &second,
              const agreement::Report &report, const QString &path)
{
    xlsx::Workbook book(path);
    const QString title = QCoreApplication::translate("Agreement", "Observer agreement");
    book.setProperties(title, QStringLiteral("Corvanta"));
    const int sheet = book.addSheet(QStringLiteral("Agreement"));
    book.columnWidth(sheet, 0, 0, 30);
    book.columnWidth(sheet, 1, 2, 16);
    book.columnWidth(sheet, 3, 6, 20);
    book.fitToPageWidth(sheet, true);
    int row = 0;
    book.text(sheet, row, 0, title, Style::Title);
    row += 2;
    // Both headers side by side: labels and values of the first, then of the second.
    const auto a = agreement::headerOf(first);
    const auto b = agreement::headerOf(second);
    book.text(sheet, row, 0, QCoreApplication::translate("Agreement", "First observation"), Style::Header);
    // An empty text with a style still makes a cell, which carries the header's fill across the
    // value column.
    book.text(sheet, row, 1, QString(), Style::Header);
    book.text(sheet, row, 3, QCoreApplication::translate("Agreement", "Second observation"), Style::Header);
    book.text(sheet, row++, 4, QString(), Style::Header);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        if (i < a.size()) {
            book.text(sheet, row, 0, a[i].first, Style::Bold);
            book.text(sheet, row, 1, a[i].second);
        }
        if (i < b.size()) {
            book.text(sheet, row, 3, b[i].first, Style::Bold);
            book.text(sheet, row, 4, b[i].second);
        }
        ++row;
    }

    const QList<agreement::Table> tables = report.tables();
    const QList<const QList<agreement::Row> *> rows{&report.intervalRows, &report.frequencyRows, &report.durationRows};
    qsizetype t = 0;
    for (const QList<agreement::Row> *list : rows) {
        if (list->isEmpty())
            continue;
        // t counts only the lists that have rows, to match report.tables(): with no interval rows,
        // the frequency rows take table 0.
        const agreement::Table &table = tables.value(t++);
        ++row;
        book.text(sheet, row++, 0, table.title, Style::Bold);
        for (int c = 0; c < table.columns.size(); ++c)
            book.text(sheet, row, c, table.columns[c], Style::Header);
        ++row;
        for (qsizetype r = 0; r < list->size(); ++r) {
            const agreement::Row &x = (*list)[r];
            const QStringList cells = table.cells.value(r);
            book.text(sheet, row, 0, x.behavior);
            int column = 1;
            if (list == &report.intervalRows) {
                book.text(sheet, row, 1, cells.value(1));
                book.number(sheet, row, 2, double(x.units), Style::Integer);
                column = 3;
            } else if (list == &report.frequencyRows) {
                book.number(sheet, row, 1, double(x.first), Style::Integer);
                book.number(sheet, row, 2, double(x.second), Style::Integer);
                column = 3;
            } else {
                // The values are seconds here: 90 become 90 / 86400 of a day, shown as 1:30.
                book.number(sheet, row, 1, xlsx::dayFraction(double(x.first)), Style::MinSec);
                book.number(sheet, row, 2, xlsx::dayFraction(double(x.second)), Style::MinSec);
                column = 3;
            }
            // All three kinds fill columns 0 to 2 first, so the measures start in column 3.
            figures(book, sheet, row++, column, x.measures);
        }
        for (const QString &note : table.notes)
            book.text(sheet, row++, 0, note);
    }
    ++row;
    for (const QString &note : report.closingNotes())
        book.text(sheet, row++, 0, note);
    if (const QString marked = report.markedNote(); !marked.isEmpty())
        book.text(sheet, row++, 0, marked);
    // Empty on success, else the reason, which fileWriter() turns into a failed write.
    return book.close();
}

FileWriter writer(const agreement::Observation &first, const agreement::Observation &second,
                  const agreement::Report &report)
{
    // The lambda owns copies of all three, so it needs nothing from the caller when it runs.
    return xlsx::fileWriter(
        [first, second, report](const QString &path) { return write(first, second, report, path); });
}

} // namespace fennick::agreement_workbook
