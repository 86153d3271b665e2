// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>

namespace
{

const char* const kSynopsis = QT_TRANSLATE_NOOP("CommandLine",
    "Usage: vellumine-cli -x START -y END [options] (-o DIR | --in-place) FILE...\n"
    "       vellumine-cli -x START -y END [options] (--dry-run | --diff) FILE...\n"
    "       vellumine-cli -x START -y END [options] -   (standard input to standard output)\n"
    "       vellumine-cli -x START -y END --collect-middles LIST [--carry-middles LIST]... FILE...\n");

const char* const kExamples = QT_TRANSLATE_NOOP("CommandLine",
    "\nExamples:\n"
    "  Remove every script block from the HTML files below site/, in place, keeping\n"
    "  each replaced file as NAME.orig:\n"
    "    vellumine-cli -x '<script' -y '</script>' -d --in-place --backup=.orig \\\n"
    "        --folder site --ext html\n"
    "  See first what that would change:\n"
    "    vellumine-cli -x '<script' -y '</script>' -d --diff --folder site --ext html"
    " | less -R\n"
    "  Files found by find, any number and any names, as one run into out/:\n"
    "    find . -name '*.txt' -print0 | vellumine-cli -x '[' -y ']' -o out"
    " --files-from - -0\n"
    "  In a pipe:\n"
    "    printf '[a]b' | vellumine-cli -x '[' -y ']' -d -      (prints b)\n"
    "  A list cut in two, the second half run apart with the first half's middles,\n"
    "  giving the bytes one run over the whole list gives:\n"
    "    vellumine-cli -x '[' -y ']' --collect-middles a.mid --files-from part1\n"
    "    vellumine-cli -x '[' -y ']' -o out --files-from part1\n"
    "    vellumine-cli -x '[' -y ']' -o out --carry-middles a.mid --files-from part2\n");

struct Options {
    QCommandLineOption start { { "x", "start" },
        QT_TRANSLATE_NOOP("CommandLine", "start string X (required, not empty)"), "TEXT" };
    QCommandLineOption end { { "y", "end" },
        QT_TRANSLATE_NOOP("CommandLine", "end string Y (required, not empty)"), "TEXT" };
    QCommandLineOption removeDelimiters { { "d", "remove-delimiters" },
        QT_TRANSLATE_NOOP("CommandLine", "remove X and Y too (delimiter mode 1)") };
    QCommandLineOption addEnter { { "e", "add-enter" },
        QT_TRANSLATE_NOOP("CommandLine", "put a line break where a stretch was emptied") };
    QCommandLineOption replace { { "r", "replace" },
        QT_TRANSLATE_NOOP("CommandLine", "replacement text (default: empty)"), "TEXT" };
    QCommandLineOption output { { "o", "output" },
        QT_TRANSLATE_NOOP("CommandLine", "results folder (not empty)"), "DIR" };
    QCommandLineOption inPlace { "in-place",
        QT_TRANSLATE_NOOP("CommandLine", "write each result over its own input file") };
    QCommandLineOption backup { "backup",
        QT_TRANSLATE_NOOP("CommandLine",
            "with --in-place: keep each replaced file as NAME~ (--backup=SUFFIX: NAME followed by SUFFIX)") };
    QCommandLineOption backupSuffix { "backup-suffix", "", "SUFFIX" };
    QCommandLineOption dryRun { "dry-run",
        QT_TRANSLATE_NOOP("CommandLine",
            "write nothing; list each file that would change, with the stretches found in it") };
    QCommandLineOption diff { "diff",
        QT_TRANSLATE_NOOP(
            "CommandLine", "write nothing; print a unified diff of every file that would change") };
    QCommandLineOption colour { "color",
        QT_TRANSLATE_NOOP("CommandLine",
            "colour the diff: auto (on a terminal, the default), always or never; --color alone is always"),
        "WHEN", "auto" };
    QCommandLineOption filesFrom { "files-from",
        QT_TRANSLATE_NOOP("CommandLine",
            "also process the paths listed in FILE, one a line (- reads standard input; repeatable)"),
        "FILE" };
    QCommandLineOption null { { "0", "null" },
        QT_TRANSLATE_NOOP("CommandLine", "the --files-from lists are separated by NUL bytes, not lines") };
    QCommandLineOption engine { "engine",
        QT_TRANSLATE_NOOP("CommandLine", "rewriting engine: fast or literal (default fast)"), "fast|literal",
        "fast" };
    QCommandLineOption folder { "folder",
        QT_TRANSLATE_NOOP("CommandLine",
            "add the files below DIR as \"Add All Files In Folder\" does (repeatable; each needs its --ext)"),
        "DIR" };
    QCommandLineOption ext { "ext",
        QT_TRANSLATE_NOOP("CommandLine",
            "extension answer for the --folder in the same position: * for every file, txt for *.txt, ..."),
        "EXT" };
    QCommandLineOption collect { "collect-middles",
        QT_TRANSLATE_NOOP("CommandLine",
            "write no result: write the middles this run would collect (after those of --carry-middles) "
            "to LIST (- for standard output)"),
        "LIST" };
    QCommandLineOption carry { "carry-middles",
        QT_TRANSLATE_NOOP("CommandLine",
            "start the run with the middles in LIST, as if the files they came from had come first "
            "(repeatable, in order; made by --collect-middles with the same -x and -y)"),
        "LIST" };
    QCommandLineOption quiet { { "q", "quiet" },
        QT_TRANSLATE_NOOP("CommandLine",
            "no \"String not found in: \" messages, no closing message and no summary; failures are "
            "always reported") };
    QCommandLineOption help { { "h", "help" }, QT_TRANSLATE_NOOP("CommandLine", "show this help") };
    QCommandLineOption helpAll { "help-all", QT_TRANSLATE_NOOP("CommandLine", "show this help") };
    QCommandLineOption version { { "V", "version" }, QT_TRANSLATE_NOOP("CommandLine", "show the version") };
};

void describe(QCommandLineParser& parser, Options& o)
{
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine",
        "Removes, in every FILE, each stretch from the start string X to the next end string Y,\n"
        "and writes each result under the file's own name into the results folder, or over the\n"
        "file itself. The files found with --folder come first, then those of --files-from, then\n"
        "the FILE arguments; all are one run, in that order. FILE - is standard input, its result\n"
        "goes to standard output.\n"
        "On stderr: one line per file that failed, and a summary at the end.\n"
        "Exit status: 0 every file processed; 1 some file lacked the strings; 2 usage error;\n"
        "3 some read or write failed, or some folder could not be read; 128+N stopped by signal N\n"
        "(130 Ctrl-C, 143 kill), after the file in hand was finished."));
    o.backupSuffix.setFlags(QCommandLineOption::HiddenFromHelp);
    for (QCommandLineOption* option : { &o.start, &o.end, &o.removeDelimiters, &o.addEnter, &o.replace,
             &o.output, &o.inPlace, &o.backup, &o.dryRun, &o.diff, &o.colour, &o.filesFrom, &o.null,
             &o.folder, &o.ext, &o.collect, &o.carry, &o.quiet, &o.engine, &o.help, &o.helpAll, &o.version })
        option->setDescription(QCoreApplication::translate("CommandLine", option->description().toUtf8()));
    parser.addOptions({ o.start, o.end, o.removeDelimiters, o.addEnter, o.replace, o.output, o.inPlace,
        o.backup, o.backupSuffix, o.dryRun, o.diff, o.colour, o.filesFrom, o.null, o.folder, o.ext, o.collect,
        o.carry, o.quiet, o.engine, o.help, o.helpAll, o.version });
    parser.addPositionalArgument(QStringLiteral("FILE"),
        QCoreApplication::translate("CommandLine", "files to process, in order (\"--\" ends the options)"),
        QStringLiteral("FILE..."));
}

