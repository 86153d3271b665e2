#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

#include <algorithm>

namespace
{

struct Options {
    QCommandLineOption start { { "x", "start" }, "start string X (required, not empty)", "TEXT" };
    QCommandLineOption end { { "y", "end" }, "end string Y (required, not empty)", "TEXT" };
    QCommandLineOption removeDelimiters { { "d", "remove-delimiters" },
        "remove X and Y too (delimiter mode 1)" };
    QCommandLineOption addEnter { { "e", "add-enter" }, "put a line break where a stretch was emptied" };
    QCommandLineOption replace { { "r", "replace" }, "replacement text (default: empty)", "TEXT" };
    QCommandLineOption output { { "o", "output" }, "results folder", "DIR" };
    QCommandLineOption inPlace { "in-place", "write each result over its own input file" };
    QCommandLineOption engine { "engine", "rewriting engine: fast or literal (default fast)", "fast|literal",
        "fast" };
    QCommandLineOption folder { "folder",
        "add the files below DIR as \"Add All Files In Folder\" does (repeatable; each needs its --ext)",
        "DIR" };
    QCommandLineOption ext { "ext",
        "extension answer for the --folder in the same position: * for every file, txt for *.txt, ...",
        "EXT" };
    QCommandLineOption quiet { { "q", "quiet" },
        "no \"String not found in: \" messages and no closing message; failures are "
        "always reported" };
};

void describe(QCommandLineParser& parser, const Options& o)
{
    parser.setApplicationDescription(
        "Removes, in every FILE, each stretch from the start string X to the next end string Y,\n"
        "and writes each result under the file's own name into the results folder.\n"
        "The files found with --folder come first, then the FILE arguments.\n"
        "Exit status: 0 every file processed; 1 some file lacked the strings;\n"
        "2 usage error; 3 some read or write failed, or some folder could not be read.");
    parser.addOptions({ o.start, o.end, o.removeDelimiters, o.addEnter, o.replace, o.output, o.inPlace,
        o.engine, o.folder, o.ext, o.quiet });
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("FILE", "files to process, in order (\"--\" ends the options)", "FILE...");
}

QString checkConsistency(const QCommandLineParser& parser, const Options& o, const CommandLine& line)
{
    if (line.options.x.isEmpty())
        return "the start string (-x) is required and must not be empty";
    if (line.options.y.isEmpty())
        return "the end string (-y) is required and must not be empty";
    if (parser.isSet(o.output) == line.inPlace)
        return "give exactly one of --output and --in-place";
    if (parser.values(o.folder).size() != parser.values(o.ext).size())
        return "give one --ext for every --folder, in the same order";
    for (const FolderRequest& request : line.folders) {
        if (request.folder.isEmpty())
            return "the folder (--folder) must not be empty";
        if (request.extension.isEmpty())
            return "the extension (--ext) must not be empty";
    }
    if (line.files.isEmpty() && line.folders.isEmpty())
        return "no files given";
    const QString engine = parser.value(o.engine);
    if (engine != "fast" && engine != "literal")
        return "unknown engine \"" + engine + "\" (use fast or literal)";
    return {};
}

} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    QCommandLineParser parser;
    const Options o;
    describe(parser, o);
    line.helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        line.error = parser.errorText();
        return line;
    }
    if (parser.isSet("help")) {
        line.action = Action::Help;
        return line;
    }
    if (parser.isSet("version")) {
        line.action = Action::Version;
        return line;
    }
    line.options.x = parser.value(o.start);
    line.options.y = parser.value(o.end);
    line.options.replacement = parser.value(o.replace);
    line.options.delimiterMode = parser.isSet(o.removeDelimiters) ? 1 : 0;
    line.options.lineBreakFlag = parser.isSet(o.addEnter) ? 1 : 0;
    line.options.resultsFolder = parser.value(o.output);
    line.inPlace = parser.isSet(o.inPlace);
    line.quiet = parser.isSet(o.quiet);
    line.engine = parser.value(o.engine) == "literal" ? RewriteEngine::Literal : RewriteEngine::Fast;
    line.files = parser.positionalArguments();
    const QStringList folders = parser.values(o.folder);
    const QStringList extensions = parser.values(o.ext);
    for (qsizetype i = 0; i < std::min(folders.size(), extensions.size()); ++i)
        line.folders.append({ folders[i], extensions[i] });
    line.error = checkConsistency(parser, o, line);
    line.action = line.error.isEmpty() ? Action::Run : Action::UsageError;
    return line;
}
