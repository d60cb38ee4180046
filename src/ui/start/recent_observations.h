#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// The observations most recently saved or opened, newest first. Only their
// paths are kept, in the application's settings; what the home page shows of
// each is read from the file itself whenever the list is shown.
namespace fennick::recent {

inline constexpr int kMax = 8;
inline const QString kSettingsKey = QStringLiteral("recent/observations");

// The stored value as a list: anything but texts is left out, as are empty,
// relative and repeated paths, and all past kMax. Outside input: the settings
// file may have been edited.
QStringList fromSetting(const QVariant &stored);
// `path` first, without its earlier place, at most kMax.
QStringList withFirst(QStringList list, const QString &path);

// One entry as the home page shows it. Reads the file: call it off the UI thread.
struct Entry {
    QString path;
    QString fileName;
    QString initials; // empty when the file has none
    QString date;     // "December 17, 2026"; empty when it has none
    bool readable = false;
    QString reason; // why not, when it is not readable
};
Entry describe(const QString &path);

} // namespace fennick::recent
