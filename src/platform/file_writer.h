#pragma once

#include <QByteArray>
#include <QFuture>
#include <QIODevice>
#include <QString>
#include <functional>

namespace fennick {

// Creates or replaces the file with what `write` puts into it, atomically: a
// failed write leaves no partial file and keeps the old one. Runs off the UI
// thread; `write` returns false when the device refused a write. The result
// is the empty text on success, else why it failed.
using FileWriter = std::function<bool(QIODevice &)>;
QFuture<QString> writeFileAtomically(const QString &path, FileWriter write);
// The same on the calling thread: for a worker that writes several files.
QString writeFileAtomicallyNow(const QString &path, const FileWriter &write);
// A writer that puts `bytes` into the file.
FileWriter writerOf(const QByteArray &bytes);

} // namespace fennick
