#include "results_pdf.h"

#include "ui/results/pdf_text_layer.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <cmath>
#include <functional>

namespace fennick {

namespace {

constexpr int kDpi = 300;
constexpr qreal kMarginMm = 20;
constexpr qreal kFamilyMarginMm = 14;
const QColor kGrid(0x9E, 0x9E, 0x9E);
const QColor kHeaderFill(0xF2, 0xF2, 0xF2);
const QColor kMuted(0x61, 0x61, 0x61);

QFont bodyFont(qreal points)
{
    QFont f;
    // Characters the text font lacks (emoji above all) come from a font with
    // outlines: a colour emoji font of bitmaps would print nothing, and the
    // character would be gone from the PDF's text too. Families that are not
    // installed are passed over.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola"), QStringLiteral("Segoe UI Emoji"),
                   QStringLiteral("Segoe UI Symbol")});
    f.setPointSizeF(points);
    // Any letter spacing turns ligatures off, so that "fi" stays two letters a
    // search in the PDF can find.
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.05); // far below what an eye could see
    return f;
}

QTextCharFormat charFormat(qreal points, bool bold = false, const QColor &color = Qt::black)
{
    QTextCharFormat f;
    f.setFont(bodyFont(points));
    f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    f.setForeground(color);
    return f;
}

void heading(QTextCursor &c, const QString &text, qreal points, qreal spaceBefore)
{
    QTextBlockFormat b;
    b.setTopMargin(spaceBefore);
    b.setBottomMargin(points * 0.6);
    c.insertBlock(b, charFormat(points, true));
    c.insertText(text);
}

void paragraph(QTextCursor &c, const QString &text, const QTextCharFormat &format, qreal spaceAfter = 0)
{
    QTextBlockFormat b;
    b.setBottomMargin(spaceAfter);
    c.insertBlock(b, format);
    c.insertText(text);
}

void table(QTextCursor &c, const ResultsTable &t, qreal cellPadding)
{
    QTextTableFormat f;
    f.setBorder(0.75 * kDpi / 72.0); // a 0.75 pt line
    f.setBorderBrush(kGrid);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(cellPadding);
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    f.setHeaderRowCount(1); // repeated at the top of a page the table runs onto
    QTextTable *table = c.insertTable(int(t.rows.size()) + 1, int(t.columns.size()), f);
    auto fill = [&](int row, int column, const QString &text, bool header) {
        QTextTableCell cell = table->cellAt(row, column);
        if (header) {
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            cf.setBackground(kHeaderFill);
            cell.setFormat(cf);
        }
        QTextCursor cc = cell.firstCursorPosition();
        QTextBlockFormat bf;
        bf.setAlignment(column == 0 ? Qt::AlignLeft : Qt::AlignHCenter);
        cc.setBlockFormat(bf);
        cc.insertText(text, charFormat(9.5, header));
    };
    for (int col = 0; col < t.columns.size(); ++col)
        fill(0, col, t.columns[col], true);
    for (int row = 0; row < t.rows.size(); ++row)
        for (int col = 0; col < t.columns.size() && col < t.rows[row].size(); ++col)
            fill(row + 1, col, t.rows[row][col], false);
    c.movePosition(QTextCursor::End);
}

// The chart carries its own headings. It is one line of the document, so it
// moves whole to the next page rather than split: as wide as the text, lower if
// a page could not hold it.
// The height the current page still has below the cursor's block.
qreal roomLeftOnPage(const QTextDocument &doc, const QTextCursor &c)
{
    const qreal pageHeight = doc.pageSize().height();
    const qreal used = doc.documentLayout()->blockBoundingRect(c.block()).bottom();
    return pageHeight - std::fmod(used, pageHeight);
}

void chart(QTextDocument &doc, QTextCursor &c, const QImage &chart, qreal textWidth, qreal pt)
{
    const qreal maxHeight = doc.pageSize().height() * 0.9;
    qreal w = textWidth;
    qreal h = w * chart.height() / std::max(1, chart.width());
    if (h > maxHeight) {
        w *= maxHeight / h;
        h = maxHeight;
    }
    const QUrl name(QStringLiteral("chart.png"));
    doc.addResource(QTextDocument::ImageResource, name, chart);
    QTextImageFormat image;
    image.setName(name.toString());
    // The document reads image sizes as 96 dpi pixels and scales them to the device.
    const qreal toDocument = 96.0 / kDpi;
    image.setWidth(w * toDocument);
    image.setHeight(h * toDocument);
    QTextBlockFormat b;
    b.setTopMargin(14 * pt);
    // The layout would let a tall line straddle two pages: start a new page
    // when the rest of this one cannot hold the chart.
    if (h + b.topMargin() > roomLeftOnPage(doc, c))
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(b);
    c.insertImage(image);
}

