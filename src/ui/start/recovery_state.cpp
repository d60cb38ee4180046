/*
 * Finds journals left unfinished, offers them as rows and carries out the user's choice for each.
 * m_found is the source of truth, holding path, parsed content and lock together, and publish
 * derives the model's rows from it, so every change to m_found is followed by publish. The path
 * doubles as the row id that comes back in recover and discard. Dropping an element drops its
 * share of the lock, which is how later lets the journals go.
 */
#include "recovery_state.h"

#include <QLockFile>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

QVariant RecoveryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const RecoveryRow &r = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return r.id;
    case StudentRole:
        return r.student;
    case DetailsRole:
        return r.details;
    case RecoverableRole:
        return r.recoverable;
    case ProblemRole:
        return r.problem;
    case DescriptionRole:
        // An unrecoverable row has no student or details, so its description is the problem alone.
        return r.recoverable ? tr("%1, %2").arg(r.student, r.details) : r.problem;
    case LineRole:
        return r.recoverable ? r.details : r.problem;
    case RecoverNameRole:
        return tr("Recover %1").arg(r.student);
    case DiscardNameRole:
        return r.recoverable ? tr("Discard %1").arg(r.student) : tr("Discard observation");
    default:
        return {};
    }
}

QHash<int, QByteArray> RecoveryListModel::roleNames() const
{
    return {{IdRole, "journalId"},
            {StudentRole, "student"},
            {DetailsRole, "details"},
            {RecoverableRole, "recoverable"},
            {ProblemRole, "problem"},
            {DescriptionRole, "description"},
            {LineRole, "line"},
            {RecoverNameRole, "recoverName"},
            {DiscardNameRole, "discardName"}};
}

RecoveryState::RecoveryState(QObject *parent) : PageState(parent), m_model(new RecoveryListModel(this))
{
    // The count belongs to the model; passing its signal on keeps the `count` property current.
    connect(m_model, &RowListModel::countChanged, this, &RecoveryState::countChanged);
}

RecoveryState::~RecoveryState() = default; // the locks of what is still offered go with it

QString RecoveryState::folder() const { return m_services ? m_services->journals().folder() : QString(); }

void RecoveryState::scan()
{
    if (!m_services)
        return;
    const QString where = folder();
    QPointer<RecoveryState> self(this);
    QtConcurrent::run([where] {
        QList<Unfinished> read;
        // The lock moves along with the path, so the journal stays locked from its discovery
        // through the read and for as long as it is offered.
        for (journal::Journals::Found &f : journal::Journals::findUnfinished(where))
            read << Unfinished{f.path, journal::readFile(f.path), std::move(f.lock)};
        return read;
    }).then(this, [self](QList<Unfinished> found) {
        if (!self)
            return;
        // What this copy records or has recovered is its own, never offered.
        found.removeIf([&](const Unfinished &f) { return self->m_services->journals().owns(f.path); });
        // The rows are published before `found` is emitted, so whoever opens a list on that signal
        // finds it filled.
        self->m_found = std::move(found);
        self->publish();
        if (!self->m_found.isEmpty())
            emit self->found();
        self->m_scanDone = true;
        emit self->scanned();
    });
}

void RecoveryState::publish()
{
    QList<RecoveryRow> rows;
    for (const Unfinished &f : std::as_const(m_found)) {
        RecoveryRow row;
        row.id = f.path;
        row.recoverable = f.recovery.ok();
        if (row.recoverable) {
            const journal::Listing l = journal::describe(f.recovery);
            row.student = l.student.isEmpty() ? tr("Unnamed student") : l.student;
            QStringList parts{l.started, l.recorded, l.events};
            if (l.ended)
                parts << tr("ended");
            row.details = parts.join(QStringLiteral(" · "));
        } else {
            // The text is put together here from the stored reason, so a language change needs
            // only another publish and no file is read again.
            row.problem = tr("Cannot be recovered: %1").arg(f.recovery.reason);
        }
        rows << row;
    }
    m_model->setRows(rows);
}

qsizetype RecoveryState::indexOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_found.size(); ++i)
        if (m_found[i].path == id)
            return i;
    return -1;
}

void RecoveryState::recover(const QString &id)
{
    const qsizetype i = indexOf(id);
    if (i < 0 || !m_found[i].recovery.ok())
        return;
    // Taken out of the list first, so that clearing the others below does not release this
    // journal's lock before it is adopted.
    Unfinished f = m_found.takeAt(i);
    m_services->journals().adopt(f.path, f.lock);
    // One observation at a time: the others are offered again at the next start.
    m_found.clear();
    publish();
    emit recovered(*f.recovery.summary, f.path);
}

void RecoveryState::discard(const QString &id)
{
    const qsizetype i = indexOf(id);
    if (i < 0)
        return;
    // The row disappears at once, while the worker deletes the file. The worker's copy of the lock
    // keeps the journal held after `f` is gone.
    Unfinished f = m_found.takeAt(i);
    publish();
    (void)QtConcurrent::run([path = f.path, lock = f.lock] { journal::Journals::remove(path, lock); });
}

void RecoveryState::later()
{
    m_found.clear(); // releases the locks: asked again at the next start
    publish();
}

} // namespace fennick
