#pragma once

#include <QIODevice>
#include <QStringList>

namespace fennick::cli {

// True when the arguments ask for work without a window (help, version, agreement,
// over time, recover): then the app starts no window, opens no database and
// prints no start-up lines. Arguments of Qt's own are not looked at.
bool wantsCommand(const QStringList &arguments);

// What the arguments of a start with a window ask for (Qt's own already
// taken out by the application): the file to open, or why they are refused.
struct WindowArguments {
    QString file; // empty: none
    QString error;
};
WindowArguments parseWindowArguments(const QStringList &arguments);

// Runs that work: results to `out`, messages to `err`. 0 on success; 2 when
// an input cannot be used (nothing is then written to `out`).
int runCommand(const QStringList &arguments, QIODevice &out, QIODevice &err);

} // namespace fennick::cli