// Everything the report says, in order, into the document.
void writeReport(QTextDocument &doc, const ResultsPdfContent &content, qreal textWidth, qreal pt)
{
    QTextCursor c(&doc);
    c.setBlockCharFormat(charFormat(18, true));
    c.insertText(content.title);
    if (!content.notice.isEmpty())
        paragraph(c, content.notice, charFormat(10.5, true));

    heading(c, content.headings.value(0), 13, 14 * pt);
    for (const auto &pair : content.summary) {
        QTextBlockFormat b;
        c.insertBlock(b, charFormat(10.5, true));
        c.insertText(pair.first + QStringLiteral(": "));
        c.insertText(pair.second, charFormat(10.5));
    }

    for (const ResultsTable &t : content.tables) {
        heading(c, t.title, 13, 14 * pt);
        if (!t.rows.isEmpty())
            table(c, t, 3 * pt);
        if (!t.note.isEmpty())
            paragraph(c, t.note, charFormat(9.5, false, kMuted));
    }

    if (!content.chart.isNull())
        chart(doc, c, content.chart, textWidth, pt);

    if (!content.narrative.isEmpty()) {
        heading(c, content.headings.value(1), 13, 14 * pt);
        const QStringList lines = content.narrative.split(u'\n');
        for (const QString &line : lines)
            paragraph(c, line, charFormat(10.5), 0);
    }
    if (!content.notes.isEmpty()) {
        heading(c, content.headings.value(2), 13, 14 * pt);
        for (const QString &line : content.notes)
            paragraph(c, line, charFormat(10.5), 0);
    }
    if (!content.teacherView.isEmpty()) {
        QTextBlockFormat b;
        b.setTopMargin(10 * pt);
        c.insertBlock(b, charFormat(10.5));
        c.insertText(content.teacherView);
    }
}

// Page by page, so that every page gets its footer.
void paintPages(QPdfWriter &writer, const QTextDocument &doc, const PdfFooter &content, const QRectF &paintRect,
                qreal footerHeight)
{
    const qreal bodyHeight = doc.pageSize().height();
    const int pages = doc.pageCount();
    QPainter painter(&writer);
    const QFont footerFont = bodyFont(8.5);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.save();
        // The layout draws whole paragraphs: a paragraph that runs onto the next page
        // must not show its other lines over this page's footer.
        painter.setClipRect(QRectF(0, 0, paintRect.width(), bodyHeight));
        painter.translate(0, -page * bodyHeight);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, page * bodyHeight, paintRect.width(), bodyHeight);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(footerFont);
        painter.setPen(kMuted);
        const QRectF footer(0, paintRect.height() - footerHeight * 0.6, paintRect.width(), footerHeight * 0.6);
        painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, content.student);
        painter.drawText(footer, Qt::AlignHCenter | Qt::AlignBottom, content.date);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom,
                         content.pageOf.arg(QString::number(page + 1), QString::number(pages)));
    }
    painter.end();
}

// A print-ready document: `write` fills it; the footer goes on every page.
QByteArray printDocument(const QString &title, const PdfFooter &footer, const QPageSize &pageSize, qreal bodyPoints,
                         qreal marginMm, const std::function<void(QTextDocument &, qreal textWidth, qreal pt)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kDpi);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Corvanta"));
    writer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF(marginMm, marginMm, marginMm, marginMm),
                                     QPageLayout::Millimeter));
    const QRectF paintRect = writer.pageLayout().paintRectPixels(kDpi);
    const qreal pt = kDpi / 72.0; // device pixels per point
    const qreal footerHeight = 24 * pt;

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&writer);
    doc.setDefaultFont(bodyFont(bodyPoints));
    doc.setDocumentMargin(0);
    doc.setPageSize(QSizeF(paintRect.width(), paintRect.height() - footerHeight));
    write(doc, paintRect.width(), pt);
    paintPages(writer, doc, footer, paintRect, footerHeight);
    return addMissingCharacterMaps(bytes, doc.toPlainText() + footer.student);
}

// The family's page: larger type, a line of space between parts, names in bold.
void writeFamilySummary(QTextDocument &doc, const results::FamilySummary &summary, qreal pt)
{
    constexpr qreal body = 12;
    QTextCursor c(&doc);
    c.setBlockCharFormat(charFormat(16, true));
    c.insertText(summary.title);
    if (!summary.student.isEmpty())
        paragraph(c, summary.student, charFormat(13, true));
    for (const results::FamilySummary::Section &section : summary.sections) {
        QTextBlockFormat h;
        h.setTopMargin(6 * pt);
        h.setBottomMargin(2 * pt);
        // A heading never ends a page: with less than it and two lines left, it starts the next.
        if (roomLeftOnPage(doc, c) < 60 * pt)
            h.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        c.insertBlock(h, charFormat(13, true));
        c.insertText(section.heading);
        for (const results::FamilySummary::Item &item : section.items) {
            QTextBlockFormat b;
            b.setBottomMargin(1.5 * pt);
            if (item.bullet) {
                b.setIndent(0);
                b.setLeftMargin(14 * pt);
                b.setTextIndent(-10 * pt);
            }
            c.insertBlock(b, charFormat(body));
            if (item.bullet)
                c.insertText(QStringLiteral("•  "), charFormat(body));
            if (!item.lead.isEmpty())
                c.insertText(item.text.isEmpty() ? item.lead : item.lead + QStringLiteral(": "),
                             charFormat(body, true));
            if (!item.text.isEmpty())
                c.insertText(item.text, charFormat(body));
        }
    }
}

} // namespace

QPageSize pdfPageSizeFor(const QLocale &locale)
{
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

QByteArray buildResultsPdf(const ResultsPdfContent &content, const QPageSize &pageSize)
{
    return printDocument(
        content.title, {content.footerStudent, content.footerDate, content.pageOf}, pageSize, 10.5, kMarginMm,
        [&](QTextDocument &doc, qreal textWidth, qreal pt) { writeReport(doc, content, textWidth, pt); });
}

QByteArray buildFamilyPdf(const results::FamilySummary &summary, const PdfFooter &footer, const QPageSize &pageSize)
{
    // Narrower margins than the results: the family's 12-point page should stay one page.
    return printDocument(summary.title, footer, pageSize, 12, kFamilyMarginMm,
                         [&](QTextDocument &doc, qreal, qreal pt) { writeFamilySummary(doc, summary, pt); });
}

} // namespace fennick
