/*
 * Supplies the built-in behaviours as two constant lists of label and operational definition, one
 * for the student and one for teachers and peers. BehaviorRepo walks both lists when it seeds a
 * student's library and stores the entries as rows, each list under its own actor. The lists carry
 * no ids: the seeding recognises an entry by label and actor, so the wording of a label acts as
 * its key.
 */
#include "behavior_catalogue.h"

namespace fennick::catalogue {

// The list is returned by reference and lives until the program ends, so callers may keep the
// reference. They cannot change it.
const QList<Entry> &studentEntries()
{
    // Built on the first call, and the language makes that initialisation thread-safe. A reworded
    // label no longer matches rows seeded under the old one, so it is added as a further built-in
    // beside them. A reworded definition reaches only rows seeded afterwards, because a matching
    // row is skipped without being updated.
    static const QList<Entry> entries = {
        {QStringLiteral("On-Task Behavior"), QStringLiteral("Engagement in assigned activities.")},
        {QStringLiteral("Compliance"),
         QStringLiteral("Initiating a task within a specific time frame (e.g., 5 seconds) after a prompt.")},
        {QStringLiteral("Appropriate Peer Interaction"),
         QStringLiteral("Student engages peers appropriately (e.g., shares, collaborates, takes turns, uses respectful "
                        "language) within classroom expectations.")},
        {QStringLiteral("Work Completion"), QStringLiteral("Student completes assigned work items as expected.")},
        {QStringLiteral("Task Refusal"),
         QStringLiteral("Failing to initiate a task within a specific time frame (e.g., 5 seconds) after a prompt.")},
        {QStringLiteral("Out of Seat"),
         QStringLiteral("Leaving a chair or assigned rug spot during stationary instruction without permission.")},
        {QStringLiteral("Disengagement"),
         QStringLiteral("Actively engaging in behavior incompatible with assigned activities such as putting head down "
                        "on the desk or staring into space for prolonged periods (i.e., inattentive to intended "
                        "academic tasks).")},
        {QStringLiteral("Disruption"),
         QStringLiteral("Student behavior interrupts instruction/learning (e.g., loud noises, banging, throwing "
                        "objects, disrupting peers) beyond typical classroom noise.")},
        {QStringLiteral("Talking Out"),
         QStringLiteral("Student speaks without permission during instructional time (e.g., talking to peers, "
                        "blurting out) when hand-raising/turn-taking is expected.")},
        {QStringLiteral("Elopement"),
         QStringLiteral("Moving more than 5 feet away from a designated area without permission.")},
        {QStringLiteral("Physical Aggression"),
         QStringLiteral("Forceful contact including hitting, kicking, scratching, or biting.")},
        {QStringLiteral("Property Destruction"),
         QStringLiteral("Intentional damage to materials (e.g., ripping worksheets, breaking pencils, or throwing "
                        "furniture).")},
        {QStringLiteral("Verbal Aggression"),
         QStringLiteral("Threatening language, profanity, or targeted insults toward others.")},
        {QStringLiteral("Self-Injurious Behavior (SIB)"),
         QStringLiteral("Actions resulting in potential harm to self (e.g., head-banging, hand-biting, or "
                        "skin-picking).")},
        {QStringLiteral("Inappropriate Physical Interaction"),
         QStringLiteral("Unwanted physical contact (non-aggressive), invading personal space, or \"poking\" peers.")},
        {QStringLiteral("Emotional Dysregulation"),
         QStringLiteral("A cluster of behaviors including crying, screaming, and dropping to the floor "
                        "simultaneously.")},
        {QStringLiteral("Repetitive/Stereotypic Behavior"),
         QStringLiteral("Rhythmic movements (e.g., hand-flapping, rocking) that interfere with learning.")},
        {QStringLiteral("Theft"),
         QStringLiteral("Taking items that belong to the school or others without permission.")},
    };
    return entries;
}

// Kept apart from the student list because the list an entry stands in decides the actor it is
// stored with; the entries themselves do not say it.
const QList<Entry> &teacherPeerEntries()
{
    // Since the actor is part of the match, a label could stand in both lists and would be seeded
    // once for each. Within one list a repeated label would be seeded only once, as the second
    // lookup finds the row just added.
    static const QList<Entry> entries = {
        {QStringLiteral("Teacher Praise"),
         QStringLiteral("Teacher provides praise or positive feedback to the student.")},
        {QStringLiteral("Verbal Reprimand"),
         QStringLiteral("Teacher/Adult delivers a verbal correction or reprimand.")},
        {QStringLiteral("Demand"), QStringLiteral("Teacher/Adult issues an instruction or task demand.")},
        {QStringLiteral("Peer Initiated Appropriate Social"),
         QStringLiteral("Peer initiates appropriate social interaction.")},
        {QStringLiteral("Peer Initiated Inappropriate Social"),
         QStringLiteral("Peer initiates inappropriate social interaction.")},
    };
    return entries;
}

} // namespace fennick::catalogue
