#include "platform.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPromise>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <stdexcept>

namespace fennick {

QFuture<QString> writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return QtConcurrent::run([path, bytes]() -> QString {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return f.errorString();
        if (f.write(bytes) != bytes.size()) {
            const QString why = f.errorString();
            f.cancelWriting();
            return why;
        }
        if (!f.commit())
            return f.errorString();
        return {};
    });
}

QString localPathFromDialog(const QString &urlOrPath)
{
    if (urlOrPath.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(urlOrPath).toLocalFile();
    return urlOrPath;
}

namespace {
class SystemClipboard : public Clipboard {
public:
    QFuture<void> setText(const QString &text) override
    {
        return with([&text](QClipboard *cb) { cb->setText(text); });
    }
    QFuture<void> setImage(const QImage &image) override
    {
        return with([&image](QClipboard *cb) { cb->setImage(image); });
    }

private:
    template <typename Fn>
    static QFuture<void> with(Fn fn)
    {
        QPromise<void> p;
        p.start();
        if (auto *cb = QGuiApplication::clipboard())
            fn(cb);
        else
            p.setException(std::make_exception_ptr(std::runtime_error("No clipboard is available")));
        p.finish();
        return p.future();
    }
};

SaveDialog *s_saveDialog = nullptr;
Clipboard *s_clipboard = nullptr;
} // namespace

namespace platform {
SaveDialog *saveDialog() { return s_saveDialog ? s_saveDialog : SaveDialogBridge::instance(); }
void setSaveDialog(SaveDialog *d) { s_saveDialog = d; }
Clipboard *clipboard()
{
    static SystemClipboard system;
    return s_clipboard ? s_clipboard : &system;
}
void setClipboard(Clipboard *c) { s_clipboard = c; }
} // namespace platform

MessageBus *MessageBus::instance()
{
    static MessageBus *bus = new MessageBus;
    return bus;
}

MessageBus *MessageBus::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

SaveDialogBridge *SaveDialogBridge::instance()
{
    static SaveDialogBridge *bridge = new SaveDialogBridge;
    return bridge;
}

SaveDialogBridge *SaveDialogBridge::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QFuture<std::optional<QString>> SaveDialogBridge::getSavePath(const QList<FileTypeGroup> &groups,
                                                              const QString &suggestedName)
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto future = promise->future();
    if (!isSignalConnected(QMetaMethod::fromSignal(&SaveDialogBridge::openRequested))) {
        promise->setException(std::make_exception_ptr(std::runtime_error("the save dialog could not be shown")));
        promise->finish();
        return future;
    }
    if (m_pending) { // one dialog at a time: the earlier request counts as cancelled
        m_pending->addResult(std::nullopt);
        m_pending->finish();
    }
    m_pending = promise;
    QStringList filters;
    for (const FileTypeGroup &g : groups) {
        QStringList patterns;
        for (const QString &e : g.extensions)
            patterns << QStringLiteral("*.") + e;
        filters << QStringLiteral("%1 (%2)").arg(g.label, patterns.join(u' '));
    }
    const QString suffix = groups.isEmpty() || groups.first().extensions.isEmpty() ? QString()
                                                                                    : groups.first().extensions.first();
    emit openRequested(filters, suggestedName, suffix);
    return future;
}

void SaveDialogBridge::finish(const QString &fileUrl)
{
    if (!m_pending)
        return;
    auto p = std::exchange(m_pending, nullptr);
    if (fileUrl.isEmpty())
        p->addResult(std::nullopt);
    else
        p->addResult(localPathFromDialog(fileUrl));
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
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QUrl::fromLocalFile(QDir(dir).filePath(suggestedName)).toString();
}

} // namespace fennick
