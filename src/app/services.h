#pragma once

#include "data/db/database.h"
#include "data/repositories/behavior_repo.h"
#include "data/repositories/student_repo.h"
#include "platform/platform.h"

#include <memory>

namespace fennick {

// The service registry: the shared database handle and one repository per table.
// Built once at start-up and kept for the whole process.
class Services {
public:
    // Opens the database and stores the registry; throws DbError on failure.
    static void init();
    static Services *instance() { return s_instance; }

    const DbHandle db;
    const std::unique_ptr<StudentRepo> students;
    const std::unique_ptr<BehaviorRepo> behaviors;
    const std::unique_ptr<SessionRepo> sessions;
    const std::unique_ptr<SessionBehaviorConfigRepo> sessionConfigs;
    const std::unique_ptr<EventRepo> events;
    const std::unique_ptr<IntervalRepo> intervals;
    // The window's message bus and file dialogs, the system clipboard.
    const std::unique_ptr<NativePlatform> platform;

private:
    explicit Services(DbHandle handle);
    static inline Services *s_instance = nullptr;
};

} // namespace fennick
