/*
 * Reads and writes settings through short-lived QSettings objects and keeps the list of recent
 * observations on top of them. Remembering a path reads the stored list through fromSetting(),
 * reorders it with withFirst() and writes it back, so bad entries in the store also disappear at
 * that point.
 */
#include "app_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace fennick {

QVariant AppSettings::value(const QString &key) const
{
    if (!m_file.isEmpty())
        return QSettings(m_file, QSettings::IniFormat).value(key);
    return QSettings().value(key);
}

void AppSettings::setValue(const QString &key, const QVariant &value) const
{
    if (!m_file.isEmpty())
        QSettings(m_file, QSettings::IniFormat).setValue(key, value);
    else
        QSettings().setValue(key, value);
}

QStringList AppSettings::recentObservations() const { return recent::fromSetting(value(recent::kSettingsKey)); }

void AppSettings::rememberObservation(const QString &path) const
{
    // Made absolute because fromSetting() drops relative paths on the next read.
    setRecentObservations(recent::withFirst(recentObservations(), QFileInfo(path).absoluteFilePath()));
}

void AppSettings::setRecentObservations(const QStringList &paths) const { setValue(recent::kSettingsKey, paths); }

namespace recent {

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
        // Counts accepted paths, not stored ones: of ten entries with two empty and eight good,
        // all eight are kept.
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
    // Removing before prepending moves a known path instead of doubling it: A, B, C with B becomes
    // B, A, C. A new path on a full list of 8 makes 9, and the last is dropped.
    list.removeAll(path);
    list.prepend(path);
    while (list.size() > kMax)
        list.removeLast();
    return list;
}

} // namespace recent

} // namespace fennick
