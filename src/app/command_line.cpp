/*
 * Decides from the arguments whether the program works without a window, and does that work. The
 * raw arguments are first scanned for a command word; if one is found, runCommand parses the whole
 * line, checks that the options go together and hands the positional files to one function per
 * command. Each of those checks its input before it produces anything, sends messages to `err`,
 * and returns 0 or 2 as the exit status. Results go to `out`, or through saveWith into a file the
 * user named. A start with a window uses the same option table, but takes only a file or an error
 * message from it.
 */
#include "command_line.h"

#include "domain/agreement/agreement_text.h"
#include "domain/journal/journal.h"
#include "domain/observation/observation_file.h"
#include "domain/results/chart_data.h"
#include "domain/results/event_csv.h"
#include "domain/results/family_summary.h"
#include "domain/results/reports.h"
#include "domain/time_util.h"
#include "domain/trends/trends.h"
#include "domain/trends/trends_text.h"
#include "platform/file_writer.h"
#include "ui/agreement/agreement_workbook.h"
#include "ui/results/results_report.h"
#include "ui/results/results_workbook.h"
#include "ui/trends/over_time_workbook.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace fennick::cli {

namespace {

// Only marked for translation here, since no translator is installed yet when constants are
// initialised; help() looks the text up when it is called. The context "CommandLine" must be the
// same in both places, or the lookup falls back to the English text.
const char kHelp[] =
    QT_TRANSLATE_NOOP("CommandLine", "Usage: corvanta [FILE]\n"
                                     "       corvanta --export FILE OUT [--family] [--language en|es]\n"
                                     "       corvanta --agreement FIRST SECOND [--xlsx OUT]\n"
                                     "       corvanta --over-time FILE... [--xlsx OUT]\n"
                                     "       corvanta --recover JOURNAL\n"
                                     "\n"
                                     "  FILE                      open a saved observation (.corvanta) at start\n"
                                     "  --export FILE OUT         write the report of a saved observation to OUT,\n"
                                     "                            as TXT, RTF, PDF, the event-log CSV or an Excel\n"
                                     "                            workbook (.xlsx) by OUT's extension\n"
                                     "  --family                  with --export: write the one-page summary for\n"
                                     "                            the student's family instead, as TXT or PDF\n"
                                     "  --language en|es          the report's language (English unless given)\n"
                                     "  --agreement FIRST SECOND  write the agreement of two observers' saved\n"
                                     "                            observations of one session to standard output\n"
                                     "                            as CSV\n"
                                     "  --over-time FILE...       write one student's observations (2 to 50 files)\n"
                                     "                            side by side to standard output as CSV\n"
                                     "  --xlsx OUT                with --agreement or --over-time: write an Excel\n"
                                     "                            workbook to OUT instead\n"
                                     "  --recover JOURNAL         write the observation an unfinished recording\n"
                                     "                            journal holds to standard output as an\n"
                                     "                            observation file (.corvanta)\n"
                                     "  -v, --version             show the version\n"
                                     "  -h, --help                show this help\n"
                                     "  --                        what follows is a file, even if it begins with -\n");

QString help() { return QCoreApplication::translate("CommandLine", kHelp); }

// The options, parsed the same way for both paths.
struct Options {
    // The options are kept as members because they serve twice: the parser is filled with them,
    // and isSet() and value() are later asked with the same objects.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")}};
    // The commands are plain flags without a value, so their files arrive as positional arguments.
    // In "--agreement A B --xlsx OUT" the positional files are A and B, while OUT belongs to
    // --xlsx. Only --language and --xlsx take a value.
    QCommandLineOption agreement{QStringLiteral("agreement")};
    QCommandLineOption overTime{QStringLiteral("over-time")};
    QCommandLineOption recover{QStringLiteral("recover")};
    QCommandLineOption exportReport{QStringLiteral("export")};
    QCommandLineOption language{QStringLiteral("language"), QString(), QStringLiteral("code")};
    QCommandLineOption family{QStringLiteral("family")};
    QCommandLineOption xlsx{QStringLiteral("xlsx"), QString(), QStringLiteral("file")};
    // Declared after the options, though the constructor body would need them in any order. It is
    // used through parse(), not process(), which would print and end the program by itself.
    QCommandLineParser parser;
    Options()
    {
        // Without this "-help" would be read as the short options h, e, l and p. Read as a long
        // option it means --help, which is why the single-dash forms also stand in kCommands.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.addOptions({help, version, agreement, overTime, recover, exportReport, language, family, xlsx});
    }
    // False with the parser's message when an option is unknown.
    bool parse(const QStringList &arguments) { return parser.parse(arguments); }
    // Meaningful only after parse() has returned false.
    QString error() const
    {
        return parser.errorText() + u' ' + QCoreApplication::translate("CommandLine", "See corvanta --help.");
    }
};

// The words that keep the window from opening. --family and --xlsx are no commands by themselves,
// but are listed so that runCommand can explain that they need one. A new command belongs here as
// well as in Options, the help text and the count in runCommand.
const QStringList kCommands{QStringLiteral("-h"),          QStringLiteral("--help"),      QStringLiteral("-help"),
                            QStringLiteral("-v"),          QStringLiteral("--version"),   QStringLiteral("-version"),
                            QStringLiteral("--agreement"), QStringLiteral("--over-time"), QStringLiteral("--recover"),
                            QStringLiteral("--export"),    QStringLiteral("--family"),    QStringLiteral("--xlsx")};

void say(QIODevice &err, const QString &text) { err.write((text + u'\n').toUtf8()); }

// Declared ahead because the commands that can write a workbook come before its definition.
int saveWith(const QString &target, const FileWriter &write, QIODevice &err);

// Shares its name with the agreement namespace. Before "::" C++ looks up only namespaces and
// types, so agreement::compare still reaches the namespace.
int agreement(const QStringList &files, const QString &workbook, QIODevice &out, QIODevice &err)
{
    if (files.size() != 2) {
        say(err, QCoreApplication::translate("CommandLine",
                                             "--agreement needs two observation files. See corvanta --help."));
        return 2;
    }
    QList<agreement::Observation> inputs;
    // The results are matched to `files` by index, here and in overTime: result i is taken as the
    // outcome for files[i].
    const QList<observation::OpenResult> opened = observation::openFiles(files);
    for (qsizetype i = 0; i < opened.size(); ++i) {
        // A comparison needs both observations, so the first one that could not be read ends the
        // command, before `input` is dereferenced.
        if (!opened[i].input) {
            say(err, opened[i].error);
            return 2;
        }
        inputs << agreement::Observation{*opened[i].input, QFileInfo(files[i]).fileName(), files[i]};
    }
    const agreement::Report report = agreement::compare(inputs[0].input, inputs[1].input);
    // Two readable files can still be refused as a pair; the report then carries the reason and no
    // table is written.
    if (report.refused()) {
        say(err, report.refusal);
        return 2;
    }
    if (!workbook.isEmpty())
        return saveWith(workbook, agreement_workbook::writer(inputs[0], inputs[1], report), err);
    out.write(agreement::csv(report));
    return 0;
}

int overTime(const QStringList &files, const QString &workbook, QIODevice &out, QIODevice &err)
{
    if (files.size() < trends::kMinObservations || files.size() > trends::kMaxObservations) {
        say(err, QCoreApplication::translate("CommandLine",
                                             "--over-time takes %1 to %2 observation files. See corvanta --help.")
                     .arg(trends::kMinObservations)
                     .arg(trends::kMaxObservations));
        return 2;
    }
    QList<trends::Observation> opened;
    const QList<observation::OpenResult> reads = observation::openFiles(files);
    for (qsizetype i = 0; i < reads.size(); ++i) {
        // Unlike in agreement, a file that cannot be read is reported and left out. With three
        // files of which one fails, the other two are still set side by side and the status is 0.
        if (!reads[i].input) {
            say(err, reads[i].error);
            continue;
        }
        opened << trends::Observation{*reads[i].input, QFileInfo(files[i]).fileName()};
    }
    // Nothing could be read; each file's reason has already been given.
    if (opened.isEmpty())
        return 2;
    const trends::Overview overview = trends::build(opened);
    // A notice only: the table is still written after it.
    if (const QString students = overview.studentsMessage(); !students.isEmpty())
        say(err, students);
    if (!workbook.isEmpty())
        return saveWith(workbook, over_time_workbook::writer(overview), err);
    out.write(trends::csv(overview));
    return 0;
}

int recover(const QStringList &files, QIODevice &out, QIODevice &err)
{
    if (files.size() != 1) {
        say(err, QCoreApplication::translate("CommandLine", "--recover needs one journal. See corvanta --help."));
        return 2;
    }
    const journal::Recovery r = journal::readFile(files[0]);
    if (!r.ok()) {
        // Both values go into one arg() call, which fills the places in a single pass. Chained
        // calls would also replace a "%2" that happened to stand in the file name.
        say(err, QCoreApplication::translate("CommandLine", "%1 cannot be recovered: %2.")
                     .arg(QFileInfo(files[0]).fileName(), r.reason));
        return 2;
    }
    // The time stamp passed along is that of this run, not of the recording.
    const QByteArray bytes =
        observation::toJson(*r.summary, formatTimestamp(nowMicros()), QStringLiteral("Corvanta " FENNICK_VERSION));
    // A short or failed write counts as failure, so that a truncated observation is not reported
    // as recovered.
    return out.write(bytes) == bytes.size() ? 0 : 2;
}

// Written whole or not at all.
int saveWith(const QString &target, const FileWriter &write, QIODevice &err)
{
    // The writer returns the reason for a failure; an empty string means the file was written.
    if (const QString why = writeFileAtomicallyNow(target, write); !why.isEmpty()) {
        say(err, QCoreApplication::translate("CommandLine", "%1 cannot be written: %2.")
                     .arg(QDir::toNativeSeparators(target), why));
        return 2;
    }
    return 0;
}

// The report of a saved observation, as the results page exports it, in the
// chosen language; written whole or not at all.
int exportReport(const QStringList &files, const QString &languageName, bool family, QIODevice &err)
{
    if (files.size() != 2) {
        say(err, QCoreApplication::translate(
                     "CommandLine", "--export needs an observation file and the file to write. See corvanta --help."));
        return 2;
    }
    // An empty name means that no language was given, and falls through to English below.
    if (!languageName.isEmpty() && languageName != language::kEnglish && languageName != language::kSpanish) {
        say(err,
            QCoreApplication::translate("CommandLine", "%1 is not a report language: use en or es.").arg(languageName));
        return 2;
    }
    const QString target = files[1];
    // Only what follows the last dot counts, in any case: "report.final.PDF" gives "pdf". A name
    // without an extension gives an empty format, which is refused below.
    const QString format = QFileInfo(target).suffix().toLower();
    // Tested before the general list, so that --family with "out.csv" gets the message about the
    // summary, although csv is a valid format for the full report.
    if (family && format != QLatin1String("txt") && format != QLatin1String("pdf")) {
        say(err, QCoreApplication::translate("CommandLine", "%1: the family summary is written as .txt or .pdf.")
                     .arg(QFileInfo(target).fileName()));
        return 2;
    }
    // The final else below takes whatever is left as PDF, so this list must admit only formats
    // that have a branch there. A new format needs both.
    if (!QStringList{QStringLiteral("txt"), QStringLiteral("rtf"), QStringLiteral("pdf"), QStringLiteral("csv"),
                     QStringLiteral("xlsx")}
             .contains(format)) {
        say(err,
            QCoreApplication::translate("CommandLine", "%1: the report is written as .txt, .rtf, .pdf, .csv or .xlsx.")
                .arg(QFileInfo(target).fileName()));
        return 2;
    }
    // Read only after the arguments have passed, so a wrong language or extension is reported
    // first.
    const observation::ReadResult read = observation::readFile(files[0]);
    if (!read.ok()) {
        say(err, read.error);
        return 2;
    }
    const language::Texts lang =
        language::Texts::of(languageName == language::kSpanish ? language::Code::Spanish : language::Code::English);
    const results::Results r = results::Results::compute(*read.summary, lang);
    QByteArray bytes;
    // The two family branches come first because txt and pdf also name full reports. An RTF is
    // built from the same text as the TXT. The workbook has its own writer and returns directly;
    // the other formats collect their bytes for the common save at the end.
    if (family && format == QLatin1String("txt"))
        bytes = results::buildFamilySummary(r, lang).plainText().toUtf8();
    else if (family)
        bytes = results_report::familyPdf(r, lang);
    else if (format == QLatin1String("txt"))
        bytes = results::buildFullTxt(r, lang).toUtf8();
    else if (format == QLatin1String("rtf"))
        bytes = results::buildRtf(results::buildFullTxt(r, lang), lang).toUtf8();
    else if (format == QLatin1String("csv"))
        bytes = results::buildEventCsv(r.input);
    else if (format == QLatin1String("xlsx"))
        return saveWith(target, results_workbook::writer(r, lang), err);
    else
        bytes = results_report::pdf(r, results::ChartData::fromResults(r), lang);
    return saveWith(target, writerOf(bytes), err);
}

} // namespace

