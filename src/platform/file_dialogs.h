#pragma once

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPromise>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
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

// "file:///x" or "/x" -> "/x"
QString localPathFromDialog(const QString &urlOrPath);

// The real save dialog, shown by the window's FileDialog.
class SaveDialogBridge : public QObject, public SaveDialog {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window reads the dialogs of its services.")
public:
    explicit SaveDialogBridge(QObject *parent = nullptr) : QObject(parent) {}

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
    std::shared_ptr<QPromise<std::optional<QString>>> m_pending;
};

// The real open dialog, shown by the window's FileDialog.
class OpenDialogBridge : public QObject, public OpenDialog {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window reads the dialogs of its services.")
public:
    explicit OpenDialogBridge(QObject *parent = nullptr) : QObject(parent) {}

    QFuture<QStringList> getOpenPaths(const QList<FileTypeGroup> &groups, bool multiple) override;
    // Called by the window: the chosen files, none when cancelled.
    Q_INVOKABLE void finish(const QList<QUrl> &files);
    Q_INVOKABLE void fail();
    // Where it starts: the folder of the observation last opened or saved, else the documents folder.
    Q_INVOKABLE static QString documentsFolderUrl();

signals:
    void openRequested(const QStringList &nameFilters, bool multiple);

private:
    std::shared_ptr<QPromise<QStringList>> m_pending;
};

} // namespace fennick
