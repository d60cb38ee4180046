/*
 * Unpacks the zip's entries into memory when constructed and closes the file, so later questions
 * need only the kept bytes. Each query runs its own XML pass over one part, and `cells` first
 * loads the shared strings that text cells point to. A part that is absent reads as empty and
 * gives an empty result, so check `ok()` to tell an unreadable file from an empty sheet. A cell's
 * `style` is a position in the list from `cellFormats`.
 */
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <unzip.h>

// Reads a written workbook back (a zip of XML, opened with minizip): its sheet
// names and, per sheet, each cell's type and value, for the tests to check.
namespace fennick::test {

// The value stays as the text found in the XML; `number()` converts on demand and gives 0 when the
// text is not a number.
struct XlsxCell {
    enum Kind { Number, Text } kind = Text;
    QString value;
    int style = 0;
    double number() const { return value.toDouble(); }
};

class XlsxReader {
public:
    explicit XlsxReader(const QString &path)
    {
        unzFile zip = unzOpen64(path.toLocal8Bit().constData());
        if (!zip)
            return;
        for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
            char name[512];
            unz_file_info64 info;
            // An entry that cannot be described or opened is skipped, and the loop goes on to the
            // next one.
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK ||
                unzOpenCurrentFile(zip) != UNZ_OK)
                continue;
            QByteArray bytes;
            char buffer[65536];
            // Zero marks the end of the entry and a negative count an error; both end the loop,
            // and the bytes read so far are kept.
            for (int n; (n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, n);
            unzCloseCurrentFile(zip);
            m_parts.insert(QString::fromUtf8(name), bytes);
        }
        unzClose(zip);
        // True once at least one entry was read; it does not show that the entries form a
        // workbook.
        m_ok = !m_parts.isEmpty();
    }

    bool ok() const { return m_ok; }
    QByteArray part(const QString &name) const { return m_parts.value(name); }

    QStringList sheetNames() const
    {
        QStringList names;
        QXmlStreamReader xml(part(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                names << xml.attributes().value(QStringLiteral("name")).toString();
        }
        return names;
    }

    // The cells of the n-th sheet (0 first) by reference ("B3").
    QHash<QString, XlsxCell> cells(int sheet) const
    {
        const QStringList shared = sharedStrings();
        QHash<QString, XlsxCell> out;
        // Sheet 0 is read from sheet1.xml. The part is found by its number, not through the
        // workbook's relations, so this counts on the parts being numbered in sheet order.
        QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet + 1)));
        QString ref, type;
        XlsxCell cell;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QStringLiteral("r")).toString();
                type = xml.attributes().value(QStringLiteral("t")).toString();
                // Cleared for each cell, so that one without a value does not keep its
                // neighbour's.
                cell = {};
                cell.style = xml.attributes().value(QStringLiteral("s")).toInt();
                // In this format a cell without a type is a number, so an empty cell that only
                // carries a style counts as `Number` with an empty value.
                cell.kind = type.isEmpty() || type == QLatin1String("n") ? XlsxCell::Number : XlsxCell::Text;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                const QString v = xml.readElementText();
                // For type "s" the element holds an index, not the text: a 4 means the fifth
                // shared string. An index out of range gives an empty string.
                cell.value = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
                // Inline text may be split into formatted runs, each with its own element, so the
                // pieces are joined.
                cell.value += xml.readElementText();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("f")) {
                cell.value = QStringLiteral("FORMULA:") + xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                out.insert(ref, cell);
            }
        }
        return out;
    }

    // The number formats of the cell styles, in style order ("0.0%", "[m]:ss"…; "" for none).
    QStringList cellFormats() const
    {
        // Built-in formats are not declared in the file, so the ones needed are listed here. An id
        // found neither here nor in the file gives an empty string.
        QHash<int, QString> custom{{0, QString()}, {1, QStringLiteral("0")}, {2, QStringLiteral("0.00")}};
        QStringList styles;
        QXmlStreamReader xml(part(QStringLiteral("xl/styles.xml")));
        // `xf` elements also occur under `cellStyleXfs`; counting those would shift the positions
        // that cells refer to.
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                custom.insert(xml.attributes().value(QStringLiteral("numFmtId")).toInt(),
                              xml.attributes().value(QStringLiteral("formatCode")).toString());
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                styles << custom.value(xml.attributes().value(QStringLiteral("numFmtId")).toInt());
        }
        return styles;
    }

private:
    QStringList sharedStrings() const
    {
        QStringList out;
        QXmlStreamReader xml(part(QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inItem = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si")) {
                inItem = true;
                current.clear();
            } else if (inItem && xml.isStartElement() && xml.name() == QLatin1String("t")) {
                current += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("si")) {
                // Added even when empty, because cells refer to these strings by position.
                out << current;
                inItem = false;
            }
        }
        return out;
    }

    QHash<QString, QByteArray> m_parts;
    bool m_ok = false;
};

} // namespace fennick::test
