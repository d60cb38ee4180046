/*
 * Builds an Excel workbook through libxlsxwriter, whose functions are looked up at run time and
 * reached through one shared table of pointers. A Workbook's Data owns the library's handle, the
 * sheets by index, one cached format per style and the texts handed over as pointers. When loading
 * or creation fails, the handle and the sheet pointers stay null, so the cell and layout calls do
 * nothing and close() gives the reason. Sheets come first, then their cells in row order, then
 * close(), which frees the handle. A writer for a device wraps all this around a temporary file
 * and copies the bytes over.
 */
#include "xlsx.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLibrary>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <xlsxwriter.h>

#ifdef Q_OS_WIN
#include <clocale>
#include <locale.h>
#include <string>
#else
#include <locale.h>
#endif

namespace fennick::xlsx {

namespace {

// The library prints numbers with the C library, which follows the process's
// numeric locale: a Spanish or German one would write "0,25" into the XML.
// The C locale holds on this thread while a workbook is being written.
class CNumbers {
public:
#ifdef Q_OS_WIN
    // Per-thread mode has to be on before setlocale() below, or the change would reach the whole
    // process. The call returns the mode it replaces, kept for the destructor.
    CNumbers() : m_mode(_configthreadlocale(_ENABLE_PER_THREAD_LOCALE))
    {
        // Copied into a string, because the next setlocale() may overwrite the text this pointer
        // refers to.
        if (const char *current = setlocale(LC_NUMERIC, nullptr))
            m_saved = current;
        setlocale(LC_NUMERIC, "C");
    }
    // Undone in reverse order: the locale goes back while the thread still has its own, then the
    // mode. It must run on the thread that ran the constructor, so a Workbook is made and
    // destroyed on one thread.
    ~CNumbers()
    {
        if (!m_saved.empty())
            setlocale(LC_NUMERIC, m_saved.c_str());
        _configthreadlocale(m_mode);
    }

private:
    int m_mode;
    std::string m_saved;
#else
    CNumbers()
    {
        // A copy of the global locale, in which just the numeric part is replaced; the other
        // categories keep their settings.
        if (locale_t base = duplocale(LC_GLOBAL_LOCALE)) {
            // On success newlocale() takes over `base`, which must then not be freed apart. On
            // failure `base` is untouched and still ours, hence the freelocale() in the else
            // branch.
            m_c = newlocale(LC_NUMERIC_MASK, "C", base);
            if (m_c)
                m_old = uselocale(m_c);
            else
                freelocale(base);
        }
    }
    ~CNumbers()
    {
        if (m_c) {
            // The thread must leave the locale before it is freed; freeing one in use is
            // undefined.
            uselocale(m_old);
            freelocale(m_c);
        }
    }

private:
    locale_t m_c = nullptr;
    locale_t m_old = nullptr;
#endif
};

// The library is loaded on first use, not at start: it brings OpenSSL and a zip
// library with it, which every start would pay for in time and memory for a
// workbook few sessions write.
// clang-format off
#define FENNICK_XLSX_FUNCTIONS(X) \
    X(workbook_new_opt) X(workbook_add_format) X(workbook_set_properties) \
    X(workbook_add_worksheet) X(workbook_add_chart) X(workbook_close) \
    X(lxw_workbook_free) X(lxw_strerror) X(format_set_bold) \
    X(format_set_font_size) X(format_set_bg_color) X(format_set_bottom) \
    X(format_set_num_format) X(format_set_text_wrap) X(format_set_align) \
    X(worksheet_write_string) X(worksheet_set_row) X(worksheet_merge_range) \
    X(worksheet_write_number) X(worksheet_write_datetime) X(worksheet_set_column) \
    X(worksheet_freeze_panes) X(worksheet_fit_to_pages) X(worksheet_set_landscape) \
    X(worksheet_autofilter) X(worksheet_insert_chart) X(chart_title_set_name) \
    X(chart_axis_set_name) X(chart_axis_set_num_format) X(chart_add_series) \
    X(chart_series_set_categories) X(chart_series_set_values) X(chart_series_set_name) \
    X(chart_series_set_marker_type)
// clang-format on

struct Library {
// Each member has the exact type of the function declared in the library's header, so calls
// through the table are type-checked. The leading :: picks the global function rather than the
// member of the same name.
#define FENNICK_XLSX_MEMBER(name) decltype(&::name) name = nullptr;
    FENNICK_XLSX_FUNCTIONS(FENNICK_XLSX_MEMBER)
#undef FENNICK_XLSX_MEMBER
    QString error; // why it could not be loaded; empty when every function is there
};

// The one table for the process. A static local is initialised once, even when several threads ask
// at the same moment, and a failed load is kept too: it is not tried again during the run.
const Library &library()
{
    static const Library loaded = [] {
        Library lib;
        // Never unloaded: the functions stay valid for the rest of the run.
        auto *file = new QLibrary;
#ifdef Q_OS_WIN
        file->setFileName(QStringLiteral("xlsxwriter"));
#else
        file->setFileNameAndVersion(QStringLiteral("xlsxwriter"), 4);
#endif
        if (!file->load()) {
            lib.error = file->errorString();
            return lib;
        }
// Looks up one function by its name. Just the first missing one is reported, and the lookup goes
// on, so the table can hold both null and good pointers: callers check `error` before using it.
#define FENNICK_XLSX_RESOLVE(name)                                                                                     \
    lib.name = reinterpret_cast<decltype(&::name)>(file->resolve(#name));                                              \
    if (!lib.name && lib.error.isEmpty())                                                                              \
        lib.error = QStringLiteral("libxlsxwriter has no %1").arg(QLatin1String(#name));
        FENNICK_XLSX_FUNCTIONS(FENNICK_XLSX_RESOLVE)
#undef FENNICK_XLSX_RESOLVE
        return lib;
    }();
    return loaded;
}

constexpr qsizetype kCellMax = 32767;
constexpr qsizetype kSheetNameMax = 31;

} // namespace

// Makes a name Excel accepts and no other sheet has. Forbidden and control characters become "_",
// so "a/b" gives "a_b"; then come the apostrophes, the length and last the number for a duplicate.
QString sheetName(const QString &wanted, const QStringList &taken)
{
    QString name;
    for (const QChar c : wanted)
        name += QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control ? u'_' : c;
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    // Checked after the apostrophes are gone, so a name made of nothing else also ends up as
    // "Sheet".
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Sheet");
    // Shortens to `max` UTF-16 units without leaving half a surrogate pair, then drops closing
    // apostrophes, which the cut itself may have exposed. The first character is not an apostrophe
    // by now, so the name cannot become empty here.
    auto cut = [](QString s, qsizetype max) {
        if (s.size() > max) {
            s.truncate(max);
            if (s.back().isHighSurrogate())
                s.chop(1);
        }
        while (s.endsWith(u'\''))
            s.chop(1);
        return s;
    };
    name = cut(name, kSheetNameMax);
    auto isTaken = [&](const QString &n) { return taken.contains(n, Qt::CaseInsensitive); };
    const QString base = name;
    // Numbers start at 2 and each try is cut from `base`, not from the last try, so suffixes do
    // not pile up. With a base of 31 characters, " (2)" takes 4 and leaves 27 of them; " (10)"
    // takes 5 and leaves 26.
    for (int i = 2; isTaken(name); ++i) {
        const QString suffix = QStringLiteral(" (%1)").arg(i);
        name = cut(base, kSheetNameMax - suffix.size()) + suffix;
    }
    return name;
}

QString cellText(const QString &text)
{
    // Excel counts characters; a pair of surrogates is one.
    if (text.size() <= kCellMax)
        return text;
    // More UTF-16 units than the limit may still be few enough characters: 20,000 emoji of two
    // units each are 40,000 units but 20,000 points, and pass whole.
    const QList<uint> points = text.toUcs4();
    if (points.size() <= kCellMax)
        return text;
    // One character less than the limit, so that the ellipsis brings it to exactly 32,767.
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(points.constData()), kCellMax - 1) +
           QStringLiteral("…");
}

struct Workbook::Data {
    const Library *lib = &library();
    // Holds the C locale from construction until Data is destroyed, which covers both the cells
    // written along the way and close().
    CNumbers numbers;
    lxw_workbook *book = nullptr;
    QList<lxw_worksheet *> sheets;
    // Runs parallel to `sheets`: both grow together in addSheet(), and an index is good for
    // either.
    QStringList names;
    QHash<int, lxw_format *> formats;
    std::deque<QByteArray> kept; // texts the library may read until it closes
    QByteArray tmpdir;
    lxw_doc_properties properties{};

    // Stores the text as UTF-8 and returns a pointer that lasts as long as Data. A deque does not
    // move its elements when it grows, so earlier pointers stay good.
    const char *keep(const QString &text)
    {
        kept.push_back(text.toUtf8());
        return kept.back().constData();
    }

    // Makes the format for a style at its first use and returns the same one afterwards, so
    // thousands of cells share one. Null stands for the library's default format. The formats
    // belong to the workbook and go with it.
    lxw_format *format(Style style)
    {
        if (!book || style == Style::Text)
            return nullptr;
        auto it = formats.constFind(int(style));
        if (it != formats.cend())
            return *it;
        lxw_format *f = lib->workbook_add_format(book);
        switch (style) {
        // Returned above already; the case keeps the switch complete.
        case Style::Text:
            break;
        case Style::Bold:
            lib->format_set_bold(f);
            break;
        case Style::Title:
            lib->format_set_bold(f);
            lib->format_set_font_size(f, 14);
            break;
        case Style::Header:
            lib->format_set_bold(f);
            lib->format_set_bg_color(f, 0xF2F2F2);
            lib->format_set_bottom(f, LXW_BORDER_THIN);
            break;
        case Style::Integer:
            lib->format_set_num_format(f, "0");
            break;
        case Style::Fixed1:
            lib->format_set_num_format(f, "0.0");
            break;
        case Style::Fixed2:
            lib->format_set_num_format(f, "0.00");
            break;
        case Style::Percent1:
            lib->format_set_num_format(f, "0.0%");
            break;
        case Style::MinSec:
            // The brackets let minutes run past an hour: 3725 seconds, stored as 3725 / 86400 of a
            // day, show as 62:05.
            lib->format_set_num_format(f, "[m]:ss");
            break;
        case Style::DateTime:
            lib->format_set_num_format(f, "yyyy-mm-dd hh:mm:ss");
            break;
        case Style::Date:
            lib->format_set_num_format(f, "yyyy-mm-dd");
            break;
        case Style::Mark:
            lib->format_set_num_format(f, "0.0%");
            lib->format_set_bold(f);
            lib->format_set_bg_color(f, 0xE2EFDA);
            break;
        case Style::Wrap:
            lib->format_set_text_wrap(f);
            lib->format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
            break;
        case Style::MarkFixed2:
            lib->format_set_num_format(f, "0.00");
            lib->format_set_bold(f);
            lib->format_set_bg_color(f, 0xE2EFDA);
            break;
        }
        formats.insert(int(style), f);
        return f;
    }

    // Null for an index out of range or a sheet that was not created; callers then skip their
    // work.
    lxw_worksheet *sheet(int index) const { return index >= 0 && index < sheets.size() ? sheets[index] : nullptr; }
};

Workbook::Workbook(const QString &path) : d(std::make_unique<Data>())
{
    d->tmpdir = QDir::toNativeSeparators(QDir::tempPath()).toLocal8Bit();
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = d->tmpdir.data();
    const QByteArray file = QDir::toNativeSeparators(path).toLocal8Bit();
    // With an error set, the function pointer may be null and must not be called.
    if (d->lib->error.isEmpty())
        d->book = d->lib->workbook_new_opt(file.constData(), &options);
}

Workbook::~Workbook()
{
    if (d->book) // never closed: nothing is written, the memory goes
        d->lib->lxw_workbook_free(d->book);
}

void Workbook::setProperties(const QString &title, const QString &author)
{
    if (!d->book)
        return;
    d->properties.title = const_cast<char *>(d->keep(title));
    d->properties.author = const_cast<char *>(d->keep(author));
    d->lib->workbook_set_properties(d->book, &d->properties);
}

int Workbook::addSheet(const QString &name)
{
    // The name may differ from the one asked for, so references to the sheet go through nameOf().
    const QString safe = sheetName(name, d->names);
    d->names << safe;
    // A null goes in when there is no workbook, so the returned index still matches `names`.
    d->sheets << (d->book ? d->lib->workbook_add_worksheet(d->book, d->keep(safe)) : nullptr);
    return int(d->sheets.size() - 1);
}

QString Workbook::nameOf(int sheet) const { return d->names.value(sheet); }

void Workbook::text(int sheet, int row, int column, const QString &value, Style style)
{
    // The UTF-8 temporary lives until the call returns, so cell texts are not added to `kept`.
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), cellText(value).toUtf8().constData(),
                                       d->format(style));
}

void Workbook::textUtf8(int sheet, int row, int column, const QByteArray &utf8, Style style)
{
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), utf8.constData(), d->format(style));
}