// --backup and --color take their value only after "=", as GNU tools do, so
// "--backup FILE" keeps FILE a file; QCommandLineParser wants a fixed arity.
QStringList withOptionalValues(const QStringList& arguments)
{
    QStringList out;
    bool options = true;
    for (const QString& argument : arguments) {
        if (options && argument == QLatin1String("--"))
            options = false;
        if (options && argument.startsWith(QLatin1String("--backup=")))
            out << "--backup"
                << "--backup-suffix=" + argument.mid(9);
        else if (options && argument == QLatin1String("--color"))
            out << "--color=always";
        else
            out << argument;
    }
    return out;
}

// Collecting writes its list and nothing else.
QString checkCollecting(const QCommandLineParser& parser, const Options& o, const CommandLine& line)
{
    if (parser.isSet(o.output) || line.inPlace || parser.isSet(o.backup) || parser.isSet(o.dryRun)
        || parser.isSet(o.diff))
        return QCoreApplication::translate("CommandLine",
            "--collect-middles writes no results: give none of --output, --in-place, --backup, --dry-run, "
            "--diff");
    if (line.collectMiddles.isEmpty())
        return QCoreApplication::translate("CommandLine", "the list (--collect-middles) must not be empty");
    if (line.files.contains(QStringLiteral("-")))
        return QCoreApplication::translate(
            "CommandLine", "--collect-middles reads no standard input (-) as a file");
    return {};
}

