// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/MiddleListCommand.h"

#include "cli/QuotedName.h"
#include "cli/StopSignals.h"
#include "engine/MiddleCollector.h"
#include "engine/MiddleList.h"
#include "engine/MiddleListFile.h"
#include "engine/MiddleListWriter.h"
#include "platform/FileNameCodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <memory>
#include <unistd.h>

namespace
{

// Reads all of standard input at once and parses it as one list. DontCloseHandle leaves descriptor
// 0 open when the QFile goes away.
void readStandardInput(const CommandLine& line, MiddleList& middles)
{
    QFile in;
    if (!in.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        throw CommandError(in.errorString());
    const QByteArray content = in.readAll();
    // readAll does not report failure by itself, so the device's error state is checked
    // afterwards.
    if (in.error() != QFileDevice::NoError)
        throw CommandError(in.errorString());
    // The reader gets this run's options.x and options.y, so a list that is not this run's can
    // fail here and reach the caller as a CommandError.
    MiddleListFile::read(content, line.options.x, line.options.y, middles);
}

// The list's file: replaced only once it is complete. Standard output gets
// it as it is made; a list cut short there is refused when read.
std::unique_ptr<QFileDevice> openList(const QString& list)
{
    if (CommandLine::isStandardStream(list)) {
        auto out = std::make_unique<QFile>();
        if (!out->open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw CommandError(out->errorString());
        return out;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit. The name goes
    // through encode and then decodeName so its bytes match how Qt maps names to bytes.
    auto file = std::make_unique<QSaveFile>(QFile::decodeName(FileNameCodec::encode(list)));
    if (!file->open(QIODevice::WriteOnly))
        throw CommandError(file->errorString());
    return file;
}

void close(QFileDevice& device)
{
    // A save file must be committed to replace its target; standard output only needs flushing.
    if (auto* save = qobject_cast<QSaveFile*>(&device)) {
        if (!save->commit())
            throw CommandError(save->errorString());
    } else if (!device.flush()) {
        throw CommandError(device.errorString());
    }
}

} // namespace

bool MiddleListCommand::loadCarried(const CommandLine& line, CliHost& host, MiddleList& middles)
{
    for (const QString& list : line.carryMiddles) {
        try {
            if (CommandLine::isStandardStream(list))
                readStandardInput(line, middles);
            else
                MiddleListFile::readFile(list, line.options.x, line.options.y, middles);
        } catch (const CommandError& error) {
            host.error(CliHost::nameOf(list) + ": " + FileNameCodec::encode(error.description()));
            // Reading stops at the first failing list, but lists read before it stay appended to
            // `middles`.
            return false;
        }
    }
    return true;
}

BatchRunSummary MiddleListCommand::collect(
    const CommandLine& line, CliHost& host, const QStringList& files, const MiddleList& carried, bool& failed)
{
    BatchRunSummary summary;
    try {
        const std::unique_ptr<QFileDevice> device = openList(line.collectMiddles);
        MiddleListWriter writer(*device, line.options.x, line.options.y);
        // The carried middles go first, so the new list holds them followed by this run's.
        writer.add(carried);
        summary
            = MiddleCollector(host, line.engine, &StopSignals::requests()).run(line.options, files, writer);
        // A stopped collection leaves no list behind.
        if (!summary.stopped && StopSignals::received() == 0) {
            // When the run was stopped or a stop signal arrived, this is skipped. The QSaveFile is
            // then destroyed uncommitted, so any existing file keeps its old contents.
            writer.finish();
            close(*device);
        }
        // The summary is printed even after a stop, with the count of middles the writer took.
        if (!line.quiet)
            host.printCollectSummary(summary, writer.count());
    } catch (const CommandError& error) {
        // If opening, running or committing throws, `summary` keeps whatever was last assigned,
        // which is the default when run itself failed.
        failed = true;
        host.error(QuotedName::forMessage(line.collectMiddles) + ": "
            + QCoreApplication::translate("CliHost", "cannot write: ").toUtf8()
            + FileNameCodec::encode(error.description()));
    }
    return summary;
}
