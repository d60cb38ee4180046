/*
 * Holds the built-in behaviours, those of the student and those of teachers and peers, and
 * translates them for display. The lists keep the English texts, which serve both as the values to
 * store and as the keys of the translation. shown() gathers the texts of both lists into one set
 * on first need and translates a stored text only if it is found there. Nothing is written back,
 * so the same stored text can be shown in one language now and in another later.
 */
#include "behavior_catalogue.h"

#include <QSet>

namespace fennick::catalogue {

// The wording is also the key: after a change to an entry, a text stored in the old wording no
// longer matches and is shown untranslated, and the translation files need the new source text.
const QList<Entry> &studentEntries()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. QT_TRANSLATE_NOOP only marks a text for the translation tools and yields it
    // unchanged, so the list does not depend on the language in use. Its context has to be the
    // same "Catalogue" that shown() asks for, or the lookup finds nothing.
    static const QList<Entry> entries = {
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "On-Task Behavior")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Engagement in assigned activities."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Compliance")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Initiating a task within a specific time frame (e.g., 5 seconds) after a prompt."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Appropriate Peer Interaction")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue",
             "Student engages peers appropriately (e.g., shares, collaborates, takes turns, uses respectful "
             "language) within classroom expectations."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Work Completion")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Student completes assigned work items as expected."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Task Refusal")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue",
             "Failing to initiate a task within a specific time frame (e.g., 5 seconds) after a prompt."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Out of Seat")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Leaving a chair or assigned rug spot during stationary instruction without permission."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Disengagement")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue",
             "Actively engaging in behavior incompatible with assigned activities such as putting head down "
             "on the desk or staring into space for prolonged periods (i.e., inattentive to intended "
             "academic tasks)."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Disruption")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Student behavior interrupts instruction/learning (e.g., loud noises, banging, throwing "
                          "objects, disrupting peers) beyond typical classroom noise."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Talking Out")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Student speaks without permission during instructional time (e.g., talking to peers, "
                          "blurting out) when hand-raising/turn-taking is expected."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Elopement")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue",
                                          "Moving more than 5 feet away from a designated area without permission."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Physical Aggression")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Catalogue", "Forceful contact including hitting, kicking, scratching, or biting."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Property Destruction")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Intentional damage to materials (e.g., ripping worksheets, breaking pencils, or throwing "
                          "furniture)."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Verbal Aggression")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Catalogue", "Threatening language, profanity, or targeted insults toward others."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Self-Injurious Behavior (SIB)")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Actions resulting in potential harm to self (e.g., head-banging, hand-biting, or "
                          "skin-picking)."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Inappropriate Physical Interaction")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue",
             "Unwanted physical contact (non-aggressive), invading personal space, or \"poking\" peers."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Emotional Dysregulation")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "A cluster of behaviors including crying, screaming, and dropping to the floor "
                          "simultaneously."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Repetitive/Stereotypic Behavior")),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "Catalogue", "Rhythmic movements (e.g., hand-flapping, rocking) that interfere with learning."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Theft")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Catalogue", "Taking items that belong to the school or others without permission."))},
    };
    return entries;
}

// Kept apart from the student's entries so that a caller can tell whom a behaviour is about; an
// Entry itself does not say. shown() covers both lists, so a new entry here is translated without
// further code.
const QList<Entry> &teacherPeerEntries()
{
    static const QList<Entry> entries = {
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Teacher Praise")),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Catalogue", "Teacher provides praise or positive feedback to the student."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Verbal Reprimand")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Teacher/Adult delivers a verbal correction or reprimand."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Demand")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Teacher/Adult issues an instruction or task demand."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Peer Initiated Appropriate Social")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Peer initiates appropriate social interaction."))},
        {QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Peer Initiated Inappropriate Social")),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "Peer initiates inappropriate social interaction."))},
    };
    return entries;
}

QString shown(const QString &stored, const language::Texts &lang)
{
    // The catalogue is written in English, so English needs no lookup and the set is not even
    // built.
    if (lang.isEnglish() || stored.isEmpty())
        return stored;
    // Only a text exactly as the catalogue wrote it is the catalogue's.
    static const QSet<QString> own = [] {
        // Names and definitions share one set, because the caller passes a bare text without
        // saying which of the two it is. A text that occurs twice is simply held once.
        QSet<QString> texts;
        // Pointers avoid copying the lists; both refer to static objects and stay valid. A third
        // list would have to be named here, or its texts would stay in English.
        for (const QList<Entry> *list : {&studentEntries(), &teacherPeerEntries()})
            for (const Entry &e : *list)
                texts << e.first << e.second;
        return texts;
    }();
    // The match is exact in case and spacing: "Theft" is translated, while "theft" or "Theft "
    // comes back as typed. If the translation lacks a catalogue text, translate() gives the source
    // back, so the result is still readable. The UTF-8 bytes are a temporary that lives until the
    // call returns, which is long enough.
    return own.contains(stored) ? lang.translate("Catalogue", stored.toUtf8().constData()) : stored;
}

} // namespace fennick::catalogue