QString checkTargets(const QCommandLineParser& parser, const Options& o, const CommandLine& line)
{
    if (parser.isSet(o.collect))
        return checkCollecting(parser, o, line);
    const bool output = parser.isSet(o.output);
    if (output && line.inPlace)
        return QCoreApplication::translate("CommandLine", "give only one of --output and --in-place");
    if (output && line.options.resultsFolder.isEmpty())
        return QCoreApplication::translate("CommandLine", "the results folder (-o) must not be empty");
    if (!output && !line.inPlace && line.preview == CommandLine::Preview::None && !line.filterOnly())
        return QCoreApplication::translate(
            "CommandLine", "give --output DIR or --in-place (or --dry-run or --diff to write nothing)");
    if (parser.isSet(o.backup) && !line.inPlace)
        return QCoreApplication::translate("CommandLine", "--backup needs --in-place");
    // An empty suffix would name the backup as the file it keeps.
    if (parser.isSet(o.backupSuffix) && parser.value(o.backupSuffix).isEmpty())
        return QCoreApplication::translate(
            "CommandLine", "the backup suffix (--backup=SUFFIX) must not be empty");
    if (parser.isSet(o.dryRun) && parser.isSet(o.diff))
        return QCoreApplication::translate("CommandLine", "give only one of --dry-run and --diff");
    return {};
}

QString checkFiles(const QCommandLineParser& parser, const Options& o, const CommandLine& line)
{
    if (parser.values(o.folder).size() != parser.values(o.ext).size())
        return QCoreApplication::translate(
            "CommandLine", "give one --ext for every --folder, in the same order");
    for (const FolderRequest& request : line.folders) {
        if (request.folder.isEmpty())
            return QCoreApplication::translate("CommandLine", "the folder (--folder) must not be empty");
        if (request.extension.isEmpty())
            return QCoreApplication::translate("CommandLine", "the extension (--ext) must not be empty");
    }
    if (line.nulSeparated && line.filesFrom.isEmpty())
        return QCoreApplication::translate("CommandLine", "-0 (--null) needs --files-from");
    const qsizetype stdinUses = line.files.count(QStringLiteral("-"))
        + line.filesFrom.count(QStringLiteral("-")) + line.carryMiddles.count(QStringLiteral("-"));
    if (stdinUses > 1)
        return QCoreApplication::translate("CommandLine", "standard input (-) can be read only once");
    if (line.carryMiddles.contains(QString()))
        return QCoreApplication::translate("CommandLine", "the list (--carry-middles) must not be empty");
    // Collecting from carried lists alone joins them.
    const bool joins = parser.isSet(o.collect) && !line.carryMiddles.isEmpty();
    if (line.files.isEmpty() && line.folders.isEmpty() && line.filesFrom.isEmpty() && !joins)
        return QCoreApplication::translate("CommandLine", "no files given");
    return {};
}

