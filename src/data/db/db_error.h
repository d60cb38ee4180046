#pragma once

#include <QString>
#include <stdexcept>

namespace fennick {

// Every database failure travels as this exception, through the futures too.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

QString errorText(const std::exception_ptr &e);

} // namespace fennick
