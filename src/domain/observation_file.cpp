/*
 * Turns a session summary into the text of a saved observation and back, with a JSON writer and a
 * strict reader of its own. Writing runs through writeDocument() and one JsonWriter, whose buffer
 * is returned whole or spilled to a device between list items. Reading starts in readFile(), which
 * checks path and size, and goes on in fromJson(), which runs JsonReader and then checks format,
 * version and summary. The reader's methods share one cursor that moves over the bytes once, from
 * the first to the last; a syntax error at any level ends the whole document.
 */
#include "observation_file.h"

#include "domain/results/summary_input.h"
#include "domain/session/session_record.h"
#include "domain/time_util.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace fennick::observation {

namespace {

// QString::fromUtf8 drops a byte-order mark at the start of what it decodes;
// inside a text it is a character like any other, kept as written.
QString utf8Text(const char *p, qsizetype n)
{
    // Takes off all the leading marks, so that none is left at the front for fromUtf8 to drop: two
    // marks and "a" come back as U+FEFF twice and "a".
    QString marks;
    while (n >= 3 && p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF') {
        marks += QChar(0xFEFF);
        p += 3;
        n -= 3;
    }
    return marks.isEmpty() ? QString::fromUtf8(p, n) : marks + QString::fromUtf8(p, n);
}

// A small JSON writer: QJsonObject sorts its keys, and the summary's keys keep
// their own order in the file.
class JsonWriter {
public:
    // Open to the functions below, which add the fixed parts of a document to it directly.
    QByteArray out;
    // When set, what is written so far goes to the device in pieces of about
    // kPiece bytes, so that the whole file is never in memory at once.
    QIODevice *device = nullptr;
    // Set by the first write that fails and not cleared again; writeJson() reports it at the end.
    bool failed = false;
    static constexpr qsizetype kPiece = 1024 * 1024; // fewer, larger writes cost the system less

    // Does nothing without a device. With `all` false it waits until a whole piece has gathered;
    // with `all` true it writes whatever is there.
    void spill(bool all)
    {
        if (!device || failed || (!all && out.size() < kPiece))
            return;
        // A device that took only part of the piece counts as failed, since the rest is thrown
        // away on the next line.
        if (device->write(out) != out.size())
            failed = true;
        out.resize(0); // keeps the buffer for the next piece
    }

    // Writes one value at the place where `out` ends; `depth` is the level of the line it stands
    // on and matters only for values that take several lines.
    void value(const QVariant &v, int depth)
    {
        if (v.typeId() == QMetaType::QString) { // most values: checked first
            string(*static_cast<const QString *>(v.constData()));
            return;
        }
        // A null QString does not get here: the branch above has written it as "".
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
            // Not sent through whole(), whose qint64 cannot hold the upper half of the unsigned
            // range.
            out += QByteArray::number(v.toULongLong());
            return;
        case QMetaType::Double:
        case QMetaType::Float: {
            const double d = v.toDouble();
            // With 17 digits the reader gets the same double back: 0.1 becomes
            // 0.10000000000000001. A double of 3.0 is written as 3 and is read back as an int.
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
            // The order of a hash can differ from run to run; the sorted map gives the same text
            // for the same data.
            QVariantMap m;
            for (auto it = h.cbegin(); it != h.cend(); ++it)
                m.insert(it.key(), it.value());
            map(m, {}, depth);
            return;
        }
        default:
            // qMetaTypeId gives its id at run time, so this type cannot have a case of its own.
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

    // The keys of `first` that the map holds, in that order, then the rest in the map's order.
    void map(const QVariantMap &m, const QStringList &first, int depth)
    {
        if (m.isEmpty()) {
            out += "{}";
            return;
        }
        out += '{';
        bool any = false;
        // Writes the separator before each member and not after it, so no comma is left at the end
        // whichever members are present.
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
            // A key of `first` that the map lacks is left out, not written as null.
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

    // A map on one line, event keys first in their order.
    void line(const QVariantMap &m)
    {
        // One walk sorts the members into the event keys' slots and the rest.
        const QStringList &keys = BehaviorEvent::kMapKeys;
        // Seven slots for the seven event keys. Only debug builds check the count, so a change of
        // kMapKeys must be made here too.
        std::array<QVariantMap::const_iterator, 7> slot;
        Q_ASSERT(keys.size() == qsizetype(slot.size()));
        // The end iterator marks a slot as empty. The map is not changed while the iterators are
        // held, so they stay valid.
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
            // Makes room for the key with its punctuation: quotes, colon and space are 4 bytes,
            // and a comma and space before them 2 more. "action" as the first member takes 6 + 4 =
            // 10.
            out.resize(at + key.size() + (any ? 6 : 4));
            // Valid only until `out` grows again, which the call of inlineValue() below does.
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
        // The second walk is skipped for a map that has event keys only, the usual event.
        if (others)
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                if (eventKeyIndex(it.key()) < 0)
                    member(it.key(), it.value());
        out += '}';
    }

    // Where `key` stands among the event keys, or -1.
    static qsizetype eventKeyIndex(const QString &key)
    {
        const QStringList &keys = BehaviorEvent::kMapKeys;
        for (qsizetype k = 0; k < keys.size(); ++k)
            if (keys[k].size() == key.size() && keys[k] == key)
                return k;
        return -1;
    }

    void whole(qint64 n)
    {
        // A sign and 19 digits are the most a qint64 needs, so 24 bytes leave room to spare and
        // the conversion cannot run out of space.
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, n);
        out.append(digits, r.ptr - digits);
    }

    // A value inside a one-line map: maps and lists stay on the line.
    void inlineValue(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QVariantMap) {
            line(v.toMap());
        } else if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
            // A string list converts to a variant list as well, so one loop serves both.
            const QVariantList list = v.toList();
            out += '[';
            for (qsizetype i = 0; i < list.size(); ++i) {
                if (i)
                    out += ", ";
                inlineValue(list[i]);
            }
            out += ']';
        } else {
            value(v, 0);
        }
    }

