#include "command_line.h"

#include "domain/agreement.h"
#include "domain/observation_file.h"
#include "domain/session/journal.h"
#include "domain/time_util.h"
#include "domain/trends.h"

#include <QFileInfo>

namespace fennick::cli {

namespace {

const QString kAgreement = QStringLiteral("--agreement");
const QString kOverTime = QStringLiteral("--over-time");
const QString kRecover = QStringLiteral("--recover");
constexpr int kMaxOverTimeFiles = 50;

const char kHelp[] = "Usage: corvanta [FILE]\n"
                     "       corvanta --agreement FIRST SECOND\n"
                     "       corvanta --over-time FILE...\n"
                     "       corvanta --recover JOURNAL\n"
                     "\n"
                     "  FILE                      open a saved observation (.corvanta) at start\n"
                     "  --agreement FIRST SECOND  write the agreement of two observers' saved\n"
                     "                            observations of one session to standard output\n"
                     "                            as CSV\n"
                     "  --over-time FILE...       write one student's observations (1 to 50 files)\n"
                     "                            side by side to standard output as CSV\n"
                     "  --recover JOURNAL         write the observation an unfinished recording\n"
                     "                            journal holds to standard output as an\n"
                     "                            observation file (.corvanta)\n"
                     "  -h, --help                show this help\n";

bool isHelp(const QString &a) { return a == QLatin1String("--help") || a == QLatin1String("-h"); }

void say(QIODevice &err, const QString &text) { err.write((text + u'\n').toUtf8()); }

int agreement(const QStringList &files, QIODevice &out, QIODevice &err)
{
    if (files.size() != 2) {
        say(err, QStringLiteral("--agreement needs two observation files. See corvanta --help."));
        return 2;
    }
    QList<results::ResultsInput> inputs;
    for (const QString &path : files) {
        const observation::ReadResult read = observation::readFile(path);
        if (!read.ok()) {
            say(err, read.error);
            return 2;
        }
        inputs << results::ResultsInput::fromSummary(*read.summary);
    }
    const agreement::Report report = agreement::compare(inputs[0], inputs[1]);
    if (report.refused()) {
        say(err, report.refusal);
        return 2;
    }
    out.write(agreement::csv(report));
    return 0;
}

int overTime(const QStringList &files, QIODevice &out, QIODevice &err)
{
    if (files.isEmpty() || files.size() > kMaxOverTimeFiles) {
        say(err,
            QStringLiteral("--over-time takes 1 to %1 observation files. See corvanta --help.").arg(kMaxOverTimeFiles));
        return 2;
    }
    QList<trends::Observation> opened;
    for (const QString &path : files) {
        const observation::ReadResult read = observation::readFile(path);
        if (!read.ok()) {
            say(err, read.error);
            continue;
        }
        opened << trends::Observation{results::ResultsInput::fromSummary(*read.summary), QFileInfo(path).fileName()};
    }
    if (opened.isEmpty())
        return 2;
    const trends::Overview overview = trends::build(opened);
    if (const QString students = overview.studentsMessage(); !students.isEmpty())
        say(err, students);
    out.write(trends::csv(overview));
    return 0;
}

int recover(const QStringList &files, QIODevice &out, QIODevice &err)
{
    if (files.size() != 1) {
        say(err, QStringLiteral("--recover needs one journal. See corvanta --help."));
        return 2;
    }
    const journal::Recovery r = journal::readFile(files[0]);
    if (!r.ok()) {
        say(err, QStringLiteral("%1 cannot be recovered: %2.").arg(QFileInfo(files[0]).fileName(), r.reason));
        return 2;
    }
    const QByteArray bytes =
        observation::toJson(*r.summary, formatTimestamp(nowMicros()), QStringLiteral("Corvanta " FENNICK_VERSION));
    return out.write(bytes) == bytes.size() ? 0 : 2;
}

} // namespace

bool wantsCommand(const QStringList &arguments)
{
    return arguments.size() > 1 && (isHelp(arguments[1]) || arguments[1] == kAgreement || arguments[1] == kOverTime ||
                                    arguments[1] == kRecover);
}

int runCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    if (arguments.size() > 1 && arguments[1] == kAgreement)
        return agreement(arguments.mid(2), out, err);
    if (arguments.size() > 1 && arguments[1] == kOverTime)
        return overTime(arguments.mid(2), out, err);
    if (arguments.size() > 1 && arguments[1] == kRecover)
        return recover(arguments.mid(2), out, err);
    out.write(kHelp);
    return 0;
}

} // namespace fennick::cli
