/*
 * Starts the service registry: init() opens the database, builds the repositories and stores the
 * result, printing its progress. Until then instance() is null, and it stays null if opening
 * throws.
 */
#include "services.h"

#include "data/db/app_db.h"

#include <cstdio>

namespace fennick {

namespace {
void consoleLine(const char *text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

// Members are initialised in the order the class declares them, so `db` must stay first: the
// repositories take it, not the emptied `handle`.
Services::Services(DbHandle handle)
    : db(std::move(handle)), students(std::make_unique<StudentRepo>(db)), behaviors(std::make_unique<BehaviorRepo>(db)),
      sessions(std::make_unique<SessionRepo>()), sessionConfigs(std::make_unique<SessionBehaviorConfigRepo>()),
      events(std::make_unique<EventRepo>()), intervals(std::make_unique<IntervalRepo>()),
      platform(std::make_unique<NativePlatform>())
{
}

void Services::init()
{
    consoleLine("SERVICES: init start");
    DbHandle handle = AppDb::open();
    consoleLine("SERVICES: db open OK");
    // Set once; the registry lives until the process ends.
    s_instance = new Services(std::move(handle));
    consoleLine("SERVICES: repos ready");
}

} // namespace fennick
