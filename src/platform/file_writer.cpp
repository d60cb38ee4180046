#include "file_writer.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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
    if (!f.commit()) {
#ifdef Q_OS_WIN
        // Windows keeps a file another program has open from being replaced
        // (Excel does, for a workbook it shows): say so, in words the user can act on.
        QFile existing(path);
        if (existing.exists() && !existing.open(QIODevice::Append))
            return QCoreApplication::translate("Files", "%1 is open in another program. Close it and try again.")
                .arg(QFileInfo(path).fileName());
#endif
        return f.errorString();
    }
    return {};
}

QFuture<QString> writeFileAtomically(const QString &path, FileWriter write)
{
    return QtConcurrent::run([path, write] { return writeFileAtomicallyNow(path, write); });
}

} // namespace fennick
