/*
 * Appends the JSON text of variants to `out` in two layouts: value(), map() and array() spread a
 * document over indented lines, while line() and inlineValue() keep a map or list on one line.
 * value() chooses by the variant's type and comes back to itself through map() and array() for
 * nested values; a map that is an item of a list goes over to line(). With a device set, array()
 * hands text over between items through spill(), and its loops stop once a write has failed. So
 * `failed` must be looked at before the output is taken as complete.
 */
#include "json_writer.h"

#include "domain/record/observation_record.h"
#include "domain/record/session_record.h"

#include <array>
#include <charconv>
#include <cmath>

namespace fennick::observation {

// Without a device this does nothing and the text stays in `out`. After a failed write, later
// calls return at once, so a device that refused a piece is not written to again.
void JsonWriter::spill(bool all)
{
    if (!device || failed || (!all && out.size() < kPiece))
        return;
    // A short write counts as a failure too, because the unwritten rest is dropped with the buffer
    // below.
    if (device->write(out) != out.size())
        failed = true;
    out.resize(0); // keeps the buffer for the next piece
}

void JsonWriter::value(const QVariant &v, int depth)
{
    if (v.typeId() == QMetaType::QString) { // most values: checked first
        string(*static_cast<const QString *>(v.constData()));
        return;
    }
    // Strings have already returned above, so a null QString comes out as "" and not as null.
    if (!v.isValid() || v.isNull()) {
        out += "null";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out += v.toBool() ? "true" : "false";
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        whole(v.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar:
        out += QByteArray::number(v.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Seventeen significant digits are enough to read the same double back: 0.1 is written as
        // 0.10000000000000001.
        if (std::isfinite(d))
            out += QByteArray::number(d, 'g', 17);
        else
            out += "null"; // JSON has no infinities
        return;
    }
    case QMetaType::QString:
        string(*static_cast<const QString *>(v.constData()));
        return;
    case QMetaType::QStringList: {
        const QStringList list = v.toStringList();
        array(list.size(), depth, [&](qsizetype i) { string(list[i]); });
        return;
    }
    case QMetaType::QVariantList: {
        const QVariantList list = v.toList();
        // A list of maps (the events) keeps one map a line.
        array(list.size(), depth, [&](qsizetype i) {
            if (list[i].typeId() == QMetaType::QVariantMap)
                line(list[i].toMap());
            else
                value(list[i], depth + 1);
        });
        return;
    }
    case QMetaType::QVariantMap:
        map(v.toMap(), {}, depth);
        return;
    case QMetaType::QVariantHash: {
        const QVariantHash h = v.toHash();
        // A hash has no fixed order; going through a sorted map makes the same data give the same
        // text.
        QVariantMap m;
        for (auto it = h.cbegin(); it != h.cend(); ++it)
            m.insert(it.key(), it.value());
        map(m, {}, depth);
        return;
    }
    default:
        // The id of EventLog is given out at run time, so it cannot be a case label and is tested
        // here.
        if (v.typeId() == qMetaTypeId<results::EventLog>()) {
            const QList<results::EventFields> events = v.value<results::EventLog>().events;
            array(events.size(), depth, [&](qsizetype i) { event(events[i]); });
            return;
        }
        if (v.canConvert<QString>())
            string(v.toString());
        else
            out += "null";
        return;
    }
}

// Members stand one level deeper than the map itself: at depth 1 the keys are indented by four
// spaces and the closing brace by two.
void JsonWriter::map(const QVariantMap &m, const QStringList &first, int depth)
{
    if (m.isEmpty()) {
        out += "{}";
        return;
    }
    out += '{';
    bool any = false;
    auto member = [&](const QString &key, const QVariant &v) {
        out += any ? ",\n" : "\n";
        any = true;
        indent(depth + 1);
        string(key);
        out += ": ";
        value(v, depth + 1);
    };
    for (const QString &key : first) {
        const auto it = m.constFind(key);
        if (it != m.cend())
            member(key, it.value());
    }
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        if (!first.contains(it.key()))
            member(it.key(), it.value());
    out += '\n';
    indent(depth);
    out += '}';
}

void JsonWriter::line(const QVariantMap &m)
{
    // One walk sorts the members into the event keys' slots and the rest.
    const QStringList &keys = BehaviorEvent::kMapKeys;
    // The size must equal the number of event keys. The assertion checks it in debug builds only,
    // so a key added to kMapKeys needs a slot here as well.
    std::array<QVariantMap::const_iterator, 7> slot;
    Q_ASSERT(keys.size() == qsizetype(slot.size()));
    slot.fill(m.cend());
    bool others = false;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        const qsizetype k = eventKeyIndex(it.key());
        if (k >= 0)
            slot[size_t(k)] = it;
        else
            others = true;
    }
    out += '{';
    bool any = false;
    auto member = [&](const QString &key, const QVariant &v) {
        if (any)
            out += ", ";
        any = true;
        string(key);
        out += ": ";
        inlineValue(v);
    };
    // The event keys need no escaping: written as they are spelled.
    for (size_t k = 0; k < slot.size(); ++k) {
        if (slot[k] == m.cend())
            continue;
        const QString &key = keys[qsizetype(k)];
        const qsizetype at = out.size();
        // Two quotes, the colon and the space make 4 bytes; a leading comma and space make it 6.
        // For "mode" after another member that is 4 + 6 = 10 bytes.
        out.resize(at + key.size() + (any ? 6 : 4));
        // Taken after the resize, which may move the buffer, and not used again once inlineValue()
        // appends.
        char *dst = out.data() + at;
        if (any) {
            *dst++ = ',';
            *dst++ = ' ';
        }
        any = true;
        *dst++ = '"';
        for (const QChar c : key)
            *dst++ = char(c.unicode());
        *dst++ = '"';
        *dst++ = ':';
        *dst = ' ';
        inlineValue(slot[k].value());
    }
    if (others)
        for (auto it = m.cbegin(); it != m.cend(); ++it)
            if (eventKeyIndex(it.key()) < 0)
                member(it.key(), it.value());
    out += '}';
}

// Where `key` stands among the event keys, or -1.
qsizetype JsonWriter::eventKeyIndex(const QString &key)
{
    const QStringList &keys = BehaviorEvent::kMapKeys;
    for (qsizetype k = 0; k < keys.size(); ++k)
        if (keys[k].size() == key.size() && keys[k] == key)
            return k;
    return -1;
}

void JsonWriter::whole(qint64 n)
{
    // The longest qint64, -9223372036854775808, has 20 characters, so the digits fit.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, r.ptr - digits);
}

void JsonWriter::inlineValue(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantMap) {
        line(v.toMap());
    } else if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
        const QVariantList list = v.toList();
        out += '[';
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i)
                out += ", ";
            inlineValue(list[i]);
        }
        out += ']';
    } else {
        // The depth matters only for values that spread over lines; a number, text or null ignores
        // it.
        value(v, 0);
    }
}

