#pragma once

#include "ui/common/page_state.h"
#include "ui/common/row_list_model.h"

#include "domain/journal/journal.h"
#include "platform/journal_files.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace fennick {

// One unfinished observation as the recovery dialog lists it.
struct RecoveryRow {
    QString id; // the journal's path
    QString student;
    QString details; // "December 17, 2026: 10:02 AM · 12:31 of 15:00 · 14 events · ended"
    bool recoverable = false;
    QString problem; // "Cannot be recovered: …"
    bool operator==(const RecoveryRow &) const = default;
};

class RecoveryListModel : public RowListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        StudentRole,
        DetailsRole,
        RecoverableRole,
        ProblemRole,
        DescriptionRole,
        LineRole,        // what the entry says under the name: its details or why it cannot be recovered
        RecoverNameRole, // the buttons as a screen reader names them
        DiscardNameRole
    };
    using RowListModel::RowListModel;
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void setRows(const QList<RecoveryRow> &rows) { replaceRows(m_rows, rows); }
    const QList<RecoveryRow> &rows() const { return m_rows; }

private:
    QList<RecoveryRow> m_rows;
};

// The observations that were being recorded when the app last stopped without
// saving them: found at start, off the UI thread, and offered to recover,
// discard or leave for later. Each is held locked while it is offered, so a
// second copy of the app does not offer it too.
class RecoveryState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(fennick::RecoveryListModel *entries READ entries CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit RecoveryState(QObject *parent = nullptr);
    ~RecoveryState() override;
    RecoveryListModel *entries() const { return m_model; }
    int count() const { return m_model->count(); }

    // Looks for unfinished journals; `found` when there are any.
    Q_INVOKABLE void scan();
    // Opens the observation on the results page, unsaved; its journal stays until
    // it is saved. The others are left for the next start.
    Q_INVOKABLE void recover(const QString &id);
    // Deletes the journal: the observation is gone for good.
    Q_INVOKABLE void discard(const QString &id);
    // Leaves every journal for the next start.
    Q_INVOKABLE void later();

    // For tests: the folder looked in, and whether the look has finished.
    QString folder() const;
    bool scanDone() const { return m_scanDone; }

signals:
    void found();
    void countChanged();
    void recovered(const QVariantMap &summary, const QString &journal);
    // The scan has finished (found or not).
    void scanned();

protected:
    void retranslate() override { publish(); }

private:
    void publish();
    qsizetype indexOf(const QString &id) const;

    // A journal no running copy holds, read, and locked while it is offered.
    struct Unfinished {
        QString path;
        journal::Recovery recovery;
        std::shared_ptr<QLockFile> lock;
    };
    RecoveryListModel *m_model;
    QList<Unfinished> m_found;
    bool m_scanDone = false;
};

} // namespace fennick
