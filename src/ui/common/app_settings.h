#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace fennick {

// The application's settings: what the user chose, never what they recorded.
// In the system's usual place unless a file is given (tests give their own).
// A QSettings object is made for each call, so any thread may call.
class AppSettings {
public:
    void setFile(const QString &path) { m_file = path; }
    QVariant value(const QString &key) const;
    void setValue(const QString &key, const QVariant &value) const;

    // The observations most recently saved or opened: their paths, newest first.
    QStringList recentObservations() const;
    void rememberObservation(const QString &path) const;
    void setRecentObservations(const QStringList &paths) const;

private:
    QString m_file;
};

// The rules of the recent list. Only the paths are kept; what the home page
// shows of each is read from the file itself whenever the list is shown.
namespace recent {

inline constexpr int kMax = 8;
inline const QString kSettingsKey = QStringLiteral("recent/observations");

// The stored value as a list: anything but texts is left out, as are empty,
// relative and repeated paths, and all past kMax. Outside input: the settings
// file may have been edited.
QStringList fromSetting(const QVariant &stored);
// `path` first, without its earlier place, at most kMax.
QStringList withFirst(QStringList list, const QString &path);

} // namespace recent

} // namespace fennick
