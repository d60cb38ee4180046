/*
 * Loads the one stored student into the form, and saves the typed name before the behaviours page
 * opens. m_status allows saving only after a successful load, and m_saving blocks a second save. A
 * successful save leaves m_saving set until behaviorsClosed is called, so the button stays busy
 * while the next page is open.
 */
#include "student_screen.h"

#include "data/db/db_error.h"
#include "data/repositories/student_repo.h"
#include "domain/models/event_kinds.h"
#include "domain/models/student.h"
#include "ui/common/page_support.h"

#include <QRegularExpression>

namespace fennick {

void StudentScreenState::setName(const QString &n)
{
    if (m_name == n)
        return;
    m_name = n;
    emit changed();
}

QString StudentScreenState::buttonLabel() const { return m_saving ? tr("Saving…") : tr("Continue to Behaviors"); }

void StudentScreenState::loadFixedStudent()
{
    m_status = PageStatus::Loading;
    emit changed();
    m_services->students().getById(Student::kFixedId).then(this, [this](QFuture<std::optional<Student>> f) {
        try {
            // With no student stored, the name is left as it is and the page still becomes ready.
            // A failed read makes result() throw instead.
            if (auto s = f.result())
                m_name = s->initials;
            m_status = PageStatus::Ready;
            emit changed();
        } catch (...) {
            // The form stays hidden; going back still works.
            m_status = PageStatus::Failed;
            emit changed();
            say(tr("Could not read the stored student: %1").arg(fennick::errorText(std::current_exception())));
        }
    });
}

void StudentScreenState::saveAndContinue()
{
    if (m_saving || m_status != PageStatus::Ready)
        return;
    // The trimmed name is what gets saved and passed on, so a name of spaces alone counts as
    // empty.
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        say(tr("Please enter the student name."));
        return;
    }
    m_saving = true;
    emit changed();
    m_services->students().upsertFixed(name).then(this, [this, name](QFuture<Student> f) {
        // Only a failure clears the flag here, so the user can try again.
        if (auto why = failureOf(f)) {
            m_saving = false;
            emit changed();
            say(tr("Could not save the student: %1").arg(*why));
            return;
        }
        emit openBehaviors(name);
    });
}

void StudentScreenState::behaviorsClosed()
{
    if (!m_saving)
        return;
    m_saving = false;
    emit changed();
}

} // namespace fennick
