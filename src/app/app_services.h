#pragma once

#include "data/db/database.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace fennick {

class BehaviorRepo;
class StudentRepo;

// What the page states need from the app: the repositories and a way to open
// the database. QML pages hand the one built from the service registry (the
// AppServices singleton) to their state; tests hand one of their own.
class AppServices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using DatabaseOpener = std::function<DbHandle()>;

    AppServices(StudentRepo *students, BehaviorRepo *behaviors, DatabaseOpener openDatabase, QObject *parent = nullptr);

    // The singleton for QML: the registry's repositories, the database opened
    // the way start-up opens it.
    static AppServices *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    StudentRepo &students() const { return *m_students; }
    BehaviorRepo &behaviors() const { return *m_behaviors; }
    // Throws DbError when the database cannot be opened.
    DbHandle openDatabase() const { return m_openDatabase(); }

private:
    StudentRepo *m_students;
    BehaviorRepo *m_behaviors;
    DatabaseOpener m_openDatabase;
};

} // namespace fennick
