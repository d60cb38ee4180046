/*
 * Turns a dialog shown by whoever listens to a signal into a future. A request keeps its promise
 * in m_pending and emits openRequested; a later finish() or fail() takes that promise out and
 * settles it, and does nothing when no request is waiting. The save and open bridges work alike,
 * each with its own pending promise. They share one remembered folder in the settings, which a
 * finished choice of observations updates and the starting folder is read from.
 */
#include "file_dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace fennick {

QString localPathFromDialog(const QString &urlOrPath)
{
    // Only text that starts with "file:" is decoded as a URL. A plain path is returned untouched,
    // so a "%20" or "#" in a file name stays as it is.
    if (urlOrPath.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(urlOrPath).toLocalFile();
    return urlOrPath;
}

QStringList nameFilters(const QList<FileTypeGroup> &groups)
{
    QStringList filters;
    for (const FileTypeGroup &g : groups) {
        QStringList patterns;
        for (const QString &e : g.extensions)
            patterns << (e == u'*' ? QStringLiteral("*") : QStringLiteral("*.") + e);
        filters << QStringLiteral("%1 (%2)").arg(g.label, patterns.join(u' '));
    }
    return filters;
}

namespace {
const QString kObservationFolderKey = QStringLiteral("dialogs/observationFolder");
const QString kObservationSuffix = QStringLiteral(".corvanta");

// Where the dialogs for observations start: the folder last used, while it
// still exists; the documents folder otherwise.
QString observationFolder()
{
    const QString remembered = QSettings().value(kObservationFolderKey).toString();
    // A relative path would be resolved against the process's working directory, so it is refused
    // even if such a folder exists there.
    if (!remembered.isEmpty() && QDir::isAbsolutePath(remembered) && QFileInfo(remembered).isDir())
        return remembered;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void rememberObservationFolder(const QString &file)
{
    QSettings().setValue(kObservationFolderKey, QFileInfo(file).absolutePath());
}
} // namespace

QFuture<std::optional<QString>> SaveDialogBridge::getSavePath(const QList<FileTypeGroup> &groups,
                                                              const QString &suggestedName)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto future = promise->future();
    // With no listener nobody would call finish() or fail(), and the future would wait forever.
    // This comes before m_pending is touched, so a request already waiting is left alone.
    if (!isSignalConnected(QMetaMethod::fromSignal(&SaveDialogBridge::openRequested))) {
        promise->setException(std::make_exception_ptr(std::runtime_error("the save dialog could not be shown")));
        promise->finish();
        return future;
    }
    if (m_pending) { // one dialog at a time: the earlier request counts as cancelled
        m_pending->addResult(std::nullopt);
        m_pending->finish();
    }
    // Stored before the signal goes out, because a directly connected listener may call finish()
    // during the emit and must find this promise.
    m_pending = promise;
    const QStringList filters = nameFilters(groups);
    const QString suffix =
        groups.isEmpty() || groups.first().extensions.isEmpty() ? QString() : groups.first().extensions.first();
    emit openRequested(filters, suggestedName, suffix);
    return future;
}

void SaveDialogBridge::finish(const QString &fileUrl)
{
    if (!m_pending)
        return;
    // m_pending is emptied before the promise is settled, so a second answer finds nothing, and
    // code that reacts to the result can request a new dialog.
    auto p = std::exchange(m_pending, nullptr);
    if (fileUrl.isEmpty()) {
        p->addResult(std::nullopt);
    } else {
        const QString path = localPathFromDialog(fileUrl);
        // Saving another kind of file, such as an export, leaves the remembered folder unchanged.
        if (path.endsWith(kObservationSuffix))
            rememberObservationFolder(path);
        p->addResult(path);
    }
    p->finish();
}

void SaveDialogBridge::fail()
{
    if (!m_pending)
        return;
    auto p = std::exchange(m_pending, nullptr);
    p->setException(std::make_exception_ptr(std::runtime_error("the save dialog could not be shown")));
    p->finish();
}

QString SaveDialogBridge::suggestedFileUrl(const QString &suggestedName)
{
    const QString dir = suggestedName.endsWith(kObservationSuffix)
                            ? observationFolder()
                            : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QDir(dir).filePath(suggestedName)).toString();
}

QFuture<QStringList> OpenDialogBridge::getOpenPaths(const QList<FileTypeGroup> &groups, bool multiple)
{
    auto promise = std::make_shared<QPromise<QStringList>>();
    promise->start();
    auto future = promise->future();
    if (!isSignalConnected(QMetaMethod::fromSignal(&OpenDialogBridge::openRequested))) {
        promise->setException(std::make_exception_ptr(std::runtime_error("the open dialog could not be shown")));
        promise->finish();
        return future;
    }
    if (m_pending) { // one dialog at a time: the earlier request counts as cancelled
        m_pending->addResult(QStringList());
        m_pending->finish();
    }
    m_pending = promise;
    emit openRequested(nameFilters(groups), multiple);
    return future;
}

void OpenDialogBridge::finish(const QList<QUrl> &files)
{
    if (!m_pending)
        return;
    // As in the save bridge, the request is taken out first, so it is answered once.
    auto p = std::exchange(m_pending, nullptr);
    QStringList paths;
    for (const QUrl &u : files)
        if (!u.isEmpty())
            paths << (u.isLocalFile() ? u.toLocalFile() : localPathFromDialog(u.toString()));
    // When several files are chosen, the first one decides the folder; a cancelled dialog gives no
    // paths and keeps the old folder.
    if (!paths.isEmpty()) // the open dialog asks only for observations
        rememberObservationFolder(paths.first());
    p->addResult(paths);
    p->finish();
}

void OpenDialogBridge::fail()
{
    if (!m_pending)
        return;
    auto p = std::exchange(m_pending, nullptr);
    p->setException(std::make_exception_ptr(std::runtime_error("the open dialog could not be shown")));
    p->finish();
}

QString OpenDialogBridge::documentsFolderUrl() { return QUrl::fromLocalFile(observationFolder()).toString(); }

} // namespace fennick