// `lastColumn` must lie beyond `firstColumn`: the library refuses to merge a single cell.
void Workbook::paragraph(int sheet, int row, int firstColumn, int lastColumn, const QString &value, int lines)
{
    lxw_worksheet *ws = d->sheet(sheet);
    if (!ws)
        return;
    lxw_format *wrap = d->format(Style::Wrap);
    // 15 points a line, so 3 lines make 45; zero or fewer count as one.
    d->lib->worksheet_set_row(ws, lxw_row_t(row), 15.0 * std::max(1, lines), nullptr);
    d->lib->worksheet_merge_range(ws, lxw_row_t(row), lxw_col_t(firstColumn), lxw_row_t(row), lxw_col_t(lastColumn),
                                  cellText(value).toUtf8().constData(), wrap);
}

void Workbook::number(int sheet, int row, int column, double value, Style style)
{
    if (!std::isfinite(value))
        return;
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), value, d->format(style));
}

void Workbook::dateTime(int sheet, int row, int column, const QDateTime &value, Style style)
{
    if (!value.isValid() || value.date().year() < 1900 || value.date().year() > 9999)
        return;
    // The value's own clock reading is taken as it stands, with no change of zone. Milliseconds
    // join the seconds: 5 s and 250 ms become 5.25.
    lxw_datetime t{value.date().year(), value.date().month(),  value.date().day(),
                   value.time().hour(), value.time().minute(), value.time().second() + value.time().msec() / 1000.0};
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_write_datetime(ws, lxw_row_t(row), lxw_col_t(column), &t, d->format(style));
}

