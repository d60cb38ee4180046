/*
 * Builds the QML singleton from the service registry: create() borrows the registry's repositories
 * and adds an opener that calls AppDb::open() on demand, so Services::init() must have finished
 * before QML first asks for it.
 */
#include "app_services.h"

#include "app/services.h"
#include "data/db/app_db.h"

namespace fennick {

AppServices::AppServices(StudentRepo *students, BehaviorRepo *behaviors, DatabaseOpener openDatabase, QObject *parent)
    : QObject(parent), m_students(students), m_behaviors(behaviors), m_openDatabase(std::move(openDatabase))
{
}

AppServices *AppServices::create(QQmlEngine *, QJSEngine *)
{
    // No page exists before start-up has filled the registry.
    Services *registry = Services::instance();
    Q_ASSERT(registry);
    return new AppServices(registry->students.get(), registry->behaviors.get(), [] { return AppDb::open(); });
}

} // namespace fennick
