#include "page_support.h"

#include "domain/observation_file.h"

namespace fennick {

void saveThroughDialog(const FileTypeGroup &group, const QString &suggestedName, const QByteArray &bytes,
                       std::function<void()> onSaved, std::function<void()> finished)
{
    saveThroughDialog(
        group, suggestedName, [bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); },
        std::move(onSaved), std::move(finished));
}

void saveThroughDialog(const FileTypeGroup &group, const QString &suggestedName, FileWriter write,
                       std::function<void()> onSaved, std::function<void()> finished)
{
    // The message bus lives as long as the app: the continuations run even if
    // the page is closed while the dialog is open.
    QObject *context = MessageBus::instance();
    QFuture<std::optional<QString>> chosen = platform::saveDialog()->getSavePath({group}, suggestedName);
    chosen.then(context, [write, finished, context, onSaved](QFuture<std::optional<QString>> f) {
        std::optional<QString> path;
        try {
            path = f.result();
        } catch (const std::exception &e) {
            say(QStringLiteral("The file was not saved: %1.").arg(QString::fromStdString(e.what())));
            finished();
            return;
        }
        if (!path) { // cancelled: nothing written, nothing said
            finished();
            return;
        }
        const QString target = *path;
        writeFileAtomically(target, write).then(context, [target, finished, onSaved](const QString &error) {
            if (error.isEmpty()) {
                if (onSaved)
                    onSaved();
                say(QStringLiteral("Saved: ") + target);
            } else {
                say(QStringLiteral("The file was not saved: %1").arg(error));
            }
            finished();
        });
    });
}

void finishCopy(QObject *context, QFuture<void> copied, const QString &done, const QString &failed,
                std::function<void()> finished)
{
    copied.then(context, [done, failed, finished](QFuture<void> f) {
        try {
            f.waitForFinished();
            say(done);
        } catch (const std::exception &e) {
            say(failed.arg(QString::fromStdString(e.what())));
        }
        finished();
    });
}

void askForObservations(QObject *context, bool multiple, std::function<void(const QStringList &)> chosen,
                        std::function<void()> notChosen)
{
    const QList<FileTypeGroup> groups{{QStringLiteral("Corvanta observation"), {observation::kExtension}},
                                      {QStringLiteral("All files"), {QStringLiteral("*")}}};
    platform::openDialog()->getOpenPaths(groups, multiple).then(context, [chosen, notChosen](QFuture<QStringList> f) {
        QStringList paths;
        try {
            paths = f.result();
        } catch (const std::exception &e) {
            say(QStringLiteral("The observation could not be opened: %1.").arg(QString::fromStdString(e.what())));
            notChosen();
            return;
        }
        if (paths.isEmpty())
            notChosen();
        else
            chosen(paths);
    });
}

} // namespace fennick
