#include "event_kinds.h"

#include "domain/session/interval_math.h"
#include "domain/session/method_keys.h"

namespace fennick {

QString textOf(Method m)
{
    switch (m) {
    case Method::Frequency:
        return method::Frequency;
    case Method::Duration:
        return method::Duration;
    case Method::Partial:
        return method::Partial;
    case Method::Whole:
        return method::Whole;
    case Method::Momentary:
        return method::Momentary;
    }
    return method::Partial;
}

QString textOf(Action a)
{
    switch (a) {
    case Action::Count:
        return QStringLiteral("count");
    case Action::Start:
        return QStringLiteral("start");
    case Action::Stop:
        return QStringLiteral("stop");
    case Action::Tap:
        return QStringLiteral("tap");
    }
    return QStringLiteral("count");
}

QString textOf(Subject s) { return s == Subject::Composite ? intervals::Composite : intervals::Target; }

bool isIntervalMethod(Method m) { return m == Method::Partial || m == Method::Whole || m == Method::Momentary; }

Method methodFromPlanEntry(const QVariant &entry)
{
    const QString key = method::readPlanMethod(entry);
    if (key == method::Frequency)
        return Method::Frequency;
    if (key == method::Duration)
        return Method::Duration;
    if (key == method::Whole)
        return Method::Whole;
    if (key == method::Momentary)
        return Method::Momentary;
    return Method::Partial;
}

Subject subjectFromText(const QString &text)
{
    return text == intervals::Composite ? Subject::Composite : Subject::Target;
}

} // namespace fennick
