/*
 * Holds two observations and the report that compares them, and turns that report into lists for
 * QML, clipboard text and exported files. A choice leads to a file path, which a worker thread
 * reads and compares with the other slot; the result comes back to this object's thread, where the
 * slots and the report are replaced. One opening runs at a time. The tables, the copy and the
 * exports need a report that was not refused.
 */
#include "agreement_screen.h"

#include "ui/agreement/agreement_workbook.h"

#include "domain/agreement/agreement_text.h"
#include "domain/observation/observation_file.h"
#include "platform/platform.h"
#include "ui/common/page_support.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace fennick {

namespace {

QVariantList toVariant(const QList<QStringList> &rows)
{
    QVariantList out;
    for (const QStringList &r : rows)
        out << QVariant(r);
    return out;
}

} // namespace

// `slot` must be 0 or 1, as it is not checked here; an unfilled slot gives an empty list.
QVariantList AgreementScreenState::card(int slot) const
{
    QVariantList out;
    if (!m_slots[slot])
        return out;
    for (const auto &pair : agreement::headerOf(*m_slots[slot]))
        out << QVariantMap{{QStringLiteral("label"), pair.first}, {QStringLiteral("value"), pair.second}};
    return out;
}

QVariantList AgreementScreenState::tables() const
{
    QVariantList out;
    if (!ready())
        return out;
    for (const agreement::Table &t : m_report->tables()) {
        QVariantList marked;
        for (const QList<bool> &row : t.marked) {
            QVariantList flags;
            for (bool m : row)
                flags << m;
            // Wrapped in a QVariant so that the row goes in as one element. Appending the list
            // itself would join its flags to `marked` and lose the rows.
            marked << QVariant(flags);
        }
        out << QVariantMap{{QStringLiteral("title"), t.title},
                           {QStringLiteral("columns"), t.columns},
                           {QStringLiteral("rows"), toVariant(t.cells)},
                           {QStringLiteral("marked"), marked},
                           {QStringLiteral("accessible"), toVariant(t.accessible)},
                           {QStringLiteral("notes"), t.notes}};
    }
    return out;
}

QStringList AgreementScreenState::closingNotes() const { return ready() ? m_report->closingNotes() : QStringList(); }

// Signals on a real change alone, so a binding is not woken for nothing.
void AgreementScreenState::setOpening(bool on)
{
    if (m_opening == on)
        return;
    m_opening = on;
    emit openingChanged();
}

// Ends in open(), which checks again, since another opening may have begun while the user was
// choosing. The chosen list must hold at least one path.
void AgreementScreenState::choose(int slot)
{
    if (m_opening || slot < 0 || slot > 1)
        return;
    // A cancel keeps what the slot had.
    askForObservations(
        *m_services, this, false, [this, slot](const QStringList &paths) { open(slot, paths.first()); },
        [this] { emit actionFinished(); });
}

void AgreementScreenState::open(int slot, const QString &path)
{
    if (m_opening || slot < 0 || slot > 1)
        return;
    setOpening(true);
    struct Opened {
        QString error;
        std::optional<agreement::Observation> observation;
        std::optional<agreement::Report> report;
    };
    // Reading a large file and comparing takes a moment: the window keeps drawing meanwhile.
    const std::optional<agreement::Observation> other = m_slots[1 - slot];
    // The worker gets copies of the path and the other slot's observation and does not touch the
    // members. As `m_opening` blocks further openings, that other slot cannot change before the
    // result is back.
    QtConcurrent::run([path, slot, other] {
        Opened done;
        observation::OpenResult read = observation::openFile(path);
        if (!read.input) {
            done.error = read.error;
            return done;
        }
        done.observation = agreement::Observation{std::move(*read.input), QFileInfo(path).fileName()};
        // The first observer's input goes first whichever slot was just opened: with slot 1,
        // `other` is the first.
        if (other)
            done.report = slot == 0 ? agreement::compare(done.observation->input, other->input)
                                    : agreement::compare(other->input, done.observation->input);
        return done;
    }).then(this, [this, slot](const Opened &done) {
        // Runs on this object's thread, and not at all if the object is gone by then. The flag is
        // cleared before the other signals, so whoever handles them can start the next opening.
        setOpening(false);
        // A file that could not be read leaves both slots and the report as they were.
        if (!done.observation) {
            say(done.error);
            emit actionFinished();
            return;
        }
        // The slot and the report change together, before changed() is sent. With the other slot
        // still empty the report is empty too, and ready() stays false.
        m_slots[slot] = done.observation;
        m_report = done.report;
        emit changed();
        // A refused pair stays in its slots, so opening a better match in either one compares
        // anew.
        if (m_report && m_report->refused())
            say(m_report->refusal);
        emit actionFinished();
    });
}

void AgreementScreenState::copyAgreement()
{
    // A report exists only once both slots are filled, and slots are not emptied again, so ready()
    // also makes the slot dereferences below valid.
    if (!ready())
        return;
    // The callback may come after the page is gone; the guarded pointer is then null and no signal
    // is sent.
    QPointer<AgreementScreenState> self(this);
    finishCopy(*m_services, this,
               m_services->clipboard().setText(agreement::copyText(*m_slots[0], *m_slots[1], *m_report)),
               tr("Agreement copied to clipboard."), tr("The agreement was not copied: %1"), [self] {
                   if (self)
                       emit self->actionFinished();
               });
}

void AgreementScreenState::exportCsv()
{
    if (!ready())
        return;
    // Guarded as in copyAgreement(), for a save that outlives the page.
    QPointer<AgreementScreenState> self(this);
    saveThroughDialog(*m_services, {QStringLiteral("CSV"), {QStringLiteral("csv")}}, QStringLiteral("agreement.csv"),
                      agreement::csv(*m_report), {}, [self] {
                          if (self)
                              emit self->actionFinished();
                      });
}

void AgreementScreenState::exportWorkbook()
{
    if (!ready())
        return;
    QPointer<AgreementScreenState> self(this);
    // What is handed over is a writer, not finished bytes as for the CSV: the workbook is built
    // when the writer runs.
    saveThroughDialog(*m_services, {QCoreApplication::translate("Files", "Excel workbook"), {QStringLiteral("xlsx")}},
                      QStringLiteral("agreement.xlsx"), agreement_workbook::writer(*m_slots[0], *m_slots[1], *m_report),
                      {}, [self] {
                          if (self)
                              emit self->actionFinished();
                      });
}

} // namespace fennick
