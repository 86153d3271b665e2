#include "BatchRun.h"
#include "CliHost.h"
#include "CommandLine.h"
#include "FileNameCodec.h"
#include "FolderScan.h"

#include <QCoreApplication>

#include <cstdio>

namespace
{

enum ExitStatus { AllProcessed = 0, StringsMissing = 1, UsageError = 2, ReadOrWriteFailed = 3 };

void printText(std::FILE* out, const QString& text)
{
    const QByteArray bytes = FileNameCodec::encode(text);
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), out);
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

int exitStatusOf(const BatchRunSummary& summary)
{
    if (summary.refused)
        return UsageError;
    if (summary.failures > 0)
        return ReadOrWriteFailed;
    if (summary.notFound > 0)
        return StringsMissing;
    return AllProcessed;
}

// The files of every --folder, found exactly as "Add All Files In Folder"
// finds them, then the FILE arguments. Each folder that cannot be read is
// reported and counted.
QStringList collectFiles(const CommandLine& line, int& walkFailures)
{
    QStringList files;
    for (const FolderRequest& request : line.folders) {
        const ScanResult result = FolderScan::addAllFilesInFolder(request.folder, request.extension);
        files += result.paths;
        for (const WalkFailure& failure : result.failures) {
            printText(
                stderr, QStringLiteral("Error: %1 (folder: %2)\n").arg(failure.description, failure.folder));
            ++walkFailures;
        }
    }
    return files + line.files;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("vellumine-cli");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLUMINE_VERSION));

    const CommandLine line = CommandLine::parse(argumentsOf(argc, argv));
    switch (line.action) {
    case CommandLine::Action::Help:
        printText(stdout, line.helpText);
        return AllProcessed;
    case CommandLine::Action::Version:
        printText(stdout, QStringLiteral("vellumine-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return AllProcessed;
    case CommandLine::Action::UsageError:
        printText(stderr,
            QStringLiteral("vellumine-cli: %1\nTry \"vellumine-cli --help\" for more information.\n")
                .arg(line.error));
        return UsageError;
    case CommandLine::Action::Run:
        break;
    }

    int walkFailures = 0;
    const QStringList files = collectFiles(line, walkFailures);
    CliHost host(stderr, line.quiet);
    BatchRun run(host, BatchRun::Config { line.engine, line.inPlace });
    const int status = exitStatusOf(run.run(line.options, files));
    return walkFailures > 0 ? ReadOrWriteFailed : status;
}
