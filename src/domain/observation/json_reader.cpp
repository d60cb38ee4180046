#include "json_reader.h"

#include "domain/record/observation_record.h"

#include <QString>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <simdjson.h>
#include <string_view>

namespace fennick::observation {

namespace od = simdjson::ondemand;
using simdjson::SUCCESS;

static_assert(JsonReader::kPadding >= qsizetype(simdjson::SIMDJSON_PADDING));

struct JsonReader::Buffers {
    od::parser parser;
    // The document's bytes with the zeroed padding simdjson reads past the end.
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
};

std::vector<std::unique_ptr<JsonReader::Buffers>> &JsonReader::spares()
{
    static std::vector<std::unique_ptr<Buffers>> kept;
    return kept;
}

namespace {

// QString::fromUtf8 drops a byte-order mark at the start of what it decodes;
// inside a text it is a character like any other, kept as written.
QString utf8Text(const char *p, qsizetype n)
{
    QString marks;
    while (n >= 3 && p[0] == '\xEF' && p[1] == '\xBB' && p[2] == '\xBF') {
        marks += QChar(0xFEFF);
        p += 3;
        n -= 3;
    }
    return marks.isEmpty() ? QString::fromUtf8(p, n) : marks + QString::fromUtf8(p, n);
}

std::string_view trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// simdjson reads numbers only as far as 64 bits go; JSON allows any size, so
// numbers are read here from their text: whole ones that fit as int or
// qint64, the rest as double (out of range: an infinity, which the results
// count as missing, or zero).
bool number(std::string_view text, QVariant &out)
{
    const char *const begin = text.data();
    const char *const end = begin + text.size();
    const char *p = begin;
    bool whole = true;
    auto digits = [&] {
        const char *d = p;
        while (p != end && *p >= '0' && *p <= '9')
            ++p;
        return p - d;
    };
    if (p != end && *p == '-')
        ++p;
    if (p == end)
        return false;
    if (*p == '0')
        ++p;
    else if (digits() == 0)
        return false;
    if (p != end && *p == '.') {
        whole = false;
        ++p;
        if (digits() == 0)
            return false;
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        whole = false;
        ++p;
        if (p != end && (*p == '+' || *p == '-'))
            ++p;
        if (digits() == 0)
            return false;
    }
    if (p != end)
        return false;
    if (whole) {
        qint64 n = 0;
        const auto r = std::from_chars(begin, end, n);
        if (r.ec == std::errc() && r.ptr == end) {
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                out = int(n);
            else
                out = n;
            return true;
        }
    }
    double d = 0;
    const auto r = std::from_chars(begin, end, d);
    if (r.ptr != end)
        return false;
    if (r.ec == std::errc::result_out_of_range) {
        const size_t e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && text[e + 1] == '-';
        const bool negative = *begin == '-';
        d = tiny ? (negative ? -0.0 : 0.0)
                 : (negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity());
    } else if (r.ec != std::errc()) {
        return false;
    }
    out = d;
    return true;
}

// The text between a string token's quotes when it holds no escape.
std::optional<std::string_view> unescaped(std::string_view token)
{
    token = trimmed(token);
    if (token.size() < 2 || token.front() != '"' || token.back() != '"')
        return std::nullopt;
    token = token.substr(1, token.size() - 2);
    if (token.find('\\') != std::string_view::npos)
        return std::nullopt;
    return token;
}

// The usual interval index: a few digits. Anything else is left to number().
bool smallWholeNumber(std::string_view text, qint64 &out)
{
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1))
        return false;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// One document's walk over simdjson's iterator, building the variants.
class Walk {
public:
    enum class Context { Root, Summary, Other };

    // Any value but the root (whose scalars simdjson reads another way).
    bool value(od::value v, QVariant &out, Context context)
    {
        od::json_type type;
        if (v.type().get(type) != SUCCESS)
            return false;
        switch (type) {
        case od::json_type::object: {
            od::object o;
            QVariantMap map;
            if (v.get_object().get(o) != SUCCESS || !object(o, map, context))
                return false;
            out = std::move(map);
            return true;
        }
        case od::json_type::array: {
            od::array a;
            QVariantList list;
            if (v.get_array().get(a) != SUCCESS || !array(a, list))
                return false;
            out = std::move(list);
            return true;
        }
        case od::json_type::string: {
            QString text;
            if (!string(v, text))
                return false;
            out = std::move(text);
            return true;
        }
        case od::json_type::boolean: {
            bool b = false;
            if (v.get_bool().get(b) != SUCCESS)
                return false;
            out = b;
            return true;
        }
        case od::json_type::null: {
            bool isNull = false;
            if (v.is_null().get(isNull) != SUCCESS || !isNull)
                return false;
            out = QVariant();
            return true;
        }
        case od::json_type::number:
            return number(trimmed(v.raw_json_token()), out);
        }
        return false;
    }

