// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliHost.h"
#include "cli/CommandLine.h"
#include "cli/FileListReader.h"
#include "cli/MiddleListCommand.h"
#include "cli/OutputStream.h"
#include "cli/QuotedName.h"
#include "cli/StopSignals.h"
#include "engine/BatchRun.h"
#include "engine/MiddleList.h"
#include "engine/TranslationCatalogue.h"
#include "filelist/FolderScan.h"
#include "platform/FileNameCodec.h"

#include <QCoreApplication>

#include <csignal>
#include <unistd.h>
#include <utility>

namespace
{

enum ExitStatus {
    AllProcessed = 0,
    StringsMissing = 1,
    UsageError = 2,
    ReadOrWriteFailed = 3,
    // The status a shell reports for a process ended by SIGPIPE, used when the run stops because
    // its reader went away.
    ReaderGone = 128 + SIGPIPE
};

void printText(int fd, const QString& text)
{
    // The stream is a temporary, so a failed write of help or version text is not reported.
    OutputStream(fd).write(FileNameCodec::encode(text));
}

// The arguments as the engine's file layer reads names: a file name that is
// not valid UTF-8 keeps its own bytes instead of turning into U+FFFD.
QStringList argumentsOf(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << FileNameCodec::decode(argv[i]);
    return arguments;
}

int exitStatusOf(const BatchRunSummary& summary, bool otherFailures)
{
    // A stop by signal outranks every other outcome. SIGINT (2), for example, gives 130.
    if (const int signal = StopSignals::received(); signal != 0)
        return 128 + signal;
    // An unreadable --files-from list that left nothing to do is a read failure.
    if (summary.refused && !otherFailures)
        return UsageError;
    // Read or write failures outrank missing strings, so a run with both returns 3, not 1.
    if (summary.failures > 0 || otherFailures)
        return ReadOrWriteFailed;
    if (summary.notFound > 0)
        return StringsMissing;
    return AllProcessed;
}

// The files of every --folder, found exactly as "Add All Files In Folder"
// finds them, then those of every --files-from list, then the FILE
// arguments. Each folder or list that cannot be read is reported and counted.
QStringList collectFiles(const CommandLine& line, CliHost& host, int& failures)
{
    QStringList files;
    for (const FolderRequest& request : line.folders) {
        const ScanResult result = FolderScan::addAllFilesInFolder(request.folder, request.extension);
        files += result.paths;
        for (const WalkFailure& failure : result.failures) {
            host.error(QuotedName::forMessage(failure.folder)
                + QCoreApplication::translate("CliHost", ": cannot read folder: ").toUtf8()
                + FileNameCodec::encode(failure.description));
            ++failures;
        }
    }
    for (const QString& list : line.filesFrom) {
        // A list is read into the same list of files, after the folders' paths. "-" is shown as
        // "standard input" rather than as a quoted name.
        if (const QString error = FileListReader::read(list, line.nulSeparated, files); !error.isEmpty()) {
            const QByteArray name = list == "-"
                ? QCoreApplication::translate("CliHost", "standard input").toUtf8()
                : QuotedName::forMessage(list);
            host.error(name + QCoreApplication::translate("CliHost", ": cannot read the file list: ").toUtf8()
                + FileNameCodec::encode(error));
            ++failures;
        }
    }
    // The FILE arguments come last, so their order follows the folders and lists.
    return files + line.files;
}

bool colourWanted(const CommandLine& line)
{
    if (line.colour != CommandLine::Colour::Auto)
        return line.colour == CommandLine::Colour::Always;
    // With the automatic setting, colour needs standard output to be a terminal. NO_COLOR set to
    // any non-empty value turns it off; an unset or empty NO_COLOR leaves it on.
    return ::isatty(STDOUT_FILENO) == 1 && qEnvironmentVariableIsEmpty("NO_COLOR");
}

int run(const CommandLine& line)
{
    // Installed before anything is written. With SIGPIPE ignored from then on, a closed reader
    // shows up as EPIPE in OutputStream rather than ending the process.
    StopSignals::install();
    // A preview without a results folder shows the files as in place.
    const bool inPlace = line.inPlace
        || (line.preview != CommandLine::Preview::None && line.options.resultsFolder.isEmpty());
    // Filter-only runs are treated as quiet. The last flag says whether "-" (standard input) is
    // among the FILE arguments.
    CliHost host({ line.quiet || line.filterOnly(), inPlace, line.preview, colourWanted(line),
        line.files.contains(QStringLiteral("-")) });
    MiddleList carried;
    // Carried middles that cannot be loaded stop the run before any file is touched.
    if (!MiddleListCommand::loadCarried(line, host, carried))
        return UsageError;
    int failures = 0;
    const QStringList files = collectFiles(line, host, failures);
    // Collecting middles takes the place of the normal run entirely; folder and list failures
    // still count toward its status.
    if (!line.collectMiddles.isEmpty()) {
        bool failed = false;
        const BatchRunSummary summary = MiddleListCommand::collect(line, host, files, carried, failed);
        return exitStatusOf(summary, failures > 0 || failed);
    }
    BatchRun::Config config { line.engine, inPlace };
    config.resultsToHost = line.preview != CommandLine::Preview::None;
    config.hostStream = QStringLiteral("-"); // standard input, its result to standard output
    config.stopRequests = &StopSignals::requests();
    BatchRun batch(host, config);
    batch.setBackupSuffix(line.backupSuffix);
    batch.carryMiddles(std::move(carried));
    const BatchRunSummary summary = batch.run(line.options, files);
    // A signal also closes the reader's side, so the reader is counted as gone only when no signal
    // arrived; a signal keeps its own status.
    const bool readerGone = host.readerGone() && StopSignals::received() == 0;
    // In a filter-only run the summary appears only when the run was stopped. Otherwise a quiet,
    // refused or readerless run prints none.
    if (!line.quiet && !summary.refused && !readerGone && (!line.filterOnly() || summary.stopped))
        host.printSummary(summary);
    if (readerGone)
        return ReaderGone;
    // Output that could not be written counts as a failure, giving status 3.
    return exitStatusOf(summary, failures > 0 || host.outputBroken());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vellumine-cli");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLUMINE_VERSION));
    // Installed before the command line is parsed, so the translate calls in this file return
    // translated help and error text.
    TranslationCatalogue::installQt();
    TranslationCatalogue::install(QStringLiteral("vellumine-cli"));

    const CommandLine line = CommandLine::parse(argumentsOf(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Help:
        printText(STDOUT_FILENO, line.helpText);
        return AllProcessed;
    case CommandLine::Action::Version:
        printText(
            STDOUT_FILENO, QStringLiteral("vellumine-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return AllProcessed;
    case CommandLine::Action::UsageError:
        // Without a specific error the usage text is shown; otherwise the error, prefixed with the
        // program name.
        if (line.error.isEmpty())
            printText(STDERR_FILENO,
                line.usageText
                    + QCoreApplication::translate(
                        "CliHost", "Try \"vellumine-cli --help\" for more information.\n"));
        else
            printText(STDERR_FILENO,
                QStringLiteral("vellumine-cli: %1\n").arg(line.error)
                    + QCoreApplication::translate(
                        "CliHost", "Try \"vellumine-cli --help\" for more information.\n"));
        return UsageError;
    case CommandLine::Action::Run:
        break;
    }
    const int status = run(line);
    // Only now, with every result in place and every thread of the run gone.
    StopSignals::endByReceivedSignal();
    if (status == ReaderGone)
        StopSignals::endByBrokenPipe();
    // Reached with ReaderGone only when SIGPIPE was already ignored at start; then 141 is returned
    // as a plain status.
    return status;
}
