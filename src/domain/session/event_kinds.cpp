/*
 * Converts the kinds of a recorded event between enum values and the text keys that stand for
 * them. Reading text does not fail: what matches no known key falls back to partial interval or to
 * the target.
 */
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
    // The switch covers the five methods, so only a value outside the enum gets here.
    return method::Partial;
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
    }
    return action::Count;
}

QString textOf(Subject s) { return s == Subject::Composite ? subject::Composite : subject::Target; }

bool isIntervalMethod(Method m) { return m == Method::Partial || m == Method::Whole || m == Method::Momentary; }

Method methodFromPlanEntry(const QVariant &entry)
{
    // The key is compared in the form readPlanMethod returns; partial needs no test of its own,
    // being the fallback.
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
    // The match is exact, so empty text or a different case gives Target.
    return text == subject::Composite ? Subject::Composite : Subject::Target;
}

} // namespace fennick
