/*
 * Converts methods, actions and subjects between their enum values and the texts that records and
 * plans use. Each textOf() is the one place where a key is spelled, and the reading functions
 * compare against it, so both directions stay in step. The strict readers answer Unknown for a
 * foreign text, while those for plan entries and subjects fall back to a usable default. Labels
 * and hints are translated at the moment of the call.
 */
#include "event_kinds.h"

#include <QCoreApplication>

namespace fennick {

QString textOf(Method m)
{
    switch (m) {
    case Method::Frequency:
        return QStringLiteral("frequency");
    case Method::Duration:
        return QStringLiteral("duration");
    case Method::Partial:
        return QStringLiteral("partial");
    case Method::Whole:
        return QStringLiteral("whole");
    case Method::Momentary:
        return QStringLiteral("momentary");
    // Unknown has no key and gives a null string. Without a default label, compilers can warn when
    // a new value is not handled.
    case Method::Unknown:
        break;
    }
    return {};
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
    case Action::Unknown:
        break;
    }
    return {};
}

QString textOf(Subject s)
{
    switch (s) {
    case Subject::Target:
        return QStringLiteral("target");
    case Subject::Composite:
        return QStringLiteral("composite");
    case Subject::Unknown:
        break;
    }
    return {};
}

Method methodFromKey(const QString &key)
{
    // Lists the known values by hand: a new method has to be added here too, or its key reads as
    // Unknown.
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
    for (Subject s : {Subject::Target, Subject::Composite})
        if (key == textOf(s))
            return s;
    return Subject::Unknown;
}

std::optional<Method> methodNamedBy(const QString &text)
{
    const Method exact = methodFromKey(text);
    if (exact != Method::Unknown) // the usual case: already a key
        return exact;
    const QString key = text.trimmed().toLower();
    // Blank text names no method at all and gives nothing; text that names a foreign one gives
    // Unknown. " Partial " is read as Partial.
    if (key.isEmpty())
        return std::nullopt;
    return methodFromKey(key);
}

bool isIntervalMethod(Method m) { return m == Method::Partial || m == Method::Whole || m == Method::Momentary; }

Method methodFromPlanEntry(const QVariant &entry)
{
    // A plan without an entry means Partial, as does an unknown text below, so the caller never
    // gets Unknown.
    if (!entry.isValid() || entry.isNull())
        return Method::Partial;
    const Method m = methodFromKey(entry.toString().toLower().trimmed());
    return m == Method::Unknown ? Method::Partial : m;
}

Subject subjectFromText(const QString &text)
{
    const Subject s = subjectFromKey(text);
    // Unlike subjectFromKey(), falls back to Target for an unknown or empty text.
    return s == Subject::Unknown ? Subject::Target : s;
}

QString planKeyOf(Method m)
{
    switch (m) {
    case Method::Partial:
        return QStringLiteral("partial_interval");
    case Method::Whole:
        return QStringLiteral("whole_interval");
    case Method::Momentary:
        return QStringLiteral("momentary_time_sampling");
    // Frequency and Duration have the same key in a plan as in an event; Unknown gives a null
    // string.
    default:
        return textOf(m);
    }
}

Method methodFromPlanKey(const QString &key)
{
    // Accepts both spellings, "whole_interval" and "whole", but only in exact case. A method
    // absent from planMethods() is not found.
    for (const PlanMethod &p : planMethods())
        if (key == planKeyOf(p.method) || key == textOf(p.method))
            return p.method;
    return Method::Unknown;
}

QList<PlanMethod> planMethods()
{
    // Made on each call: the labels are in the interface's language of the moment.
    return {
        {Method::Frequency, QCoreApplication::translate("Methods", "Frequency")},
        {Method::Duration, QCoreApplication::translate("Methods", "Duration")},
        {Method::Partial, QCoreApplication::translate("Methods", "Partial")},
        {Method::Whole, QCoreApplication::translate("Methods", "Whole")},
        {Method::Momentary, QCoreApplication::translate("Methods", "Momentary")},
    };
}

QString liveHintOf(Method m)
{
    switch (m) {
    case Method::Frequency:
        return QCoreApplication::translate("Methods", "Frequency • Tap to count");
    case Method::Duration:
        return QCoreApplication::translate("Methods", "Duration • Toggle on/off");
    case Method::Whole:
        return QCoreApplication::translate("Methods", "Whole Interval • Tap to mark");
    case Method::Momentary:
        return QCoreApplication::translate("Methods", "Momentary • Tap to mark (±3s window)");
    // Partial and Unknown share this hint, matching the fallback for plan entries.
    default:
        return QCoreApplication::translate("Methods", "Partial Interval • Tap to mark");
    }
}

} // namespace fennick
