#include "observation_file.h"

#include "domain/session/session_record.h"
#include "domain/time_util.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>
#include <cmath>
#include <limits>

namespace fennick::observation {

namespace {

// A small JSON writer: QJsonObject sorts its keys, and the summary's keys keep
// their own order in the file.
class JsonWriter {
public:
    QByteArray out;

    void value(const QVariant &v, int depth)
    {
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
            out += QByteArray::number(v.toLongLong());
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
            if (std::isfinite(d))
                out += QByteArray::number(d, 'g', 17);
            else
                out += "null"; // JSON has no infinities
            return;
        }
        case QMetaType::QString:
            string(v.toString());
            return;
        case QMetaType::QStringList: {
            const QStringList list = v.toStringList();
            array(list.size(), depth, [&](qsizetype i) { string(list[i]); });
            return;
        }
        case QMetaType::QVariantList: {
            const QVariantList list = v.toList();
            array(list.size(), depth, [&](qsizetype i) { value(list[i], depth + 1); });
            return;
        }
        case QMetaType::QVariantMap:
            map(v.toMap(), {}, depth);
            return;
        case QMetaType::QVariantHash: {
            const QVariantHash h = v.toHash();
            QVariantMap m;
            for (auto it = h.cbegin(); it != h.cend(); ++it)
                m.insert(it.key(), it.value());
            map(m, {}, depth);
            return;
        }
        default:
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

    template <typename Item>
    void array(qsizetype n, int depth, Item item)
    {
        if (n == 0) {
            out += "[]";
            return;
        }
        out += '[';
        for (qsizetype i = 0; i < n; ++i) {
            out += i ? ",\n" : "\n";
            indent(depth + 1);
            item(i);
        }
        out += '\n';
        indent(depth);
        out += ']';
    }

    void string(const QString &s)
    {
        static const char hex[] = "0123456789abcdef";
        const QByteArray utf8 = s.toUtf8();
        out += '"';
        for (const char c : utf8) {
            const auto u = static_cast<unsigned char>(c);
            switch (u) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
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

// JSON back to the values the summary holds in memory: null as an empty
// variant, whole numbers that fit as int, lists and maps as variant lists and maps.
QVariant toVariant(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool:
        return v.toBool();
    case QJsonValue::Double: {
        const QVariant n = v.toVariant(); // qint64 for whole numbers that fit, else double
        if (n.typeId() == QMetaType::LongLong) {
            const qint64 i = n.toLongLong();
            if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max())
                return int(i);
        }
        return n;
    }
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Array: {
        const QJsonArray a = v.toArray();
        QVariantList list;
        list.reserve(a.size());
        for (const QJsonValue &item : a)
            list.append(toVariant(item));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject o = v.toObject();
        QVariantMap m;
        for (auto it = o.constBegin(); it != o.constEnd(); ++it)
            m.insert(it.key(), toVariant(it.value()));
        return m;
    }
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

QString notObservation(const QString &fileName)
{
    return QStringLiteral("%1 is not a Corvanta observation.").arg(fileName);
}

QString cannotOpen(const QString &fileName, const QString &reason)
{
    return QStringLiteral("The observation could not be opened: %1: %2.").arg(fileName, reason);
}

QString mebibytes(qint64 bytes) { return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1); }

QString tooLarge(const QString &fileName, qint64 bytes)
{
    return cannotOpen(fileName, QStringLiteral("the file is too large (%1 MiB; at most %2 MiB can be opened)")
                                    .arg(mebibytes(bytes))
                                    .arg(kMaxFileBytes / (1024 * 1024)));
}

} // namespace

QByteArray toJson(const QVariantMap &summary, const QString &savedAt, const QString &application)
{
    JsonWriter w;
    w.out.reserve(1024 + summary.value(QStringLiteral("behaviorEvents")).toList().size() * 260);
    w.out += "{\n  \"format\": ";
    w.string(kFormatName);
    w.out += ",\n  \"version\": " + QByteArray::number(kFormatVersion) + ",\n  \"savedAt\": ";
    w.string(savedAt);
    w.out += ",\n  \"application\": ";
    w.string(application);
    w.out += ",\n  \"summary\": ";
    w.map(summary, summary::kKeys, 1);
    w.out += "\n}\n";
    return w.out;
}

QString suggestedFileName(const QVariantMap &summary)
{
    const QVariant who = summary.value(QStringLiteral("studentInitials"));
    const QString initials = who.typeId() == QMetaType::QString ? who.toString().trimmed() : QString();
    const QVariant when = summary.value(QStringLiteral("startedAt"));
    std::optional<Micros> start;
    if (when.typeId() == QMetaType::QString)
        start = parseTimestamp(when.toString());
    if (initials.isEmpty() || !start)
        return QStringLiteral("observation.") + kExtension;
    QString name = initials + u' ' + toLocalDateTime(*start).toString(QStringLiteral("yyyy-MM-dd HHmm"));
    // What Windows refuses in a file name, and control characters.
    static const QString forbidden = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || forbidden.contains(c))
            c = u'-';
    return name + u'.' + kExtension;
}

ReadResult fromJson(const QByteArray &bytes, const QString &fileName)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {std::nullopt, notObservation(fileName)};
    const QJsonObject root = doc.object();
    const QJsonValue format = root.value(QLatin1String("format"));
    if (!format.isString() || format.toString() != kFormatName)
        return {std::nullopt, notObservation(fileName)};
    // A version is a whole number from 1 up; a newer file is refused before its summary is read.
    const QJsonValue version = root.value(QLatin1String("version"));
    const double v = version.toDouble(-1);
    if (!version.isDouble() || v < 1 || v != std::floor(v))
        return {std::nullopt, notObservation(fileName)};
    if (v > kFormatVersion)
        return {std::nullopt, QStringLiteral("%1 was saved by a newer version of Corvanta.").arg(fileName)};
    const QJsonValue summary = root.value(QLatin1String("summary"));
    if (!summary.isObject())
        return {std::nullopt, notObservation(fileName)};
    return {toVariant(summary).toMap(), {}};
}

ReadResult readFile(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName().isEmpty() ? path : info.fileName();
    if (!info.exists())
        return {std::nullopt, cannotOpen(name, QStringLiteral("the file does not exist"))};
    if (info.isDir())
        return {std::nullopt, cannotOpen(name, QStringLiteral("it is a folder"))};
    // A device or a pipe could block or never end.
    if (!info.isFile())
        return {std::nullopt, cannotOpen(name, QStringLiteral("it is not a regular file"))};
    if (info.size() > kMaxFileBytes)
        return {std::nullopt, tooLarge(name, info.size())};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, cannotOpen(name, file.errorString().isEmpty() ? QStringLiteral("it cannot be read")
                                                                            : file.errorString())};
    // It may have grown since it was measured: read no more than the limit allows.
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return {std::nullopt, tooLarge(name, qMax(info.size(), qint64(bytes.size())))};
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, cannotOpen(name, file.errorString())};
    return fromJson(bytes, name);
}

} // namespace fennick::observation