    bool object(od::object &o, QVariantMap &out, Context context)
    {
        if (++m_depth > JsonReader::kMaxDepth)
            return false;
        for (auto member : o) {
            od::field field;
            std::string_view key;
            if (std::move(member).get(field) != SUCCESS || !Walk::key(field, key))
                return false;
            od::value v = field.value();
            QVariant item;
            od::json_type type;
            if (context == Context::Summary && key == "behaviorEvents" && v.type().get(type) == SUCCESS &&
                type == od::json_type::array) {
                od::array a;
                results::EventLog log;
                if (v.get_array().get(a) != SUCCESS || !events(a, log.events))
                    return false;
                item = QVariant::fromValue(log);
            } else {
                const Context inner = context == Context::Root && key == "summary" ? Context::Summary : Context::Other;
                if (!value(v, item, inner))
                    return false;
            }
            // A repeated key: the last one counts.
            out.insert(text(key), std::move(item));
        }
        --m_depth;
        return true;
    }

    bool array(od::array &a, QVariantList &out)
    {
        if (++m_depth > JsonReader::kMaxDepth)
            return false;
        for (auto element : a) {
            od::value v;
            QVariant item;
            if (std::move(element).get(v) != SUCCESS || !value(v, item, Context::Other))
                return false;
            out.append(std::move(item));
        }
        --m_depth;
        return true;
    }

    QString text(std::string_view raw)
    {
        return raw.size() <= 20 ? shared(raw) : utf8Text(raw.data(), qsizetype(raw.size()));
    }

    // A string value's text: read where it stands when it holds no escape,
    // which simdjson would copy out first.
    bool string(od::value &v, QString &out)
    {
        if (const std::optional<std::string_view> raw = unescaped(v.raw_json_token())) {
            out = text(*raw);
            return true;
        }
        std::string_view decoded;
        if (v.get_string().get(decoded) != SUCCESS)
            return false;
        out = text(decoded);
        return true;
    }

    // A member's key, the same way.
    static bool key(od::field &field, std::string_view &out)
    {
        const char *start = field.key().raw();
        const char *quote = start;
        while (*quote != '"' && *quote != '\\')
            ++quote;
        if (*quote == '"') {
            out = std::string_view(start, size_t(quote - start));
            return true;
        }
        return field.unescaped_key().get(out) == SUCCESS;
    }

private:
    int m_depth = 0;
    // Short texts repeat (ids, methods, actions, subjects): one shared copy
    // each, found again through a small table of the texts last seen. The
    // views point into the document or the parser's buffer, both kept for the walk.
    struct Shared {
        std::string_view raw;
        QString text;
    };
    static constexpr size_t kSharedSlots = 256;
    std::array<Shared, kSharedSlots> m_shared;

    const QString &shared(std::string_view raw)
    {
        uint32_t h = 2166136261u;
        for (const char c : raw)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        Shared &slot = m_shared[h % kSharedSlots];
        if (slot.raw.data() == nullptr || slot.raw != raw) {
            slot.raw = raw;
            slot.text = utf8Text(raw.data(), qsizetype(raw.size()));
        }
        return slot.text;
    }

    // The event list, each event read by the rules the results read a map with.
    bool events(od::array &a, QList<results::EventFields> &out)
    {
        if (++m_depth > JsonReader::kMaxDepth)
            return false;
        for (auto element : a) {
            od::value v;
            od::json_type type;
            if (std::move(element).get(v) != SUCCESS || v.type().get(type) != SUCCESS)
                return false;
            results::EventFields f;
            if (type == od::json_type::object) {
                od::object o;
                if (v.get_object().get(o) != SUCCESS || !event(o, f))
                    return false;
                f.classify();
            } else {
                QVariant ignored; // not a map: an event with no fields
                if (!value(v, ignored, Context::Other))
                    return false;
            }
            out.append(std::move(f));
        }
        --m_depth;
        return true;
    }

    // One event object, its fields read as the results read an event map (a
    // repeated key: the last one counts), without building the map.
    bool event(od::object &o, results::EventFields &f)
    {
        if (++m_depth > JsonReader::kMaxDepth)
            return false;
        for (auto member : o) {
            od::field field;
            std::string_view key;
            if (std::move(member).get(field) != SUCCESS || !Walk::key(field, key))
                return false;
            od::value v = field.value();
            QString *textField = nullptr;
            bool index = false;
            // The length picks the one name to compare with.
            switch (key.size()) {
            case 4:
                textField = key == "mode" ? &f.modeText : nullptr;
                break;
            case 6:
                textField = key == "action" ? &f.actionText : nullptr;
                break;
            case 7:
                textField = key == "subject" ? &f.subjectText : nullptr;
                break;
            case 9:
                textField = key == "timestamp" ? &f.timestamp : nullptr;
                break;
            case 10:
                textField = key == "behaviorId" ? &f.behaviorId : nullptr;
                break;
            case 13:
                if (key == "behaviorLabel")
                    textField = &f.behaviorLabel;
                else
                    index = key == "intervalIndex";
                break;
            default:
                break;
            }
            od::json_type type;
            if (v.type().get(type) != SUCCESS)
                return false;
            if (textField && type == od::json_type::string) { // the usual case: a text field holding text
                if (!string(v, *textField))
                    return false;
                continue;
            }
            if (index && type == od::json_type::number &&
                smallWholeNumber(trimmed(v.raw_json_token()), f.intervalIndex))
                continue;
            QVariant item;
            if (!value(v, item, Context::Other))
                return false;
            if (textField)
                *textField = results::fieldText(item);
            else if (index)
                f.intervalIndex = results::fieldWholeNumber(item).value_or(-1);
        }
        --m_depth;
        return true;
    }
};

} // namespace

