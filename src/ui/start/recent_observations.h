#pragma once

#include "ui/common/app_settings.h"

#include <QString>

// The observations most recently saved or opened, as the home page shows them
// (the list itself is kept by AppSettings).
namespace fennick::recent {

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
