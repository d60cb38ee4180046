#pragma once

#include <QByteArray>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace fennick::observation {

// Reads the JSON of observation files and journal lines into the variants the
// summary holds in memory: null as an empty variant, whole numbers that fit
// as int, an event list inside a "summary" member read straight into an
// EventLog. Strict: UTF-8 only, exactly one value, nested no deeper than
// kMaxDepth. Keeps its buffers from one document to the next.
class JsonReader {
public:
    static constexpr int kMaxDepth = 200;
    // How many bytes the parser reads past the end of a document.
    static constexpr qsizetype kPadding = 64;

    JsonReader();
    ~JsonReader();
    JsonReader(const JsonReader &) = delete;
    JsonReader &operator=(const JsonReader &) = delete;

    // The one value of the bytes from `begin` to `end`; nothing when they are not JSON.
    std::optional<QVariant> read(const char *begin, const char *end);
    // The same for `bytes` from `from` on, read where they are: the padding
    // the parser reads past the end is added to the array itself.
    std::optional<QVariant> read(QByteArray &bytes, qsizetype from = 0);

private:
    std::optional<QVariant> document(const char *json, size_t size, size_t capacity);

    struct Buffers;
    std::unique_ptr<Buffers> m_buffers;
    // A few sets of buffers outlive their readers for the next documents.
    static std::unique_ptr<Buffers> takeSpare();
    static void keepSpare(std::unique_ptr<Buffers> buffers);
    static std::vector<std::unique_ptr<Buffers>> &spares();
};

} // namespace fennick::observation
