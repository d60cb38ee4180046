/*
 * Turns a finished record into the starting values of a new plan through a chain of asynchronous
 * steps. The behaviours are adopted first, then the stored student is read, then the student is
 * written, and only then does the caller get the map. Each step starts inside the continuation of
 * the one before, so their order is fixed.
 */
#include "observe_again.h"

#include "data/repositories/behavior_repo.h"
#include "data/repositories/student_repo.h"
#include "domain/models/student.h"
#include "domain/record/plan_again.h"
#include "domain/record/record_keys.h"
#include "ui/common/page_support.h"

#include <QCoreApplication>
#include <optional>

namespace fennick {

void observeAgain(AppServices &services, QObject *context, const record::ObservationRecord &in,
                  std::function<void(const QVariantMap &)> ready, std::function<void()> finished)
{
    // The continuations capture copies of the plan and the name, so `in` need not outlive this
    // call.
    const record::PlanAgain plan = record::planAgain(in);
    const QString &name = plan.student;
    if (name.isEmpty()) {
        services.say(QCoreApplication::translate("ObserveAgain",
                                                 "This observation names no student, so it cannot be observed again."));
        // Here `finished` runs before observeAgain() returns, unlike on the asynchronous paths.
        finished();
        return;
    }
    AppServices *s = &services;
    auto failed = [s, finished](const QString &why) {
        s->say(QCoreApplication::translate("ObserveAgain", "This observation could not be set up again: %1").arg(why));
        finished();
    };
    // The behaviours first, in one transaction: if they fail, nothing has changed.
    services.behaviors().adoptForPlan(plan.behaviors).then(context, [=](QFuture<QStringList> f) {
        QStringList libraryIds;
        try {
            libraryIds = f.result();
        } catch (...) {
            failed(errorText(std::current_exception()));
            return;
        }
        QVariantMap methods;
        // Methods and library ids are paired by position, and a behaviour without a method gets no
        // entry: ids x, y with methods none, m give only y: m.
        for (qsizetype i = 0; i < plan.methods.size() && i < libraryIds.size(); ++i)
            if (plan.methods[i])
                methods.insert(libraryIds[i], *plan.methods[i]);
        QVariantMap start = plan.initial;
        start.insert(QStringLiteral("methods"), methods);
        // Read before the write below, which would replace the initials that the message compares.
        s->students().getById(Student::kFixedId).then(context, [=](QFuture<std::optional<Student>> g) {
            std::optional<Student> before;
            try {
                // A failed read leaves `before` empty, which only costs the message about the
                // change; the student is still stored.
                before = g.result();
            } catch (...) {
            }
            s->students().upsertFixed(name).then(context, [=](QFuture<Student> u) {
                if (const auto why = failureOf(u)) {
                    failed(*why);
                    return;
                }
                if (before && before->initials != name)
                    s->say(QCoreApplication::translate("ObserveAgain", "The student is now %1 (before: %2).")
                               .arg(name, before->initials));
                ready({{key::StudentName, name}, {key::BehaviorIds, libraryIds}, {QStringLiteral("initial"), start}});
                finished();
            });
        });
    });
}

} // namespace fennick
