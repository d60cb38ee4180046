#pragma once

#include <QFuture>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

namespace fennick {

struct FileTypeGroup {
    QString label;
    QStringList extensions; // without dots; "*" stands for every file
};

// "Label (*.a *.b)" for each group, as file dialogs take them.
QStringList nameFilters(const QList<FileTypeGroup> &groups);

// The platform's save dialog: the chosen path, or nothing when cancelled.
// A dialog that cannot be shown fails the future.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual QFuture<std::optional<QString>> getSavePath(const QList<FileTypeGroup> &groups,
                                                        const QString &suggestedName) = 0;
};

// The platform's open dialog, starting in the documents folder: the chosen
// paths (one, or several when `multiple`), none when cancelled. A dialog that
// cannot be shown fails the future.
class OpenDialog {
public:
    virtual ~OpenDialog() = default;
    virtual QFuture<QStringList> getOpenPaths(const QList<FileTypeGroup> &groups, bool multiple) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QFuture<void> setText(const QString &text) = 0;
    virtual QFuture<void> setImage(const QImage &image) = 0;
};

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

// "file:///x" or "/x" -> "/x"
QString localPathFromDialog(const QString &urlOrPath);

// Message bars at the bottom of the window, four seconds each. Every page posts
// here; the window shows them.
class MessageBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static MessageBus *instance();
    static MessageBus *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE void post(const QString &text) { emit message(text); }
signals:
    void message(const QString &text);

private:
    MessageBus() = default;
};

// The real save dialog, shown by the window's FileDialog.
class SaveDialogBridge : public QObject, public SaveDialog {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static SaveDialogBridge *instance();
    static SaveDialogBridge *create(QQmlEngine *, QJSEngine *);

    QFuture<std::optional<QString>> getSavePath(const QList<FileTypeGroup> &groups,
                                                const QString &suggestedName) override;
    // Called by the window: the chosen file URL, or empty when cancelled.
    Q_INVOKABLE void finish(const QString &fileUrl);
    // Called by the window when it has no dialog to show.
    Q_INVOKABLE void fail();
    Q_INVOKABLE static QString suggestedFileUrl(const QString &suggestedName);

signals:
    void openRequested(const QStringList &nameFilters, const QString &suggestedName, const QString &defaultSuffix);

private:
    SaveDialogBridge() = default;
    std::shared_ptr<QPromise<std::optional<QString>>> m_pending;
};

// The real open dialog, shown by the window's FileDialog.
class OpenDialogBridge : public QObject, public OpenDialog {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static OpenDialogBridge *instance();
    static OpenDialogBridge *create(QQmlEngine *, QJSEngine *);

    QFuture<QStringList> getOpenPaths(const QList<FileTypeGroup> &groups, bool multiple) override;
    // Called by the window: the chosen files, none when cancelled.
    Q_INVOKABLE void finish(const QList<QUrl> &files);
    Q_INVOKABLE void fail();
    // Where it starts: the folder of the observation last opened or saved, else the documents folder.
    Q_INVOKABLE static QString documentsFolderUrl();

signals:
    void openRequested(const QStringList &nameFilters, bool multiple);

private:
    OpenDialogBridge() = default;
    std::shared_ptr<QPromise<QStringList>> m_pending;
};

// The parts of the platform that pages use: where messages go, the file
// dialogs and the clipboard.
struct PlatformServices {
    MessageBus *messages = nullptr;
    SaveDialog *saveDialog = nullptr;
    OpenDialog *openDialog = nullptr;
    Clipboard *clipboard = nullptr;
};

namespace platform {
// The window's message bus, its save and open dialogs, the system clipboard.
PlatformServices native();
} // namespace platform

} // namespace fennick
