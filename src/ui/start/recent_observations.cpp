/*
 * Builds one entry for the recent list by parsing the whole observation file, and still returns a
 * listable entry when that fails.
 */
#include "recent_observations.h"

#include "domain/observation/observation_file.h"
#include "domain/record/observation_record.h"
#include "domain/record/record_keys.h"
#include "domain/time_util.h"
#include "ui/common/app_language.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace fennick::recent {

Entry describe(const QString &path)
{
    Entry e;
    e.path = path;
    e.fileName = QFileInfo(path).fileName();
    const observation::ReadResult read = observation::readFile(path);
    if (!read.ok()) {
        // The specific reason is preferred; the general error stands in when there is none.
        e.reason = read.reason.isEmpty() ? read.error : read.reason;
        return e;
    }
    e.readable = true;
    const record::ObservationRecord in = record::ObservationRecord::fromSummary(*read.summary);
    e.initials = in.studentInitials;
    if (e.initials.isEmpty())
        e.initials = in.studentName;
    // Applies to the initials and to the full name used in their place, so a long name cannot
    // stretch the entry beyond 40 characters.
    e.initials = e.initials.left(40);
    if (in.startTime)
        e.date = interface_language::texts().longDate(toLocalDateTime(*in.startTime).date());
    return e;
}

} // namespace fennick::recent
