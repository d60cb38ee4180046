#pragma once

#include "data/db/db_error.h"
#include "platform/platform.h"

#include <QFuture>
#include <QString>
#include <optional>

namespace fennick {

// A message bar at the bottom of the window.
inline void say(const QString &text) { MessageBus::instance()->post(text); }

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
