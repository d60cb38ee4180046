/*
 * Adds characters to the maps of a PDF's embedded fonts without changing the bytes already
 * written. The file is indexed by object number, and each composite font's references are followed
 * to its character map and font file. Glyphs the map leaves out are compared by outline with
 * installed fonts' glyphs for the wide characters of the text, and matches go into a new copy of
 * the map. The copies are appended with a cross-reference of their own. A font whose parts cannot
 * be found or read is skipped, and with no new map the input comes back unchanged.
 */
#include "pdf_text_layer.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QtEndian>
#include <algorithm>

namespace fennick {

namespace {

// Embedded and installed fonts are both loaded at this size, so their outline points can be
// compared directly.
constexpr qreal kPixelSize = 200;

// One object of the file: where its text starts and ends.
struct Object {
    // Offset of the first digit of the object number; end is the offset of its "endobj", which is
    // left out.
    qsizetype start = -1;
    qsizetype end = -1;
};

// Latin-1 turns each byte into one character, so offsets the pattern finds also hold in the byte
// array. If a number occurs twice, the later object replaces the earlier one, as incremental
// updates require.
QHash<int, Object> objectsOf(const QByteArray &pdf)
{
    QHash<int, Object> out;
    static const QRegularExpression header(QStringLiteral("(?:^|\\n)(\\d+) 0 obj\\b"));
    const QString latin = QString::fromLatin1(pdf);
    for (auto it = header.globalMatch(latin); it.hasNext();) {
        const auto m = it.next();
        const qsizetype start = m.capturedStart(1);
        const qsizetype end = pdf.indexOf("endobj", m.capturedEnd());
        if (end > start)
            out.insert(m.captured(1).toInt(), {start, end});
    }
    return out;
}

QByteArray textOf(const QByteArray &pdf, const Object &o) { return pdf.mid(o.start, o.end - o.start); }

// The number after `key` (a reference or a value), or -1.
int numberAfter(const QByteArray &object, const QByteArray &key)
{
    const qsizetype at = object.indexOf(key);
    if (at < 0)
        return -1;
    // Skipping the bracket lets an array give its first reference: "/DescendantFonts [12 0 R]"
    // gives 12. Keys end with a space so that "/Length " does not match "/Length1 ".
    qsizetype i = at + key.size();
    while (i < object.size() && (object[i] == ' ' || object[i] == '[' || object[i] == '\n'))
        ++i;
    qsizetype j = i;
    while (j < object.size() && object[j] >= '0' && object[j] <= '9')
        ++j;
    return j > i ? object.mid(i, j - i).toInt() : -1;
}

// The bytes of an object's stream, inflated when they are compressed.
QByteArray streamOf(const QByteArray &pdf, const QHash<int, Object> &objects, const QByteArray &object)
{
    const qsizetype s = object.indexOf("stream");
    if (s < 0)
        return {};
    qsizetype dataStart = s + 6;
    if (dataStart < object.size() && object[dataStart] == '\r')
        ++dataStart;
    if (dataStart < object.size() && object[dataStart] == '\n')
        ++dataStart;
    const QByteArray dict = object.left(s);
    qsizetype length = -1;
    // "/Length 26 0 R" points at an object holding the number; "/Length 347" is the number.
    static const QRegularExpression indirect(QStringLiteral("/Length (\\d+) 0 R"));
    const auto m = indirect.match(QString::fromLatin1(dict));
    if (m.hasMatch()) {
        const auto it = objects.constFind(m.captured(1).toInt());
        if (it == objects.cend())
            return {};
        const QByteArray lengthObject = textOf(pdf, *it);
        length = lengthObject.mid(lengthObject.indexOf("obj") + 3).trimmed().toLongLong();
    } else {
        length = numberAfter(dict, "/Length ");
    }
    // The last "endstream" is taken, since the data may contain that word by chance. It also
    // bounds the length: a length that is missing or runs past it is replaced by all the bytes up
    // to there.
    const qsizetype endstream = object.lastIndexOf("endstream");
    if (length < 0 || dataStart + length > endstream)
        length = endstream - dataStart;
    QByteArray data = object.mid(dataStart, length);
    if (!dict.contains("/FlateDecode"))
        return data;
    // qUncompress wants the inflated size in front; it grows its buffer when that is short.
    const int inflated = qMax(1, numberAfter(dict, "/Length1 "));
    // The four bytes in front must be big-endian. Data that cannot be inflated comes back empty,
    // and the checks in addMissingCharacterMaps then skip the font.
    QByteArray framed(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(inflated), framed.data());
    return qUncompress(framed + data);
}

// The characters above U+FFFF in `text`, each once.
QList<char32_t> wideCharacters(const QString &text)
{
    QList<char32_t> out;
    QSet<char32_t> seen;
    for (const char32_t c : text.toUcs4())
        if (c > 0xFFFF && !seen.contains(c)) {
            seen.insert(c);
            out << c;
        }
    return out;
}

QByteArray utf16Hex(char32_t c)
{
    // A character above U+FFFF becomes a surrogate pair here: U+1F600 gives D83DDE00.
    const QString s = QString::fromUcs4(&c, 1);
    QByteArray hex;
    for (const QChar u : s)
        hex += QByteArray::number(u.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// The CIDs a character map already names.
QSet<int> mappedCids(const QByteArray &cmap)
{
    QSet<int> out;
    // The hex codes of one section, in order; an array counts as one code.
    auto codes = [&](qsizetype from, qsizetype to) {
        QList<int> list;
        for (qsizetype i = from; i < to; ++i) {
            if (cmap[i] == '[') {
                // A range from 5 to 7 with an array of targets reads as 5, 7, -1, so it still
                // counts as three codes. The codes inside the array are jumped over.
                list << -1;
                i = cmap.indexOf(']', i);
                if (i < 0)
                    break;
            } else if (cmap[i] == '<') {
                const qsizetype close = cmap.indexOf('>', i);
                if (close < 0)
                    break;
                // Targets are read only to keep their place in the list, so cutting a longer one
                // to four digits does not matter.
                list << cmap.mid(i + 1, close - i - 1).left(4).toInt(nullptr, 16);
                i = close;
            }
        }
        return list;
    };
    for (qsizetype at = cmap.indexOf("beginbfchar"); at >= 0; at = cmap.indexOf("beginbfchar", at + 1)) {
        // Codes come in pairs of source and target here, and in threes of first, last and target
        // for the ranges below. A section without its end marker yields nothing: the search
        // returns -1 and the loop does not start.
        const QList<int> list = codes(at, cmap.indexOf("endbfchar", at));
        for (qsizetype i = 0; i + 1 < list.size(); i += 2)
            out.insert(list[i]);
    }
    for (qsizetype at = cmap.indexOf("beginbfrange"); at >= 0; at = cmap.indexOf("beginbfrange", at + 1)) {
        const QList<int> list = codes(at, cmap.indexOf("endbfrange", at));
        for (qsizetype i = 0; i + 2 < list.size(); i += 3)
            for (int c = list[i]; c >= 0 && c <= list[i + 1] && c < 0x10000; ++c)
                out.insert(c);
    }
    return out;
}

// The same glyph: the same outline point by point. The embedded copy is
// rewritten in whole font units, so its points may stand a little apart.
bool sameOutline(const QPainterPath &a, const QPainterPath &b)
{
    // This is 2 of the 200 pixels. Two empty outlines do not count as equal, or blank glyphs would
    // match one another.
    constexpr qreal kTolerance = kPixelSize / 100;
    if (a.elementCount() != b.elementCount() || a.elementCount() == 0)
        return false;
    for (int i = 0; i < a.elementCount(); ++i) {
        const QPainterPath::Element x = a.elementAt(i);
        const QPainterPath::Element y = b.elementAt(i);
        if (x.type != y.type || qAbs(x.x - y.x) > kTolerance || qAbs(x.y - y.y) > kTolerance)
            return false;
    }
    return true;
}

// The outline a character has in the font a PDF names, or in the fonts the
// PDF export falls back to.
QList<QPainterPath> outlinesOf(char32_t c, const QString &baseFont)
{
    QList<QPainterPath> out;
    const QString text = QString::fromUcs4(&c, 1);
    for (const QString &family :
         {baseFont, QStringLiteral("Symbola"), QStringLiteral("Segoe UI Emoji"), QStringLiteral("Segoe UI Symbol")}) {
        // Qt may substitute another font for a family that is not installed, so the font is asked
        // whether it has the character.
        QFont font(family);
        font.setPixelSize(int(kPixelSize));
        const QRawFont raw = QRawFont::fromFont(font);
        if (!raw.isValid() || !raw.supportsCharacter(c))
            continue;
        for (const quint32 glyph : raw.glyphIndexesForString(text))
            if (glyph)
                out << raw.pathForGlyph(glyph);
    }
    return out;
}

// The font's name as the PDF gives it ("/BaseFont /DejaVuSans").
QString baseFontOf(const QByteArray &font)
{
    const qsizetype nameAt = font.indexOf("/BaseFont /");
    if (nameAt < 0)
        return {};
    const qsizetype from = nameAt + 11;
    qsizetype to = from;
    while (to < font.size() && !QByteArrayView(" \n\r/>").contains(font[to]))
        ++to;
    return QString::fromLatin1(font.mid(from, to - from));
}

// The bfchar lines, one a line, for the glyphs the character map leaves out,
// each matched to a character by its outline.
QByteArray missingEntries(const QRawFont &subset, const QByteArray &cmap, const QString &baseFont,
                          const QList<char32_t> &wide)
{
    const QSet<int> mapped = mappedCids(cmap);
    QList<QPair<char32_t, QList<QPainterPath>>> candidates;
    for (const char32_t c : wide)
        candidates << qMakePair(c, outlinesOf(c, baseFont));
    QByteArray entries;
    const QByteArray maxp = subset.fontTable("maxp");
    // The glyph count is the two bytes after the table's four-byte version. A missing or short
    // table gives 0, and the loop below then adds nothing.
    const int glyphs = maxp.size() >= 6 ? qFromBigEndian<quint16>(maxp.constData() + 4) : 0;
    // The glyph index in the embedded font is taken as the CID. Glyph 0 is the font's
    // missing-character glyph and is passed over.
    for (int cid = 1; cid < glyphs; ++cid) {
        if (mapped.contains(cid))
            continue;
        const QPainterPath path = subset.pathForGlyph(quint32(cid));
        if (path.isEmpty())
            continue;
        for (const auto &[c, outlines] : std::as_const(candidates)) {
            if (std::none_of(outlines.cbegin(), outlines.cend(),
                             [&](const QPainterPath &o) { return sameOutline(o, path); }))
                continue;
            // Each entry ends in one newline, which the caller counts to get the number of
            // entries. The first fitting character wins, in the order of the text.
            entries += '<' + QByteArray::number(cid, 16).rightJustified(4, '0').toUpper() + "> <" + utf16Hex(c) + ">\n";
            break;
        }
    }
    return entries;
}

// The PDF with `update` (new copies of objects, at the offsets `written` names)
// appended as an incremental update: its own cross-reference and a trailer
// whose size, root and info carry over from the file as written.
QByteArray withUpdate(const QByteArray &pdf, const QByteArray &update, const QList<QPair<int, qsizetype>> &written)
{
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startxrefAt < trailerAt)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt, startxrefAt - trailerAt);
    // The size can carry over because the update only rewrites object numbers that already exist.
    const int size = numberAfter(trailer, "/Size ");
    const int root = numberAfter(trailer, "/Root ");
    const int info = numberAfter(trailer, "/Info ");
    // The number after "startxref" (9 characters) is the offset of the existing cross-reference.
    // It becomes /Prev, through which a reader finds the objects not rewritten.
    const qsizetype previous = pdf.mid(startxrefAt + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
    if (size < 0 || root < 0 || previous <= 0)
        return pdf;
    QByteArray out = pdf + update;
    const qsizetype xrefAt = out.size();
    out += "xref\n";
    // Each object gets a subsection of its own, so the numbers need not be consecutive. An entry
    // must be exactly 20 bytes, hence the ten padded digits and the space before the newline.
    for (const auto &[number, offset] : std::as_const(written))
        out += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(size) + " /Root " + QByteArray::number(root) + " 0 R";
    if (info >= 0)
        out += " /Info " + QByteArray::number(info) + " 0 R";
    out += " /Prev " + QByteArray::number(previous) + " >>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace

QByteArray addMissingCharacterMaps(const QByteArray &pdf, const QString &text)
{
    const QList<char32_t> wide = wideCharacters(text);
    if (wide.isEmpty())
        return pdf;
    const QHash<int, Object> objects = objectsOf(pdf);
    QByteArray update;
    QList<QPair<int, qsizetype>> written; // object number, offset
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
        const QByteArray font = textOf(pdf, it.value());
        if (!font.contains("/Subtype /Type0"))
            continue;
        const int toUnicode = numberAfter(font, "/ToUnicode ");
        const int descendant = numberAfter(font, "/DescendantFonts ");
        // A reference that was not found is -1, which is no key of the table, so one test covers a
        // missing reference and a missing object.
        if (!objects.contains(toUnicode) || !objects.contains(descendant))
            continue;
        const int descriptor = numberAfter(textOf(pdf, objects[descendant]), "/FontDescriptor ");
        if (!objects.contains(descriptor))
            continue;
        const int file = numberAfter(textOf(pdf, objects[descriptor]), "/FontFile2 ");
        if (!objects.contains(file))
            continue;
        const QRawFont subset(streamOf(pdf, objects, textOf(pdf, objects[file])), kPixelSize);
        const QByteArray cmap = streamOf(pdf, objects, textOf(pdf, objects[toUnicode]));
        if (!subset.isValid() || !cmap.contains("endcmap"))
            continue;
        const QByteArray entries = missingEntries(subset, cmap, baseFontOf(font), wide);
        const qsizetype count = entries.count('\n');
        if (count == 0)
            continue;
        QByteArray next = cmap;
        next.insert(next.indexOf("endcmap"), QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n");
        // The offset is taken before update grows, and the 1 steps over the newline in front of
        // the object. With a file of 5000 bytes and no update yet, the object starts at 5001.
        written << qMakePair(toUnicode, pdf.size() + update.size() + 1);
        // Reusing the object number makes this copy replace the old map, so the font object needs
        // no change. The map is stored uncompressed, so the dictionary holds just its length.
        update += '\n' + QByteArray::number(toUnicode) + " 0 obj\n<< /Length " + QByteArray::number(next.size()) +
                  " >>\nstream\n" + next + "\nendstream\nendobj\n";
    }
    return written.isEmpty() ? pdf : withUpdate(pdf, update, written);
}

} // namespace fennick
