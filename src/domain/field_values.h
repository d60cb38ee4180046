#pragma once

#include <QVariant>
#include <optional>

// Reading numbers out of a summary, a file or a journal: outside input, where a
// value of another kind than expected counts as missing.
namespace fennick {

// An integer, or a finite floating-point number.
bool isFieldNumber(const QVariant &v);
// A count, length or index: a whole number from 0 to 2^31 - 1, else nothing.
std::optional<int> fieldWholeNumber(const QVariant &v);

} // namespace fennick