namespace {
std::mutex spareMutex;
// Buffers this large are given back: a big file is rare, its buffers are not.
constexpr size_t kMaxKeptCapacity = size_t(32) * 1024 * 1024;
// Two readers at a time keep theirs (the agreement's pair); more would hold
// memory for a page that is seldom open.
constexpr size_t kKeptSets = 2;
} // namespace

// simdjson's buffers grow to the size of the largest document read, and a
// page touched for the first time costs more than parsing it: the last
// readers' buffers serve the next ones (the over-time page reads fifty files,
// the agreement two at once).
std::unique_ptr<JsonReader::Buffers> JsonReader::takeSpare()
{
    const std::lock_guard lock(spareMutex);
    auto &kept = spares();
    if (kept.empty())
        return nullptr;
    std::unique_ptr<Buffers> buffers = std::move(kept.back());
    kept.pop_back();
    return buffers;
}

void JsonReader::keepSpare(std::unique_ptr<Buffers> buffers)
{
    if (!buffers || buffers->parser.capacity() > kMaxKeptCapacity || buffers->capacity > kMaxKeptCapacity)
        return;
    const std::lock_guard lock(spareMutex);
    if (spares().size() < kKeptSets)
        spares().push_back(std::move(buffers));
}

JsonReader::JsonReader() : m_buffers(takeSpare())
{
    if (!m_buffers)
        m_buffers = std::make_unique<Buffers>();
}

JsonReader::~JsonReader() { keepSpare(std::move(m_buffers)); }

std::optional<QVariant> JsonReader::read(const char *begin, const char *end)
{
    const size_t size = size_t(end - begin);
    Buffers &b = *m_buffers;
    if (b.capacity < size + size_t(kPadding)) {
        b.capacity = size + size_t(kPadding);
        b.bytes = std::make_unique<char[]>(b.capacity);
    }
    std::memcpy(b.bytes.get(), begin, size);
    std::memset(b.bytes.get() + size, 0, size_t(kPadding));
    return document(b.bytes.get(), size, b.capacity);
}

std::optional<QVariant> JsonReader::read(QByteArray &bytes, qsizetype from)
{
    const qsizetype size = bytes.size();
    bytes.reserve(size + kPadding);
    char *data = bytes.data();
    std::memset(data + size, 0, size_t(kPadding));
    return document(data + from, size_t(size - from), size_t(bytes.capacity() - from));
}

std::optional<QVariant> JsonReader::document(const char *json, size_t size, size_t capacity)
{
    od::document doc;
    if (m_buffers->parser.iterate(json, size, capacity).get(doc) != SUCCESS)
        return std::nullopt;
    od::json_type type;
    if (doc.type().get(type) != SUCCESS)
        return std::nullopt;
    Walk walk;
    QVariant root;
    switch (type) {
    case od::json_type::object: {
        od::object o;
        QVariantMap map;
        if (doc.get_object().get(o) != SUCCESS || !walk.object(o, map, Walk::Context::Root))
            return std::nullopt;
        root = std::move(map);
        break;
    }
    case od::json_type::array: {
        od::array a;
        QVariantList list;
        if (doc.get_array().get(a) != SUCCESS || !walk.array(a, list))
            return std::nullopt;
        root = std::move(list);
        break;
    }
    case od::json_type::string: {
        std::string_view raw;
        if (doc.get_string().get(raw) != SUCCESS) // a root alone: rare, never an observation
            return std::nullopt;
        root = walk.text(raw);
        break;
    }
    case od::json_type::boolean: {
        bool v = false;
        if (doc.get_bool().get(v) != SUCCESS)
            return std::nullopt;
        root = v;
        break;
    }
    case od::json_type::null: {
        bool isNull = false;
        if (doc.is_null().get(isNull) != SUCCESS || !isNull)
            return std::nullopt;
        break;
    }
    case od::json_type::number:
        // A number alone: the whole text is the number.
        return number(trimmed(std::string_view(json, size)), root) ? std::optional<QVariant>(root) : std::nullopt;
    }
    // Nothing may follow the value.
    const char *next = nullptr;
    if (doc.current_location().get(next) == SUCCESS)
        return std::nullopt;
    return root;
}

} // namespace fennick::observation
