/*
 * Makes ids from the clock alone, without counter or random part.
 */
#include "ids.h"

#include "domain/time_util.h"

namespace fennick::Ids {

QString uid() { return QString::number(nowMicros()); }

} // namespace fennick::Ids
