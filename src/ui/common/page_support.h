#pragma once

#include "data/db/db_error.h"
#include "platform/platform.h"
#include "ui/common/app_services.h"

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace fennick {

// Asks the save dialog where to write `bytes`, writes them atomically and says
// what happened. `onSaved` runs after a successful write (with the path), `finished` after
// every outcome (a cancel too). Both run even if the asking page has closed,
// so they must guard their own lifetime.
void saveThroughDialog(AppServices &services, const FileTypeGroup &group, const QString &suggestedName,
                       const QByteArray &bytes, std::function<void(const QString &)> onSaved,
                       std::function<void()> finished);
// The same, with the content written straight to the file by `write` on the
// worker thread: a large file is never held whole in memory.
void saveThroughDialog(AppServices &services, const FileTypeGroup &group, const QString &suggestedName,
                       FileWriter write, std::function<void(const QString &)> onSaved, std::function<void()> finished);

// Says `done` once the clipboard holds the copy, else `failed` with the reason
// for %1; then `finished`, unless `context` has gone.
void finishCopy(AppServices &services, QObject *context, QFuture<void> copied, const QString &done,
                const QString &failed, std::function<void()> finished);

// Asks the open dialog for saved observations (one, or several when
// `multiple`). `chosen` gets the paths; when the user cancels, or the dialog
// cannot be shown (which is said), `notChosen` runs instead.
void askForObservations(AppServices &services, QObject *context, bool multiple,
                        std::function<void(const QStringList &)> chosen, std::function<void()> notChosen);

// Why a finished future failed, or nothing when it succeeded.
template <typename T>
std::optional<QString> failureOf(QFuture<T> &f)
{
    try {
        f.waitForFinished();
        return std::nullopt;
    } catch (...) {
        return errorText(std::current_exception());
    }
}

} // namespace fennick
