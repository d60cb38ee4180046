#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QStringList>
#include <QVariant>

namespace fennick::record {
struct EventFields;
}

namespace fennick::observation {

// A small JSON writer: QJsonObject sorts its keys, and the summary's keys
// keep their own order in the file.
class JsonWriter {
public:
    QByteArray out;
    // When set, what is written so far goes to the device in pieces of about
    // kPiece bytes, so that the whole file is never in memory at once.
    QIODevice *device = nullptr;
    bool failed = false;
    static constexpr qsizetype kPiece = 1024 * 1024; // fewer, larger writes cost the system less

    // Hands what is written to the device: all of it, or once a piece is full.
    void spill(bool all);
    void value(const QVariant &v, int depth);
    // The keys of `first` that the map holds, in that order, then the rest in the map's order.
    void map(const QVariantMap &m, const QStringList &first, int depth);
    // A map on one line, event keys first in their order.
    void line(const QVariantMap &m);
    // A value inside a one-line map: maps and lists stay on the line.
    void inlineValue(const QVariant &v);
    void string(const QString &s);
    void whole(qint64 n);

private:
    static qsizetype eventKeyIndex(const QString &key);
    void event(const record::EventFields &e);
    template <typename Item>
    void array(qsizetype n, int depth, Item item);
    void indent(int depth);
};

// A map as one line of JSON ended by a newline: the event keys first in their
// order, nested maps and lists kept on the line, line breaks in texts escaped.
QByteArray jsonLine(const QVariantMap &map);
// Any value as it stands inside such a line.
QByteArray jsonInline(const QVariant &value);

} // namespace fennick::observation
