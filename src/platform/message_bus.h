#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace fennick {

// Message bars at the bottom of the window, four seconds each. Every page posts
// here; the window shows them.
class MessageBus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static MessageBus *instance();
    static MessageBus *create(QQmlEngine *, QJSEngine *);
    Q_INVOKABLE void post(const QString &text) { emit message(text); }
signals:
    void message(const QString &text);

private:
    MessageBus() = default;
};

} // namespace fennick
