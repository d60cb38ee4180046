#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace fennick::fields {

// A value that is absent from a row: a missing key or SQL NULL.
inline bool isAbsent(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Text, absent, or a TypeError naming the field.
std::optional<QString> optionalText(const QVariant &v, const char *field);

} // namespace fennick::fields
