#pragma once

#include <QString>

namespace fennick::Ids {

// The current time in whole microseconds since the epoch, as decimal text.
QString uid();

} // namespace fennick::Ids