// An event read from a file, written back as the engine writes events.
void JsonWriter::event(const results::EventFields &e)
{
    out += "{\"behaviorId\": ";
    string(e.behaviorId);
    out += ", \"behaviorLabel\": ";
    string(e.behaviorLabel);
    out += ", \"mode\": ";
    string(e.modeText);
    out += ", \"action\": ";
    string(e.actionText);
    out += ", \"subject\": ";
    string(e.subjectText);
    out += ", \"intervalIndex\": ";
    // A negative index means that the event has none, and is written as null.
    if (e.intervalIndex >= 0)
        whole(e.intervalIndex);
    else
        out += "null";
    out += ", \"timestamp\": ";
    string(e.timestamp);
    out += '}';
}

template <typename Item>
void JsonWriter::array(qsizetype n, int depth, Item item)
{
    if (n == 0) {
        out += "[]";
        return;
    }
    out += '[';
    for (qsizetype i = 0; i < n && !failed; ++i) {
        out += i ? ",\n" : "\n";
        indent(depth + 1);
        item(i);
        // This may empty `out` between items, also inside a nested list, so a position in `out`
        // must not be kept across a call that writes a nested value.
        spill(false);
    }
    out += '\n';
    indent(depth);
    out += ']';
}

void JsonWriter::string(const QString &s)
{
    static const char hex[] = "0123456789abcdef";
    // Most texts are plain ASCII with nothing to escape: copied as they are,
    // in the same pass that looks at them.
    const qsizetype at = out.size();
    // One byte for each UTF-16 unit plus two quotes: exact for plain ASCII, the only case that
    // keeps this space.
    out.resize(at + s.size() + 2);
    char *dst = out.data() + at;
    *dst++ = '"';
    bool plain = true;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7F || u == '"' || u == '\\') {
            plain = false;
            break;
        }
        *dst++ = char(u);
    }
    if (plain) {
        *dst = '"';
        return;
    }
    // Drops the half-filled attempt and starts again from the opening quote.
    out.truncate(at);
    out += '"';
    const QByteArray utf8 = s.toUtf8();
    // Working on UTF-8 bytes is enough: every byte of a multi-byte character is 0x80 or above, so
    // none can look like a quote, a backslash or a control character.
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void JsonWriter::indent(int depth) { out.append(depth * 2, ' '); }

QByteArray jsonLine(const QVariantMap &map)
{
    JsonWriter w;
    w.line(map);
    w.out += '\n';
    return w.out;
}

QByteArray jsonInline(const QVariant &value)
{
    JsonWriter w;
    w.inlineValue(value);
    return w.out;
}

} // namespace fennick::observation