void Workbook::columnWidth(int sheet, int firstColumn, int lastColumn, double width)
{
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_set_column(ws, lxw_col_t(firstColumn), lxw_col_t(lastColumn), width, nullptr);
}

void Workbook::freezeRows(int sheet, int rows)
{
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_freeze_panes(ws, lxw_row_t(rows), 0);
}

void Workbook::fitToPageWidth(int sheet, bool landscape)
{
    if (lxw_worksheet *ws = d->sheet(sheet)) {
        d->lib->worksheet_fit_to_pages(ws, 1, 0);
        if (landscape)
            d->lib->worksheet_set_landscape(ws);
    }
}

void Workbook::autofilter(int sheet, int firstRow, int lastRow, int lastColumn)
{
    if (lxw_worksheet *ws = d->sheet(sheet))
        d->lib->worksheet_autofilter(ws, lxw_row_t(firstRow), 0, lxw_row_t(lastRow), lxw_col_t(lastColumn));
}

void Workbook::lineChart(int sheet, int row, int column, const LineChart &chart)
{
    lxw_worksheet *ws = d->sheet(sheet);
    // The library does not accept a chart without series.
    if (!ws || chart.series.isEmpty())
        return;
    lxw_chart *c = d->lib->workbook_add_chart(d->book, LXW_CHART_LINE);
    d->lib->chart_title_set_name(c, d->keep(chart.title));
    if (!chart.yAxis.isEmpty())
        d->lib->chart_axis_set_name(c->y_axis, d->keep(chart.yAxis));
    if (!chart.yFormat.isEmpty())
        d->lib->chart_axis_set_num_format(c->y_axis, d->keep(chart.yFormat));
    for (const LineSeries &s : chart.series) {
        lxw_chart_series *series = d->lib->chart_add_series(c, nullptr, nullptr);
        // Ranges refer to sheets by name. Every series gets the same category range, while its
        // values may sit on another sheet.
        d->lib->chart_series_set_categories(series, d->keep(nameOf(chart.categorySheet)), lxw_row_t(chart.firstRow),
                                            lxw_col_t(chart.categoryColumn), lxw_row_t(chart.lastRow),
                                            lxw_col_t(chart.categoryColumn));
        d->lib->chart_series_set_values(series, d->keep(nameOf(s.sheet)), lxw_row_t(s.firstRow), lxw_col_t(s.column),
                                        lxw_row_t(s.lastRow), lxw_col_t(s.column));
        d->lib->chart_series_set_name(series, d->keep(s.name));
        d->lib->chart_series_set_marker_type(series, LXW_CHART_MARKER_AUTOMATIC);
    }
    d->lib->worksheet_insert_chart(ws, lxw_row_t(row), lxw_col_t(column), c);
}