QString checkConsistency(const QCommandLineParser& parser, const Options& o, const CommandLine& line)
{
    if (line.options.x.isEmpty())
        return QCoreApplication::translate(
            "CommandLine", "the start string (-x) is required and must not be empty");
    if (line.options.y.isEmpty())
        return QCoreApplication::translate(
            "CommandLine", "the end string (-y) is required and must not be empty");
    const QString engine = parser.value(o.engine);
    if (engine != "fast" && engine != "literal")
        return QCoreApplication::translate("CommandLine", "unknown engine \"%1\" (use fast or literal)")
            .arg(engine);
    const QString colour = parser.value(o.colour);
    if (colour != "auto" && colour != "always" && colour != "never")
        return QCoreApplication::translate(
            "CommandLine", "unknown --color \"%1\" (use auto, always or never)")
            .arg(colour);
    if (QString files = checkFiles(parser, o, line); !files.isEmpty())
        return files;
    return checkTargets(parser, o, line);
}

void readValues(const QCommandLineParser& parser, const Options& o, CommandLine& line)
{
    line.options.x = parser.value(o.start);
    line.options.y = parser.value(o.end);
    line.options.replacement = parser.value(o.replace);
    line.options.delimiterMode
        = parser.isSet(o.removeDelimiters) ? DelimiterMode::RemoveDelimiters : DelimiterMode::KeepDelimiters;
    line.options.lineBreakFlag = parser.isSet(o.addEnter);
    line.options.resultsFolder = parser.value(o.output);
    line.inPlace = parser.isSet(o.inPlace);
    if (parser.isSet(o.backup))
        line.backupSuffix = parser.isSet(o.backupSuffix) ? parser.value(o.backupSuffix) : QStringLiteral("~");
    line.preview = parser.isSet(o.diff) ? CommandLine::Preview::Diff
        : parser.isSet(o.dryRun)        ? CommandLine::Preview::List
                                        : CommandLine::Preview::None;
    const QString colour = parser.value(o.colour);
    line.colour = colour == "always" ? CommandLine::Colour::Always
        : colour == "never"          ? CommandLine::Colour::Never
                                     : CommandLine::Colour::Auto;
    line.quiet = parser.isSet(o.quiet);
    line.engine = parser.value(o.engine) == "literal" ? RewriteEngine::Literal : RewriteEngine::Fast;
    line.files = parser.positionalArguments();
    line.filesFrom = parser.values(o.filesFrom);
    line.nulSeparated = parser.isSet(o.null);
    line.collectMiddles = parser.value(o.collect);
    line.carryMiddles = parser.values(o.carry);
    const QStringList folders = parser.values(o.folder);
    const QStringList extensions = parser.values(o.ext);
    for (qsizetype i = 0; i < std::min(folders.size(), extensions.size()); ++i)
        line.folders.append({ folders[i], extensions[i] });
}

} // namespace

bool CommandLine::filterOnly() const
{
    return files == QStringList { QStringLiteral("-") } && folders.isEmpty() && filesFrom.isEmpty();
}

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    line.usageText = QCoreApplication::translate("CommandLine", kSynopsis);
    QCommandLineParser parser;
    Options o;
    describe(parser, o);
    line.helpText = parser.helpText();
    // Qt's own synopsis line gives way to ours.
    line.helpText.replace(0, line.helpText.indexOf('\n') + 1, line.usageText + '\n');
    line.helpText += QCoreApplication::translate("CommandLine", kExamples);
    if (arguments.size() <= 1)
        return line; // a usage error without a message: the synopsis says it all
    if (!parser.parse(withOptionalValues(arguments))) {
        line.error = parser.errorText();
        return line;
    }
    if (parser.isSet(o.help) || parser.isSet(o.helpAll)) {
        line.action = Action::Help;
        return line;
    }
    if (parser.isSet(o.version)) {
        line.action = Action::Version;
        return line;
    }
    readValues(parser, o, line);
    line.error = checkConsistency(parser, o, line);
    line.action = line.error.isEmpty() ? Action::Run : Action::UsageError;
    return line;
}
