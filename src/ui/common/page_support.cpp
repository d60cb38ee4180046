/*
 * Runs the file dialogs and clipboard copies that pages share, and reports their outcome in the
 * message bar. Each helper returns at once and carries on in a continuation when its future
 * finishes, so callers learn the result through callbacks. Those callbacks are called without a
 * null check, except `onSaved`, which may be empty.
 */
#include "page_support.h"

#include "domain/observation/observation_file.h"

#include <QCoreApplication>

namespace fennick {

void saveThroughDialog(AppServices &services, const FileTypeGroup &group, const QString &suggestedName,
                       const QByteArray &bytes, std::function<void(const QString &)> onSaved,
                       std::function<void()> finished)
{
    // Wrapping the bytes in a writer lets both overloads share one path for the dialog, the write
    // and the messages.
    saveThroughDialog(services, group, suggestedName, writerOf(bytes), std::move(onSaved), std::move(finished));
}

void saveThroughDialog(AppServices &services, const FileTypeGroup &group, const QString &suggestedName,
                       FileWriter write, std::function<void(const QString &)> onSaved, std::function<void()> finished)
{
    // The services live as long as the app: the continuations run even if the
    // page is closed while the dialog is open.
    AppServices *context = &services;
    QFuture<std::optional<QString>> chosen = services.saveDialog().getSavePath({group}, suggestedName);
    // Callbacks and writer are captured by value because this function has returned by the time
    // the user answers the dialog.
    chosen.then(context, [write, finished, context, onSaved](QFuture<std::optional<QString>> f) {
        std::optional<QString> path;
        try {
            // result() rethrows an exception stored in the future, so a dialog that fails ends
            // here, while a cancel arrives as an empty optional.
            path = f.result();
        } catch (const std::exception &e) {
            context->say(QCoreApplication::translate("Files", "The file was not saved: %1.")
                             .arg(QString::fromStdString(e.what())));
            finished();
            return;
        }
        if (!path) { // cancelled: nothing written, nothing said
            finished();
            return;
        }
        const QString target = *path;
        // The write reports failure as text, not as an exception: an empty string means success.
        // `finished` waits for this second continuation, so it never runs while the file is still
        // being written.
        writeFileAtomically(target, write).then(context, [target, finished, onSaved, context](const QString &error) {
            if (error.isEmpty()) {
                // Runs before the "Saved" message, so anything `onSaved` says comes first.
                if (onSaved)
                    onSaved(target);
                context->say(QCoreApplication::translate("Files", "Saved: %1").arg(target));
            } else {
                context->say(QCoreApplication::translate("Files", "The file was not saved: %1").arg(error));
            }
            finished();
        });
    });
}

void finishCopy(AppServices &services, QObject *context, QFuture<void> copied, const QString &done,
                const QString &failed, std::function<void()> finished)
{
    const AppServices *said = &services;
    copied.then(context, [done, failed, finished, said](QFuture<void> f) {
        try {
            // The future is already finished, so this does not block; it is called to rethrow a
            // stored exception.
            f.waitForFinished();
            said->say(done);
        } catch (const std::exception &e) {
            said->say(failed.arg(QString::fromStdString(e.what())));
        }
        finished();
    });
}

void askForObservations(AppServices &services, QObject *context, bool multiple,
                        std::function<void(const QStringList &)> chosen, std::function<void()> notChosen)
{
    const QList<FileTypeGroup> groups{
        {QCoreApplication::translate("Files", "Corvanta observation"), {observation::kExtension}},
        {QCoreApplication::translate("Files", "All files"), {QStringLiteral("*")}}};
    const AppServices *said = &services;
    services.openDialog()
        .getOpenPaths(groups, multiple)
        .then(context, [chosen, notChosen, said](QFuture<QStringList> f) {
            QStringList paths;
            try {
                // Fetched inside the try but passed on outside it, so an exception thrown by
                // `chosen` is not reported as a dialog failure.
                paths = f.result();
            } catch (const std::exception &e) {
                said->say(QCoreApplication::translate("Files", "The observation could not be opened: %1.")
                              .arg(QString::fromStdString(e.what())));
                notChosen();
                return;
            }
            // A cancelled dialog arrives as an empty list, so `chosen` gets at least one path.
            if (paths.isEmpty())
                notChosen();
            else
                chosen(paths);
        });
}

} // namespace fennick
