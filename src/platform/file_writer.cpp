#include "file_writer.h"

#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

FileWriter writerOf(const QByteArray &bytes)
{
    return [bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); };
}

QString writeFileAtomicallyNow(const QString &path, const FileWriter &write)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    if (!write(f)) {
        const QString why = f.errorString();
        f.cancelWriting();
        return why;
    }
    if (!f.commit())
        return f.errorString();
    return {};
}

QFuture<QString> writeFileAtomically(const QString &path, FileWriter write)
{
    return QtConcurrent::run([path, write] { return writeFileAtomicallyNow(path, write); });
}

} // namespace fennick
