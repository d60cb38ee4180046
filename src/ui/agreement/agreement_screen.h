#pragma once

#include "ui/common/page_state.h"

#include "domain/agreement/agreement.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <array>
#include <optional>

namespace fennick {

// The observer agreement page: two saved observations of one session, one
// slot each, and their agreement as soon as both are there.
class AgreementScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    // Per slot (first, second): label/value pairs of its header card; empty until chosen.
    Q_PROPERTY(QVariantList firstCard READ firstCard NOTIFY changed)
    Q_PROPERTY(QVariantList secondCard READ secondCard NOTIFY changed)
    // Both chosen and comparable.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // Why the chosen pair cannot be compared; empty when it can (or is not complete).
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
    // The tables that have rows: title, columns, rows, marked, accessible, notes.
    Q_PROPERTY(QVariantList tables READ tables NOTIFY changed)
    Q_PROPERTY(QStringList closingNotes READ closingNotes NOTIFY changed)
    // What the warning colour means, when anything is marked.
    Q_PROPERTY(QString markedNote READ markedNote NOTIFY changed)
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)

public:
    explicit AgreementScreenState(QObject *parent = nullptr) : PageState(parent) {}

    QVariantList firstCard() const { return card(0); }
    QVariantList secondCard() const { return card(1); }
    bool ready() const { return m_report.has_value() && !m_report->refused(); }
    QString refusal() const { return m_report ? m_report->refusal : QString(); }
    QVariantList tables() const;
    QStringList closingNotes() const;
    QString markedNote() const { return ready() ? m_report->markedNote() : QString(); }
    bool opening() const { return m_opening; }
    const std::optional<agreement::Report> &report() const { return m_report; }

    // Slot 0 is the first observer's, 1 the second's.
    Q_INVOKABLE void choose(int slot);
    Q_INVOKABLE void open(int slot, const QString &path);
    Q_INVOKABLE void copyAgreement();
    Q_INVOKABLE void exportCsv();
    // The agreement as an Excel workbook, built on the worker thread that writes it.
    Q_INVOKABLE void exportWorkbook();

signals:
    void changed();
    void openingChanged();
    // Fired once a choice, open, copy or export has finished, after its message (tests wait on it).
    void actionFinished();

private:
    QVariantList card(int slot) const;
    void setOpening(bool on);

    std::array<std::optional<agreement::Observation>, 2> m_slots;
    std::optional<agreement::Report> m_report;
    bool m_opening = false;
};

} // namespace fennick
