#include "event_kinds.h"

#include "domain/models/interval_math.h"
#include "domain/models/method_keys.h"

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
    case Method::Unknown:
        break;
    }
    return {};
}

QString textOf(Action a)
{
    switch (a) {
    case Action::Count:
        return action::Count;
    case Action::Start:
        return action::Start;
    case Action::Stop:
        return action::Stop;
    case Action::Tap:
        return action::Tap;
    case Action::Unknown:
        break;
    }
    return {};
}

QString textOf(Subject s)
{
    switch (s) {
    case Subject::Target:
        return subject::Target;
    case Subject::Composite:
        return subject::Composite;
    case Subject::Unknown:
        break;
    }
    return {};
}

Method methodFromKey(const QString &key)
{
    for (Method m : {Method::Frequency, Method::Duration, Method::Partial, Method::Whole, Method::Momentary})
        if (key == textOf(m))
            return m;
    return Method::Unknown;
}

Action actionFromKey(const QString &key)
{
    for (Action a : {Action::Count, Action::Start, Action::Stop, Action::Tap})
        if (key == textOf(a))
            return a;
    return Action::Unknown;
}

Subject subjectFromKey(const QString &key)
{
    if (key == subject::Target)
        return Subject::Target;
    return key == subject::Composite ? Subject::Composite : Subject::Unknown;
}

std::optional<Method> methodNamedBy(const QString &text)
{
    const Method exact = methodFromKey(text);
    if (exact != Method::Unknown) // the usual case: already a key
        return exact;
    const QString key = text.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    return methodFromKey(key);
}

bool isIntervalMethod(Method m) { return m == Method::Partial || m == Method::Whole || m == Method::Momentary; }

Method methodFromPlanEntry(const QVariant &entry)
{
    const Method m = methodFromKey(method::readPlanMethod(entry));
    return m == Method::Unknown ? Method::Partial : m;
}

Subject subjectFromText(const QString &text)
{
    const Subject s = subjectFromKey(text);
    return s == Subject::Unknown ? Subject::Target : s;
}

} // namespace fennick
