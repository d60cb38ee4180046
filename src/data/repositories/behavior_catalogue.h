/*
 * Declares the seed lists of built-in behaviours, each entry a label with its definition.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace fennick::catalogue {

using Entry = QPair<QString, QString>; // label, operational definition

const QList<Entry> &studentEntries();
const QList<Entry> &teacherPeerEntries();

} // namespace fennick::catalogue