    // An event read from a file, written back as the engine writes events.
    void event(const results::EventFields &e)
    {
        // The keys and spacing follow those of line(), but the members need no map and no lookup.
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
        // The reader stores -1 for an index that is missing or not a whole number, and it goes
        // back to the file as null.
        if (e.intervalIndex >= 0)
            whole(e.intervalIndex);
        else
            out += "null";
        out += ", \"timestamp\": ";
        string(e.timestamp);
        out += '}';
    }

    // Calls `item(i)` to write each item on a line of its own, one level deeper than the brackets.
    template <typename Item>
    void array(qsizetype n, int depth, Item item)
    {
        if (n == 0) {
            out += "[]";
            return;
        }
        out += '[';
        // After a failed write the remaining items are not worth producing. The text is then
        // incomplete, which the caller learns from `failed`.
        for (qsizetype i = 0; i < n && !failed; ++i) {
            out += i ? ",\n" : "\n";
            indent(depth + 1);
            item(i);
            // The buffer may be emptied here, so callers further up must not hold a position in
            // `out` while nested items are written.
            spill(false);
        }
        out += '\n';
        indent(depth);
        out += ']';
    }

    void string(const QString &s)
    {
        static const char hex[] = "0123456789abcdef";
        // Most texts are plain ASCII with nothing to escape: copied as they are,
        // in the same pass that looks at them.
        const qsizetype at = out.size();
        // One byte for each character and two for the quotes. That is right only for the plain
        // case; the other one gives the space back.
        out.resize(at + s.size() + 2);
        char *dst = out.data() + at;
        *dst++ = '"';
        bool plain = true;
        for (const QChar c : s) {
            const char16_t u = c.unicode();
            // 0x7F needs no escape but leaves the quick path all the same; the loop below copies
            // it as it is.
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
        // Takes back what the quick path had written before it met the special character.
        out.truncate(at);
        out += '"';
        const QByteArray utf8 = s.toUtf8();
        // Bytes can be looked at one by one, because in UTF-8 the parts of a longer character are
        // all 0x80 or above and match none of the cases.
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

    void indent(int depth) { out.append(depth * 2, ' '); }
};

// A JSON reader for observation files. QJsonDocument builds a tree of its own
// that would then be copied into variants; this one builds the variants the
// summary holds in memory directly (null as an empty variant, whole numbers
// that fit as int), and reads the events straight into their fields. Strict:
// only UTF-8 JSON, one value, no deeper than kMaxDepth.
class JsonReader {
public:
    // Keeps pointers into the bytes and no copy, so the array must live, unchanged, as long as the
    // reader is used.
    explicit JsonReader(const QByteArray &bytes) : m_p(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}
    JsonReader(const char *begin, const char *end) : m_p(begin), m_end(end) {}

    // The document's one value; nothing when it is not JSON.
    std::optional<QVariant> document()
    {
        // Only space may stand before and after the value: `{} 1` parses as an object first and is
        // then refused because the cursor is not at the end.
        QVariant root;
        skipSpace();
        if (!value(root, Context::Root))
            return std::nullopt;
        skipSpace();
        if (m_p != m_end)
            return std::nullopt;
        return root;
    }

private:
    // Where a value stands: the document itself, the object under its "summary" key, or anywhere
    // else. Only an object read as Summary has its event list read into an EventLog; the same key
    // elsewhere gives an ordinary list.
    enum class Context { Root, Summary, Other };
    // Each level of nesting is a few calls deeper on the stack, so this limit also bounds how much
    // stack a document can use.
    static constexpr int kMaxDepth = 200;

    // The next byte to read. Each method checks it against m_end before looking at the byte,
    // unless its caller has already done so.
    const char *m_p;
    const char *m_end;
    // How many brackets are open now. It is not put back after an error, since the reader is then
    // finished with.
    int m_depth = 0;
    // Short texts repeat (ids, methods, actions, subjects): one shared copy
    // each, found again through a small table of the texts last seen.
    struct Shared {
        // Points into the document's own bytes and is what a new text is compared with.
        std::string_view raw;
        // QString shares its data when copied, so every field that gets this text adds no further
        // copy of the characters.
        QString text;
    };
    static constexpr size_t kSharedSlots = 256;
    std::array<Shared, kSharedSlots> m_shared;

    // The reference is to a slot that a later call may overwrite, so the caller copies the string
    // at once.
    const QString &shared(std::string_view raw, bool ascii)
    {
        // Mixes the bytes into the number of a slot. Two texts in the same slot only push each
        // other out; the comparison below keeps one from being taken for the other.
        uint32_t h = 2166136261u;
        for (const char c : raw)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        Shared &slot = m_shared[h % kSharedSlots];
        // An unused slot has no data pointer. The empty text has one, because it points into the
        // document, so it is not mistaken for an unused slot.
        if (slot.raw.data() == nullptr || slot.raw != raw) {
            slot.raw = raw;
            slot.text = ascii ? QString::fromLatin1(raw.data(), qsizetype(raw.size()))
                              : utf8Text(raw.data(), qsizetype(raw.size()));
        }
        return slot.text;
    }

    void skipSpace()
    {
        // These four are all the white space JSON allows; any other byte is left for the caller to
        // refuse.
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool literal(const char *word)
    {
        // What follows the word is not checked here: in `truex` the word matches, and the caller
        // then finds an x where it needs a comma, a bracket or the end.
        for (; *word; ++word, ++m_p)
            if (m_p == m_end || *m_p != *word)
                return false;
        return true;
    }

    // Reads one value starting exactly at the cursor, with the space before it already skipped,
    // and leaves the cursor just after it. `out` means something only when this returns true.
    bool value(QVariant &out, Context context)
    {
        if (m_p == m_end)
            return false;
        switch (*m_p) {
        case '{': {
            QVariantMap map;
            if (!object(map, context))
                return false;
            out = std::move(map);
            return true;
        }
        case '[': {
            QVariantList list;
            if (!array(list))
                return false;
            out = std::move(list);
            return true;
        }
        case '"': {
            QString text;
            if (!string(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            // Set before the word has been checked; if the check fails, the document is given up
            // and the value with it.
            out = true;
            return literal("true");
        case 'f':
            out = false;
            return literal("false");
        case 'n':
            out = QVariant();
            return literal("null");
        // Every other byte goes to number(), which also refuses those that start no value at all.
        default:
            return number(out);
        }
    }

    // A bracketed sequence: `open` at m_p, items separated by commas, then
    // `close`; one level deeper while inside.
    template <typename Item>
    bool sequence(char close, Item item)
    {
        // Objects and lists count alike: 200 open brackets are accepted and the next one fails.
        if (++m_depth > kMaxDepth)
            return false;
        ++m_p; // the opening bracket
        skipSpace();
        // Only directly after the opening bracket may the closing one come without an item.
        if (m_p != m_end && *m_p == close) {
            ++m_p;
            --m_depth;
            return true;
        }
        for (;;) {
            if (!item())
                return false;
            skipSpace();
            if (m_p == m_end)
                return false;
            // After a comma an item must follow, so `[1,]` fails: the loop asks for an item and
            // finds the bracket.
            if (*m_p == ',') {
                ++m_p;
                skipSpace();
                continue;
            }
            if (*m_p != close)
                return false;
            ++m_p;
            --m_depth;
            return true;
        }
    }

    // An object's members: each key (as UTF-8) and its colon are read here,
    // its value by `onValue(key)`.
    template <typename OnValue>
    bool members(OnValue onValue)
    {
        // `onValue` is called with at least one byte left at the cursor, so object() and event()
        // may look at *m_p without a check of their own.
        return sequence('}', [&] {
            if (m_p == m_end || *m_p != '"')
                return false;
            // Keys are plain ASCII as the app writes them; one with escapes is decoded first.
            std::string_view key;
            // Declared outside the branch because `key` may point into it until onValue() returns.
            QByteArray decoded;
            // Looks ahead without moving the cursor, so that string() can still start at the
            // opening quote if the key turns out not to be plain.
            const char *quote = m_p + 1;
            while (quote != m_end && *quote != '"' && *quote != '\\' && static_cast<unsigned char>(*quote) >= 0x20 &&
                   static_cast<unsigned char>(*quote) < 0x80)
                ++quote;
            if (quote != m_end && *quote == '"') {
                // The usual key is a view of the document's bytes; nothing is allocated for it.
                key = std::string_view(m_p + 1, size_t(quote - m_p - 1));
                m_p = quote + 1;
            } else {
                QString k;
                if (!string(k))
                    return false;
                decoded = k.toUtf8();
                key = std::string_view(decoded.constData(), size_t(decoded.size()));
            }
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return false;
            ++m_p;
            skipSpace();
            return m_p != m_end && onValue(key);
        });
    }

    bool object(QVariantMap &out, Context context)
    {
        return members([&](std::string_view key) {
            QVariant v;
            // Only a list is read as events. A null or a number under this key goes through
            // value() like any other member.
            if (context == Context::Summary && key == "behaviorEvents" && *m_p == '[') {
                results::EventLog log;
                if (!events(log.events))
                    return false;
                v = QVariant::fromValue(log);
            } else {
                // "summary" has its special meaning only directly under the root; inside another
                // object it is an ordinary key.
                const Context inner = context == Context::Root && key == "summary" ? Context::Summary : Context::Other;
                if (!value(v, inner))
                    return false;
            }
            // A repeated key: the last one counts.
            out.insert(utf8Text(key.data(), qsizetype(key.size())), v);
            return true;
        });
    }

    bool array(QVariantList &out)
    {
        return sequence(']', [&] {
            QVariant v;
            if (!value(v, Context::Other))
                return false;
            out.append(std::move(v));
            return true;
        });
    }

    // The event list, each event read by the rules the results read a map with.
    bool events(QList<results::EventFields> &out)
    {
        return sequence(']', [&] {
            results::EventFields f;
            if (m_p != m_end && *m_p == '{') {
                if (!event(f))
                    return false;
                // Called once the whole object has been read, because its members may come in any
                // order.
                f.classify();
            } else {
                // It is still appended, so the log has as many events as the file's list has items
                // and their positions agree.
                QVariant ignored; // not a map: an event with no fields
                if (!value(ignored, Context::Other))
                    return false;
            }
            out.append(std::move(f));
            return true;
        });
    }

    // One event object, its fields read as the results read an event map (a
    // repeated key: the last one counts), without building the map.
    bool event(results::EventFields &f)
    {
        // Picks the target field by key and stores the value in it. A key without a field has its
        // value parsed, so that bad JSON is still refused, and then dropped.
        return members([&](std::string_view key) {
            // At most one of these two is set; with neither, the key belongs to no field.
            QString *text = nullptr;
            bool index = false;
            // The length picks the one name to compare with.
            switch (key.size()) {
            case 4:
                text = key == "mode" ? &f.modeText : nullptr;
                break;
            case 6:
                text = key == "action" ? &f.actionText : nullptr;
                break;
            case 7:
                text = key == "subject" ? &f.subjectText : nullptr;
                break;
            case 9:
                text = key == "timestamp" ? &f.timestamp : nullptr;
                break;
            case 10:
                text = key == "behaviorId" ? &f.behaviorId : nullptr;
                break;
            // The only length that two names share: behaviorLabel and intervalIndex both have 13
            // letters.
            case 13:
                if (key == "behaviorLabel")
                    text = &f.behaviorLabel;
                else
                    index = key == "intervalIndex";
                break;
            default:
                break;
            }
            if (text && *m_p == '"') // the usual case: a text field holding text
                return string(*text);
            // When this returns false the cursor has not moved, so value() below starts again from
            // the same byte.
            if (index && smallWholeNumber(f.intervalIndex))
                return true;
            QVariant v;
            if (!value(v, Context::Other))
                return false;
            // A text field holding something else, such as a number or null, goes through the same
            // conversion as a value from a map. An index that is not a whole number becomes -1.
            if (text)
                *text = results::fieldText(v);
            else if (index)
                f.intervalIndex = results::fieldWholeNumber(v).value_or(-1);
            return true;
        });
    }

    // The usual interval index: a few digits and nothing after them that would
    // make them another number. Anything else is left to the full reader.
    bool smallWholeNumber(qint64 &out)
    {
        // Works on a copy of the cursor and stores it back only on success.
        const char *p = m_p;
        int n = 0;
        // Nine digits at most: 999999999 still fits an int, so the sum cannot overflow.
        while (p != m_end && p - m_p < 9 && *p >= '0' && *p <= '9')
            n = n * 10 + (*p++ - '0');
        const qsizetype length = p - m_p;
        // No digits, the end of the bytes, or a leading zero as in 07 are left to number(), which
        // reads only the 0 and so lets the 7 be refused.
        if (length == 0 || p == m_end || (*m_p == '0' && length > 1))
            return false;
        // A tenth digit, or the rest of a number such as 12.5 or 1e3.
        if ((*p >= '0' && *p <= '9') || *p == '.' || *p == 'e' || *p == 'E')
            return false;
        out = n;
        m_p = p;
        return true;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // One UTF-8 sequence starting at m_p (its first byte is 0x80 or above):
    // well formed, shortest form, no surrogates, at most U+10FFFF.
    bool utf8Sequence()
    {
        // The first byte gives the length and the top bits of the character; each further byte
        // adds six bits.
        const auto b0 = static_cast<unsigned char>(*m_p);
        int extra;
        char32_t cp;
        // 0xC0 and 0xC1 could only start an overlong form of ASCII, and bytes above 0xF4 lie past
        // U+10FFFF, so they are not lead bytes here.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            return false;
        }
        // The sequence needs `extra` + 1 bytes: E2 82 at the end of the document has 2 left where
        // 3 are needed.
        if (m_end - m_p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            const auto b = static_cast<unsigned char>(m_p[i]);
            if ((b & 0xC0) != 0x80)
                return false;
            // For E2 82 AC the value goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        // E0 80 AF gives 0x2F, which has a shorter form, and ED A0 80 gives the surrogate 0xD800.
        // Two-byte forms need no test, since 0xC2 already starts at 0x80.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        m_p += extra + 1;
        return true;
    }

    // Expects the cursor at the opening quote and leaves it after the closing one. Text without
    // escapes is taken from the bytes in one piece; the first backslash switches to the slower
    // loop.
    bool string(QString &out)
    {
        ++m_p; // '"'
        const char *start = m_p;
        // Pure ASCII can be widened byte by byte through Latin-1, which gives the same text as
        // decoding UTF-8.
        bool ascii = true;
        while (m_p != m_end && *m_p != '"' && *m_p != '\\') {
            const auto c = static_cast<unsigned char>(*m_p);
            // JSON does not allow raw control characters in a text; they must be written as
            // escapes.
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                ascii = false;
                if (!utf8Sequence())
                    return false;
                continue;
            }
            ++m_p;
        }
        if (m_p == m_end)
            return false;
        if (*m_p == '"') { // no escapes: the common case
            const std::string_view raw(start, size_t(m_p - start));
            ++m_p;
            // Only short texts go through the table. Longer ones are less likely to repeat and
            // would push the short ones out.
            if (raw.size() <= 20) {
                out = shared(raw, ascii);
            } else {
                out = ascii ? QString::fromLatin1(raw.data(), qsizetype(raw.size()))
                            : utf8Text(raw.data(), qsizetype(raw.size()));
            }
            return true;
        }
        // With escapes: decode piece by piece.
        out = utf8Text(start, m_p - start);
        // The first round starts at the backslash that ended the loop above; what came before it
        // is already in `out`.
        while (m_p != m_end && *m_p != '"') {
            const auto c = static_cast<unsigned char>(*m_p);
            if (c < 0x20)
                return false;
            if (c != '\\') {
                // A run without escapes is checked byte by byte but decoded in one call.
                const char *run = m_p;
                while (m_p != m_end && *m_p != '"' && *m_p != '\\') {
                    const auto d = static_cast<unsigned char>(*m_p);
                    if (d < 0x20)
                        return false;
                    if (d >= 0x80) {
                        if (!utf8Sequence())
                            return false;
                    } else {
                        ++m_p;
                    }
                }
                out += utf8Text(run, m_p - run);
                continue;
            }
            // Steps over the backslash; a document that ends right there is incomplete.
            if (++m_p == m_end)
                return false;
            switch (*m_p++) {
            case '"':
                out += u'"';
                break;
            case '\\':
                out += u'\\';
                break;
            case '/':
                out += u'/';
                break;
            case 'b':
                out += u'\b';
                break;
            case 'f':
                out += u'\f';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u': {
                if (m_end - m_p < 4)
                    return false;
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int d = hexDigit(m_p[i]);
                    if (d < 0)
                        return false;
                    code = code * 16 + d;
                }
                m_p += 4;
                out += QChar(char16_t(code)); // a pair of escapes makes one surrogate pair
                break;
            }
            // JSON has no other escapes, so \x or \' makes the document invalid.
            default:
                return false;
            }
        }
        if (m_p == m_end)
            return false;
        ++m_p; // '"'
        return true;
    }

    // Walks over the number by JSON's own grammar first and converts afterwards, so forms that the
    // conversion might take but JSON does not are refused.
    bool number(QVariant &out)
    {
        const char *start = m_p;
        // Cleared by a fraction or an exponent: 3 is read as an int, but 3.0 and 3e0 as doubles.
        bool whole = true;
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        // Returns how many digits it passed, so that the callers can refuse an empty run.
        auto digits = [&] {
            const char *d = m_p;
            while (m_p != m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
            return m_p - d;
        };
        if (m_p == m_end)
            return false;
        // A leading zero stands alone. In 01 the number ends after the 0, and the caller then
        // refuses the 1.
        if (*m_p == '0')
            ++m_p;
        else if (digits() == 0)
            return false;
        if (m_p != m_end && *m_p == '.') {
            whole = false;
            // A point needs a digit after it: 1. is refused, and so is .5, which has none before
            // it.
            ++m_p;
            if (digits() == 0)
                return false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            whole = false;
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (digits() == 0)
                return false;
        }
        if (whole) {
            qint64 n = 0;
            const auto r = std::from_chars(start, m_p, n);
            // A whole number too long for qint64, such as 9223372036854775808, fails here and goes
            // on as a double.
            if (r.ec == std::errc() && r.ptr == m_p) {
                // 2147483647 becomes an int and 2147483648 a qint64.
                if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                    out = int(n);
                else
                    out = n;
                return true;
            }
        }
        double d = 0;
        const auto r = std::from_chars(start, m_p, d);
        // The conversion must use up exactly what the grammar accepted. Unlike strtod, from_chars
        // does not depend on the locale.
        if (r.ptr != m_p)
            return false;
        // from_chars leaves `d` unchanged in this case, so the value has to be chosen here: 1e999
        // gives an infinity and 1e-999 a zero, each with the sign of the number.
        if (r.ec == std::errc::result_out_of_range) {
            // Too large: an infinity, which the results count as missing; a negative exponent: zero.
            const std::string_view text(start, size_t(m_p - start));
            // The character after the e can be read, because the grammar above has required at
            // least one digit there.
            const size_t e = text.find_first_of("eE");
            const bool tiny = e != std::string_view::npos && text[e + 1] == '-';
            const bool negative = *start == '-';
            d = tiny ? (negative ? -0.0 : 0.0)
                     : (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
        } else if (r.ec != std::errc()) {
            return false;
        }
        out = d;
        return true;
    }
};

ReadResult notObservation(const QString &fileName)
{
    return {std::nullopt, QStringLiteral("%1 is not a Corvanta observation.").arg(fileName),
            QStringLiteral("not a Corvanta observation")};
}

ReadResult damaged(const QString &fileName)
{
    return {std::nullopt, QStringLiteral("%1 is damaged or incomplete and cannot be opened.").arg(fileName),
            QStringLiteral("damaged or incomplete")};
}

// Whether the bytes open as an observation file does: `{"format": "corvanta-observation"`.
bool beginsLikeObservation(std::string_view bytes)
{
    size_t i = 0;
    auto space = [&] {
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\n' || bytes[i] == '\r' || bytes[i] == '\t'))
            ++i;
    };
    // Skips white space, then needs the word exactly. `i` moves only past what has matched, so it
    // never passes the end.
    auto expect = [&](std::string_view word) {
        space();
        if (bytes.substr(i, word.size()) != word)
            return false;
        i += word.size();
        return true;
    };
    // The words are tried in order and the first mismatch stops the rest. This only chooses the
    // message for bytes that have already failed to parse.
    return expect("{") && expect("\"format\"") && expect(":") && expect("\"corvanta-observation\"");
}

ReadResult cannotOpen(const QString &fileName, const QString &reason)
{
    return {std::nullopt, QStringLiteral("The observation could not be opened: %1: %2.").arg(fileName, reason), reason};
}

// 67633152 bytes are shown as 64.5.
QString mebibytes(qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); }

ReadResult tooLarge(const QString &fileName, qint64 bytes)
{
    return cannotOpen(fileName, QStringLiteral("the file is too large (%1 MiB; at most %2 MiB can be opened)")
                                    .arg(mebibytes(bytes))
                                    .arg(kMaxFileBytes / (1024 * 1024)));
}

} // namespace

namespace {
// The format comes first in the text because beginsLikeObservation() expects it there. `version`
// stands before the summary, but the reader accepts the members in any order.
void writeDocument(JsonWriter &w, const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    w.out += "{\n  \"format\": ";
    w.string(kFormatName);
    w.out += ",\n  \"version\": " + QByteArray::number(kFormatVersion) + ",\n  \"savedAt\": ";
    w.string(savedAt);
    w.out += ",\n  \"application\": ";
    w.string(application);
    w.out += ",\n  \"summary\": ";
    // Depth 1 puts the summary's own keys four spaces in, under the two of the outer members.
    w.map(summary, summary::kKeys, 1);
    w.out += "\n}\n";
}
} // namespace

QByteArray toJson(const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    JsonWriter w;
    // Counts the events in either of the two forms they can be held in, only to size the buffer.
    const QVariant events = summary.value(QStringLiteral("behaviorEvents"));
    const qsizetype count = events.typeId() == qMetaTypeId<results::EventLog>()
                                ? events.value<results::EventLog>().events.size()
                                : (events.typeId() == QMetaType::QVariantList ? events.toList().size() : 0);
    // A guess of 200 bytes an event: 500 events reserve 104096 bytes. A wrong guess costs time,
    // not correctness.
    w.out.reserve(4096 + count * 200);
    writeDocument(w, summary, savedAt, application);
    return w.out;
}

bool writeJson(QIODevice &device, const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    JsonWriter w;
    w.device = &device;
    // An item is finished before its piece is handed over, so the buffer needs some room past
    // kPiece to avoid growing.
    w.out.reserve(JsonWriter::kPiece + 4096);
    writeDocument(w, summary, savedAt, application);
    // Sends what is left after the last full piece; a small document is written by this call
    // alone.
    w.spill(true);
    return !w.failed;
}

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

// The result has its own copies of all texts, so the bytes may go once this returns.
std::optional<QVariant> parseJsonValue(const char *begin, const char *end) { return JsonReader(begin, end).document(); }

namespace {
QString initialsOf(const QVariantMap &summary)
{
    // Initials that are not a text count as missing, and so do those made of spaces only.
    const QVariant who = summary.value(QStringLiteral("studentInitials"));
    return who.typeId() == QMetaType::QString ? who.toString().trimmed() : QString();
}

// What Windows refuses in a file name, and control characters, become dashes.
QString fileNameOf(QString name)
{
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    // Each refused character is replaced by one dash, so "A:B?" becomes "A-B-".
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = u'-';
    return name + u'.' + kExtension;
}
} // namespace

QString suggestedFileName(const QVariantMap &summary)
{
    const QString initials = initialsOf(summary);
    const QVariant when = summary.value(QStringLiteral("startedAt"));
    std::optional<Micros> start;
    // A start that is not a text, or one that cannot be parsed, leaves `start` empty and leads to
    // the general name.
    if (when.typeId() == QMetaType::QString)
        start = parseTimestamp(when.toString());
    if (initials.isEmpty() || !start)
        return QStringLiteral("observation.") + kExtension;
    // Hours and minutes stand together, as a colon between them would be replaced by a dash.
    return fileNameOf(initials + u' ' + toLocalDateTime(*start).toString(QStringLiteral("yyyy-MM-dd HHmm")));
}

QString suggestedPlanFileName(const QVariantMap &summary)
{
    const QString initials = initialsOf(summary);
    return fileNameOf(initials.isEmpty() ? QStringLiteral("plan") : initials + QStringLiteral(" plan"));
}

ReadResult fromJson(const QByteArray &bytes, const QString &fileName)
{
    // A byte-order mark may open the file (an editor's save); nowhere else is it skipped.
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // Both pointers stay valid to the end, as the array is constant here and outlives the reader.
    const char *begin = bytes.constData() + skip;
    const char *end = bytes.constData() + bytes.size();
    const std::optional<QVariant> doc = JsonReader(begin, end).document();
    // A file cut off after its header is reported as damaged, while a picture or another program's
    // JSON error is reported as not an observation.
    if (!doc)
        return beginsLikeObservation(std::string_view(begin, size_t(end - begin))) ? damaged(fileName)
                                                                                   : notObservation(fileName);
    if (doc->typeId() != QMetaType::QVariantMap)
        return notObservation(fileName);
    const QVariantMap root = doc->toMap();
    const QVariant format = root.value(QStringLiteral("format"));
    // Both the type and the text must match; a missing member gives an invalid variant and fails
    // the first test.
    if (format.typeId() != QMetaType::QString || format.toString() != kFormatName)
        return notObservation(fileName);
    // A version is a whole number from 1 up; a newer file is refused before its summary is looked at.
    const QVariant version = root.value(QStringLiteral("version"));
    const int type = version.typeId();
    // These are the three types number() can produce. Without the test, true or "1" would convert
    // to 1 and pass.
    if (type != QMetaType::Int && type != QMetaType::LongLong && type != QMetaType::Double)
        return notObservation(fileName);
    const double v = version.toDouble();
    // 1.0 passes as version 1, while 0 and 1.5 do not.
    if (std::isnan(v) || v < 1 || v != std::floor(v))
        return notObservation(fileName);
    // A number too large for a double has been read as an infinity, passes the checks above and is
    // reported as a newer version.
    if (v > kFormatVersion)
        return {std::nullopt, QStringLiteral("%1 was saved by a newer version of Corvanta.").arg(fileName),
                QStringLiteral("saved by a newer version of Corvanta")};
    const QVariant summary = root.value(QStringLiteral("summary"));
    if (summary.typeId() != QMetaType::QVariantMap)
        return notObservation(fileName);
    return {summary.toMap(), {}, {}};
}

ReadResult readFile(const QString &path)
{
    const QFileInfo info(path);
    // A path ending in a slash has no last part to show, so the whole path is used.
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    // True for a broken link as well, since exists() looks at what the link leads to.
    if (!info.exists()) {
        // A link that leads back to itself is there but cannot be followed.
        QSet<QString> seen;
        // Follows the chain one link at a time. It ends at a target that is not a link, or at a
        // link seen before, which means a circle.
        for (QFileInfo link = info; link.isSymLink() && !link.exists(); link = QFileInfo(link.symLinkTarget())) {
            if (seen.contains(link.absoluteFilePath()))
                return cannotOpen(name, QStringLiteral("it cannot be read"));
            seen.insert(link.absoluteFilePath());
        }
        return cannotOpen(name, QStringLiteral("the file does not exist"));
    }
    if (info.isDir())
        return cannotOpen(name, QStringLiteral("it is a folder"));
    // A device or a pipe could block or never end.
    if (!info.isFile())
        return cannotOpen(name, QStringLiteral("it is not a regular file"));
    // Refused by its size alone, before any memory is set aside for it.
    if (info.size() > kMaxFileBytes)
        return tooLarge(name, info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return cannotOpen(name,
                          file.errorString().isEmpty() ? QStringLiteral("it cannot be read") : file.errorString());
    // A buffer of the measured size (one more byte shows that it has grown
    // since): reading against the limit would map the whole limit afresh each time.
    QByteArray bytes(qsizetype(info.size()) + 1, Qt::Uninitialized);
    // For a file of 1000 bytes 1001 are asked for: 1000 mean that it is unchanged, 1001 that it
    // has grown.
    const qint64 got = file.read(bytes.data(), bytes.size());
    if (got < 0)
        return cannotOpen(name, file.errorString());
    bytes.truncate(qsizetype(got));
    // Both reads together take at most one byte more than the limit, just enough for the next
    // check to notice.
    if (got > info.size()) // it grew: read no more than the limit allows
        bytes += file.read(kMaxFileBytes + 1 - got);
    if (bytes.size() > kMaxFileBytes)
        return tooLarge(name, qMax(info.size(), qint64(bytes.size())));
    // The read that returns an array cannot report a failure itself, so the file's error state is
    // checked after both.
    if (file.error() != QFileDevice::NoError)
        return cannotOpen(name, file.errorString());
    return fromJson(bytes, name);
}

} // namespace fennick::observation
