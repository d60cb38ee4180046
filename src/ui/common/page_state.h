#pragma once

#include "ui/common/app_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace fennick {

// How far a page's data has come. QML reads it as PageStatus.Loading and so on.
namespace PageStatus {
Q_NAMESPACE
QML_ELEMENT
enum Value { Loading, Ready, Failed };
Q_ENUM_NS(Value)
} // namespace PageStatus

// What every page state shares: the services it reaches the app through (its
// page passes the AppServices singleton, a test its own), and a first step
// once the page has set its properties. A state derives from it as
// `fennick::PageState`: the QML type registrar finds a base only by its full name.
class PageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ANONYMOUS
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(fennick::AppServices *services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)

public:
    explicit PageState(QObject *parent = nullptr) : QObject(parent) {}

    AppServices *services() const { return m_services; }
    void setServices(AppServices *services)
    {
        if (m_services == services)
            return;
        if (m_services)
            disconnect(m_services, &AppServices::languageChanged, this, nullptr);
        m_services = services;
        if (m_services)
            connect(m_services, &AppServices::languageChanged, this, [this] { retranslate(); });
        emit servicesChanged();
    }

    void classBegin() override {}
    void componentComplete() override { start(); }

signals:
    void servicesChanged();

protected:
    // Runs once the page has set the state's properties; nothing by default.
    virtual void start() {}
    // The interface changed its language: say again the texts made here.
    virtual void retranslate() {}
    // A message bar at the bottom of the window.
    void say(const QString &text) const { m_services->say(text); }

    AppServices *m_services = nullptr;
};

} // namespace fennick
