/*
 * Decides which variants count as numbers and narrows those to a non-negative int. Booleans and
 * numeric strings are not numbers here, nor are NaN and infinity.
 */
#include "field_values.h"

#include <cmath>
#include <limits>

namespace fennick {

bool isFieldNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

// Anything outside 0 to 2^31 - 1 counts as missing, so no later cast can wrap or overflow.
std::optional<int> fieldWholeNumber(const QVariant &v)
{
    if (!isFieldNumber(v))
        return std::nullopt;
    constexpr qint64 kMax = std::numeric_limits<int>::max();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // The fraction is dropped before the range check, so -0.5 gives 0 and 2147483647.9 still
        // fits, while -1.0 is missing.
        const double d = std::trunc(v.toDouble());
        if (d < 0 || d > double(kMax))
            return std::nullopt;
        return int(d);
    }
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) {
        // Compared as unsigned, because a value above the signed 64-bit range could turn negative
        // if read as qint64.
        const quint64 u = v.toULongLong();
        return u > quint64(kMax) ? std::nullopt : std::optional<int>(int(u));
    }
    const qint64 n = v.toLongLong();
    if (n < 0 || n > kMax)
        return std::nullopt;
    return int(n);
}

} // namespace fennick
