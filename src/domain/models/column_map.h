#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <stdexcept>

namespace fennick {

// Column/value pairs in the order the record gives them.
using ColumnMap = QList<QPair<QString, QVariant>>;

// A stored value of the wrong kind for a record field.
class TypeError : public std::runtime_error {
public:
    explicit TypeError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace fennick
