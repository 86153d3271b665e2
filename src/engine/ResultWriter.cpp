// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultWriter.h"

#include "engine/OutputPath.h"
#include "engine/ResultFile.h"
#include "engine/RunMessages.h"
#include "engine/RunReport.h"
#include "engine/RunState.h"
#include "platform/PlatformError.h"

#include <cerrno>

void ResultWriter::write(GuardedCommand& cmd, std::unique_ptr<ResultFile> output, const QString& path,
    FileBytes& input, qint64 size)
{
    const FileIdentity& source = input.source;
    const QString folder = FolderOf(m_state.outputPath);
    if (!m_state.visitedFolders.contains(folder)) {
        m_state.visitedFolders.insert(folder);
        RemoveStrayTemporaries(folder);
    }
    output->setBackupSuffix(m_backupSuffix);
    const Claim claimed = claim(cmd, *output, path, source);
    if (claimed.refused)
        return;
    const bool complete = cmd.run(160, [&] { writeOutput(*output, path, source); }) && claimed.complete;
    if (!complete) {
        cmd.run(162, [&] { output->close(); });
        // Only a target this file claimed is free again, never an earlier file's.
        if (claimed.taken)
            m_state.targets.dropClaim();
        return;
    }
    // A result made as it is written may come to nothing (see ResultFile::Producer).
    if (output->withdrawn()) {
        if (claimed.taken)
            m_state.targets.dropClaim();
        return;
    }
    if (output->leftUntouched()) {
        m_report.resultInPlace(*output);
        return;
    }
    place(cmd, std::move(output), path, input, size);
}

ResultWriter::Claim ResultWriter::claim(
    GuardedCommand& cmd, ResultFile& output, const QString& path, const FileIdentity& source)
{
    Claim claimed;
    claimed.complete = cmd.run(158, [&] {
        createOutput(output);
        m_state.targets.guardInput(output, m_state.outputPath, path, source);
        // A result never replaces one this run wrote: the second of two files
        // of one name would silently take the place of the first. One that
        // leaves the file as it is replaces nothing.
        if (output.leftUntouched())
            return;
        claimed.taken = m_state.targets.claimFile(output.target());
        claimed.refused = !claimed.taken;
        if (claimed.refused)
            throw CommandError(RunMessages::alreadyWritten(m_state.outputPath), FailureKind::TargetTaken);
    });
    return claimed;
}

void ResultWriter::place(GuardedCommand& cmd, std::unique_ptr<ResultFile> output, const QString& path,
    FileBytes& input, qint64 size)
{
    if (!output->replacesFile())
        m_state.targets.createsFile();
    // A result that can wait unnamed joins the group; any other is put in
    // place at once, after those before it.
    if (output->finish()) {
        m_state.group.add(
            { std::move(output), std::move(input.lock), m_state.current, path, m_state.outputPath, size });
        if (m_state.group.full())
            m_report.commitGroup(RunReport::GroupCommit::Later);
        return;
    }
    m_report.commitGroup();
    if (cmd.run(162, [&] { output->close(); }))
        m_report.resultInPlace(*output);
}

bool ResultWriter::madeRoom(const CommandError& failure)
{
    const QString& why = failure.description();
    if ((why != PlatformErrorText(ENOSPC) && why != PlatformErrorText(EDQUOT)) || !m_state.group.holdsFiles())
        return false;
    m_report.commitGroup();
    m_state.group.freeReplaced();
    return true;
}

void ResultWriter::createOutput(ResultFile& output)
{
    try {
        output.create(m_state.outputPath);
    } catch (const CommandError& failure) {
        if (!madeRoom(failure))
            throw;
        output.create(m_state.outputPath);
    }
}

void ResultWriter::writeOutput(ResultFile& output, const QString& path, const FileIdentity& source)
{
    try {
        output.write();
    } catch (const CommandError& failure) {
        // The failed write gave up its temporary file: a new one is made.
        if (!madeRoom(failure))
            throw;
        output.create(m_state.outputPath);
        m_state.targets.guardInput(output, m_state.outputPath, path, source);
        output.write();
    }
}

void ResultWriter::deliver(GuardedCommand& cmd, const BatchResult& result, bool claims)
{
    if (claims && !cmd.run(158, [&] {
            if (!m_state.targets.claimPath(m_state.outputPath))
                throw CommandError(RunMessages::alreadyWritten(m_state.outputPath), FailureKind::TargetTaken);
        }))
        return;
    m_report.commitGroup();
    if (cmd.run(160, [&] { m_host.takeResult(result); }))
        ++m_state.summary.delivered;
    else if (claims)
        m_state.targets.dropClaim();
}
