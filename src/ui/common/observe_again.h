#pragma once

#include "domain/record/observation_record.h"
#include "ui/common/app_services.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

namespace fennick {

// Sets up a new observation with the plan of a finished one: the student is
// stored (and the change said), the behaviours are taken into the library in
// one transaction. `ready` gets what the plan page opens with (studentName,
// behaviorIds, initial); a failure is said and changes nothing. `finished`
// runs after either. Neither runs once `context` has gone.
void observeAgain(AppServices &services, QObject *context, const record::ObservationRecord &in,
                  std::function<void(const QVariantMap &)> ready, std::function<void()> finished);

} // namespace fennick