// Works on the raw arguments, as main calls it before any application object exists. The scan
// starts at 1 to skip the program's name.
bool wantsCommand(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // "corvanta -- --help" therefore opens a file called "--help" in a window.
        if (arguments[i] == QLatin1String("--"))
            return false; // files follow
        if (kCommands.contains(arguments[i]))
            return true;
    }
    return false;
}

int runCommand(const QStringList &arguments, QIODevice &out, QIODevice &err)
{
    Options o;
    if (!o.parse(arguments)) {
        say(err, o.error());
        return 2;
    }
    const QStringList files = o.parser.positionalArguments();
    // Help, then version, win over everything after them: "--help --export" prints the usage and
    // does not complain about missing files.
    if (o.parser.isSet(o.help)) {
        out.write(help().toUtf8());
        return 0;
    }
    if (o.parser.isSet(o.version)) {
        out.write("Corvanta " FENNICK_VERSION "\n");
        return 0;
    }
    // Each set flag counts as 1, so "--agreement --recover" gives 2 and is refused rather than one
    // being picked silently.
    const int commands = int(o.parser.isSet(o.agreement)) + int(o.parser.isSet(o.overTime)) +
                         int(o.parser.isSet(o.recover)) + int(o.parser.isSet(o.exportReport));
    if (commands > 1) {
        say(err,
            QCoreApplication::translate(
                "CommandLine", "Use one of --export, --agreement, --over-time and --recover. See corvanta --help."));
        return 2;
    }
    if (o.parser.isSet(o.xlsx) && !o.parser.isSet(o.agreement) && !o.parser.isSet(o.overTime)) {
        say(err, QCoreApplication::translate("CommandLine",
                                             "--xlsx goes with --agreement or --over-time. See corvanta --help."));
        return 2;
    }
    if (o.parser.isSet(o.exportReport))
        return exportReport(files, o.parser.value(o.language), o.parser.isSet(o.family), err);
    // With --export the function has already returned, so a --family still set here stands without
    // it.
    if (o.parser.isSet(o.family)) {
        say(err, QCoreApplication::translate("CommandLine", "--family goes with --export. See corvanta --help."));
        return 2;
    }
    if (o.parser.isSet(o.agreement))
        return agreement(files, o.parser.value(o.xlsx), out, err);
    if (o.parser.isSet(o.overTime))
        return overTime(files, o.parser.value(o.xlsx), out, err);
    if (o.parser.isSet(o.recover))
        return recover(files, out, err);
    // No command was set: the usage is shown, with the status of success.
    out.write(help().toUtf8());
    return 0;
}

// Expects arguments from which Qt has removed its own options; the parser would refuse those as
// unknown.
WindowArguments parseWindowArguments(const QStringList &arguments)
{
    Options o;
    if (!o.parse(arguments))
        return {{}, o.error()};
    const QStringList files = o.parser.positionalArguments();
    if (files.size() > 1)
        return {{},
                QCoreApplication::translate("CommandLine",
                                            "Corvanta opens one observation at a time. See corvanta --help.")};
    // value(0) gives an empty string when no file was named, where files[0] would be out of range.
    return {files.value(0), {}};
}

} // namespace fennick::cli
