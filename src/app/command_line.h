#pragma once

#include <QIODevice>
#include <QStringList>

namespace fennick::cli {

// True when the arguments ask for work without a window (help, agreement, over time):
// then the app starts no window, opens no database and prints no start-up lines.
bool wantsCommand(const QStringList &arguments);

// Runs that work: results to `out`, messages to `err`. 0 on success; 2 when
// an input cannot be used (nothing is then written to `out`).
int runCommand(const QStringList &arguments, QIODevice &out, QIODevice &err);

} // namespace fennick::cli
