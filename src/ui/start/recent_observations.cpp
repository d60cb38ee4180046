#include "recent_observations.h"

#include "domain/observation/observation_file.h"
#include "domain/results/summary_input.h"
#include "domain/time_util.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace fennick::recent {

QStringList fromSetting(const QVariant &stored)
{
    QStringList out;
    // The settings file keeps a list of one path as a plain text, and hands it
    // back as one once the program starts again.
    QVariantList items;
    if (stored.typeId() == QMetaType::QStringList || stored.typeId() == QMetaType::QVariantList)
        items = stored.toList();
    else if (stored.typeId() == QMetaType::QString)
        items = {stored};
    for (const QVariant &item : items) {
        if (out.size() >= kMax)
            break;
        if (item.typeId() != QMetaType::QString)
            continue;
        const QString path = item.toString();
        if (path.isEmpty() || path.size() > 4096 || !QDir::isAbsolutePath(path) || out.contains(path))
            continue;
        out << path;
    }
    return out;
}

QStringList withFirst(QStringList list, const QString &path)
{
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kMax)
        list.removeLast();
    return list;
}

Entry describe(const QString &path)
{
    Entry e;
    e.path = path;
    e.fileName = QFileInfo(path).fileName();
    const observation::ReadResult read = observation::readFile(path);
    if (!read.ok()) {
        e.reason = read.reason.isEmpty() ? read.error : read.reason;
        return e;
    }
    e.readable = true;
    const results::ResultsInput in = results::ResultsInput::fromSummary(*read.summary);
    e.initials = results::fieldText(read.summary->value(QStringLiteral("studentInitials"))).trimmed();
    if (e.initials.isEmpty())
        e.initials = results::fieldText(read.summary->value(QStringLiteral("studentName"))).trimmed();
    e.initials = e.initials.left(40);
    if (in.startTime)
        e.date = QLocale::c().toString(toLocalDateTime(*in.startTime).date(), QStringLiteral("MMMM d, yyyy"));
    return e;
}

} // namespace fennick::recent