QString Workbook::close()
{
    if (!d->lib->error.isEmpty())
        return d->lib->error;
    if (!d->book)
        return QStringLiteral("the workbook could not be started");
    // Frees the workbook whether or not writing succeeded, so the pointer is cleared next to keep
    // the destructor from freeing it again. The sheets and formats are gone with it: nothing may
    // be written after this.
    const lxw_error error = d->lib->workbook_close(d->book);
    d->book = nullptr;
    return error == LXW_NO_ERROR ? QString() : QString::fromUtf8(d->lib->lxw_strerror(error));
}

FileWriter fileWriter(std::function<QString(const QString &path)> write)
{
    return [write = std::move(write)](QIODevice &device) {
        // Removed with its contents on every return. `file`, declared later, is closed first,
        // which Windows needs before it can delete it.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("workbook.xlsx"));
        // `write` does not run without a directory. Its reason is reduced to false here.
        if (!dir.isValid() || !write(path).isEmpty())
            return false;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        while (!file.atEnd()) {
            const QByteArray chunk = file.read(1 << 20);
            // An empty chunk before the end means a read error; stopping there also prevents an
            // endless loop. A short write counts as a failure.
            if (chunk.isEmpty() || device.write(chunk) != chunk.size())
                return false;
        }
        return true;
    };
}

} // namespace fennick::xlsx
