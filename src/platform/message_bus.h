#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace fennick {

// Message bars at the bottom of the window, four seconds each. Every page posts
// here; the window shows them. The app has one, each test's services their own.
class MessageBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window reads the bus of its services.")
public:
    explicit MessageBus(QObject *parent = nullptr) : QObject(parent) {}
    Q_INVOKABLE void post(const QString &text) { emit message(text); }
signals:
    void message(const QString &text);
};

} // namespace fennick
