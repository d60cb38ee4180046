#pragma once

#include "domain/language/language.h"

#include "domain/language/language.h"

#include <QList>
#include <QPair>
#include <QString>

namespace fennick::catalogue {

using Entry = QPair<QString, QString>; // label, operational definition

const QList<Entry> &studentEntries();
const QList<Entry> &teacherPeerEntries();

// A behaviour's name or definition as shown in `lang`: a built-in one as the
// catalogue wrote it is shown translated; anything typed, or edited, as it is.
// Only for showing: the database, the files and the CSVs keep what is stored.
QString shown(const QString &stored, const language::Texts &lang);

// A behaviour's name or definition as shown in `lang`: a built-in one as the
// catalogue wrote it is shown translated; anything typed, or edited, as it is.
// Only for showing: the database, the files and the CSVs keep what is stored.
QString shown(const QString &stored, const language::Texts &lang);

} // namespace fennick::catalogue
