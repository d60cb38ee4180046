#pragma once

#include <QFuture>
#include <QImage>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <optional>

namespace fennick {

struct FileTypeGroup {
    QString label;
    QStringList extensions; // without dots
};

// The platform's save dialog: the chosen path, or nothing when cancelled.
// A dialog that cannot be shown fails the future.
class SaveDialog {
public:
    virtual ~SaveDialog() = default;
    virtual QFuture<std::optional<QString>> getSavePath(const QList<FileTypeGroup> &groups,
                                                        const QString &suggestedName) = 0;
};

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QFuture<void> setText(const QString &text) = 0;
    virtual QFuture<void> setImage(const QImage &image) = 0;
};

// Creates or replaces the file with the bytes, atomically: a failed write
// leaves no partial file and keeps the old one. Runs off the UI thread; the
// result is the empty text on success, else why it failed.
QFuture<QString> writeFileAtomically(const QString &path, const QByteArray &bytes);

// "file:///x" or "/x" -> "/x"
QString localPathFromDialog(const QString &urlOrPath);

namespace platform {
SaveDialog *saveDialog();
void setSaveDialog(SaveDialog *dialog); // not owned; nullptr restores the real one
Clipboard *clipboard();
void setClipboard(Clipboard *clipboard);
} // namespace platform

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

} // namespace fennick
