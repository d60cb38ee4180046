/*
 * Declares the state behind the student form, where four properties share one change signal and a
 * load must succeed before a save is accepted.
 */
#pragma once

#include "ui/common/page_state.h"

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace fennick {

// The student page: loads the stored student and saves the typed name.
class StudentScreenState : public fennick::PageState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(fennick::PageStatus::Value status READ status NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)

public:
    explicit StudentScreenState(QObject *parent = nullptr) : PageState(parent) {}

    QString name() const { return m_name; }
    void setName(const QString &n);
    PageStatus::Value status() const { return m_status; }
    bool saving() const { return m_saving; }
    QString buttonLabel() const;

    Q_INVOKABLE void loadFixedStudent();
    Q_INVOKABLE void saveAndContinue();
    // The behaviour page pushed by a save has closed.
    Q_INVOKABLE void behaviorsClosed();

protected:
    // The button label is translated when it is read, so the signal is enough to bring it into the
    // new language.
    void retranslate() override { emit changed(); }
    void start() override { loadFixedStudent(); }

public:
signals:
    void changed();
    void openBehaviors(const QString &studentName);

private:
    QString m_name;
    // Starts as Loading, so a save asked for before the stored student has been read is refused.
    PageStatus::Value m_status = PageStatus::Loading;
    // Covers the save and the time the behaviours page is open after it, not just the write.
    bool m_saving = false;
};

} // namespace fennick
