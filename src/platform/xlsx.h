#pragma once

#include "platform/file_writer.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// Excel workbooks, written by libxlsxwriter: the one place that knows the
// library. Cells are written row by row, top to bottom, in each sheet (the
// library's constant-memory mode keeps only the current row in memory).
namespace fennick::xlsx {

// How a cell shows its value.
enum class Style {
    Text,
    Bold,
    Title,    // larger, bold
    Header,   // bold on a grey fill
    Integer,  // 0
    Fixed1,   // 0.0
    Fixed2,   // 0.00
    Percent1, // 0.0% of a fraction (0.25 shows 25.0%)
    MinSec,   // [m]:ss of a fraction of a day
    DateTime, // yyyy-mm-dd hh:mm:ss
    Date,     // yyyy-mm-dd
    Mark,     // a 0.0% that passes a threshold: bold on green
    MarkFixed2,
    Wrap, // text wrapped within its cell, top-aligned
};

// Excel's limits: a sheet name of at most 31 characters, none of []:*?/\,
// not starting or ending with an apostrophe, not empty, not one already taken
// (letter case aside); a text cell of at most 32,767 characters.
QString sheetName(const QString &wanted, const QStringList &taken = {});
QString cellText(const QString &text);
// Seconds as Excel keeps a duration: a fraction of a day.
inline double dayFraction(double seconds) { return seconds / 86400.0; }
// A local date and time as Excel counts it: days since 1899-12-30, for a
// number cell in the DateTime style. `localMsecs`: milliseconds since 1970
// as a clock on the wall reads them (the zone's offset added).
inline double excelSerial(qint64 localMsecs) { return 25569.0 + double(localMsecs) / 86400000.0; }

struct LineSeries {
    QString name;
    int sheet = 0; // where the values are
    int firstRow = 0, lastRow = 0, column = 0;
};
struct LineChart {
    QString title;
    QString yAxis;
    QString yFormat;       // the axis labels' number format ("0%"); empty: the values' own
    int categorySheet = 0; // the labels of the x axis
    int firstRow = 0, lastRow = 0, categoryColumn = 0;
    QList<LineSeries> series;
};

class Workbook {
public:
    // Nothing is on disk under `path` until close() says so.
    explicit Workbook(const QString &path);
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // The title and the application, in the document's properties.
    void setProperties(const QString &title, const QString &author);
    // A new sheet, named by sheetName(); its index.
    int addSheet(const QString &name);
    QString nameOf(int sheet) const;

    // Text is always text: one starting with "=" is never a formula.
    void text(int sheet, int row, int column, const QString &value, Style style = Style::Text);
    // The same, already UTF-8 and within Excel's length (see cellText): for a text
    // written in many rows.
    void textUtf8(int sheet, int row, int column, const QByteArray &utf8, Style style = Style::Text);
    // A text across columns first..last of one row, as one cell, wrapped, the row
    // `lines` lines high (Excel does not size a merged row by itself).
    void paragraph(int sheet, int row, int firstColumn, int lastColumn, const QString &value, int lines);
    // A NaN or an infinity leaves the cell empty.
    void number(int sheet, int row, int column, double value, Style style);
    // An invalid date-time (or one before 1900) leaves the cell empty.
    void dateTime(int sheet, int row, int column, const QDateTime &value, Style style = Style::DateTime);
    void columnWidth(int sheet, int firstColumn, int lastColumn, double width);
    void freezeRows(int sheet, int rows);
    // Printed as wide as one page (landscape when `landscape`), as many pages long as it takes.
    void fitToPageWidth(int sheet, bool landscape = false);
    void autofilter(int sheet, int firstRow, int lastRow, int lastColumn);
    // A native line chart placed at (row, column) of `sheet`.
    void lineChart(int sheet, int row, int column, const LineChart &chart);

    // Writes the file; the library's reason when it could not, else empty.
    QString close();

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// A FileWriter for a workbook that `write` builds at the path it is given (a
// private temporary file): its bytes then go to the device, so that the user's
// file is written whole or not at all. `write` returns why it failed, else empty.
FileWriter fileWriter(std::function<QString(const QString &path)> write);

} // namespace fennick::xlsx
