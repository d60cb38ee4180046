#pragma once

#include "domain/results/family_summary.h"
#include "ui/results/results_table_model.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QLocale>
#include <QPageSize>
#include <QPair>
#include <QString>
#include <QStringList>

namespace fennick {

// What the printed results hold, in page order.
struct ResultsPdfContent {
    // The texts of the page itself, in the report's language.
    QString title = QStringLiteral("Corvanta — Results");
    QStringList headings{QStringLiteral("Session Summary"), QStringLiteral("Narrative"),
                         QStringLiteral("Observer notes")};
    QString pageOf = QStringLiteral("Page %1 of %2");
    QString notice;                         // above everything else when set: a recovered observation
    QList<QPair<QString, QString>> summary; // label, value
    QList<ResultsTable> tables;
    QImage chart; // none: no chart section
    QString narrative;
    QStringList notes;     // "06:10 (interval 13) text"; none: no notes section
    QString teacherView;   // "Teacher's view: typical."; empty: not asked
    QString footerStudent; // the student's initials
    QString footerDate;    // the session date
};

// What every printed page carries at its foot.
struct PdfFooter {
    QString student; // the student's initials
    QString date;    // the session date
    QString pageOf = QStringLiteral("Page %1 of %2");
};

// US Letter where the locale measures in US units, A4 elsewhere.
QPageSize pdfPageSizeFor(const QLocale &locale);

// A print-ready PDF with 20 mm margins: title, summary, tables with grid lines,
// the chart (scaled to the text width, never split), the narrative, and a
// footer on every page. Text stays text; the fonts are embedded.
QByteArray buildResultsPdf(const ResultsPdfContent &content, const QPageSize &pageSize);
// The family's summary: 12-point text, the footer of the results.
QByteArray buildFamilyPdf(const results::FamilySummary &summary, const PdfFooter &footer, const QPageSize &pageSize);

} // namespace fennick
