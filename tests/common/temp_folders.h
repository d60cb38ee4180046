#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace fennick::test {

// A folder under `dir` that cannot be made, even by root: a file stands where
// its parent would be.
inline QString folderThatCannotBeMade(const QTemporaryDir &dir)
{
    QFile blocker(dir.filePath(QStringLiteral("file")));
    if (blocker.open(QIODevice::WriteOnly))
        blocker.close();
    return dir.filePath(QStringLiteral("file/recovery"));
}

} // namespace fennick::test
