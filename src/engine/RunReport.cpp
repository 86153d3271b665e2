// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RunReport.h"

#include "engine/OutputPath.h"
#include "engine/ResultFile.h"
#include "engine/RunState.h"

void RunReport::show(BatchMessage kind, const QString& text)
{
    // Waiting results are placed first, so that their failures are reported before this message.
    commitGroup();
    m_host.showMessage(kind, text);
}

void RunReport::reportFailure(const StepFailure& failure)
{
    commitGroup();
    countFailure(m_state.current);
    m_host.reportFailure(failure, m_state.outputPath);
}

void RunReport::countFailure(qsizetype item)
{
    ++m_state.summary.failures;
    // Each failure adds to failures, but failedFiles grows only for a new item: two failures of
    // item 3 in a row add 2 and 1.
    if (item != m_lastFailedItem)
        ++m_state.summary.failedFiles;
    m_lastFailedItem = item;
}

void RunReport::commitGroup(GroupCommit when)
{
    if (m_state.group.empty())
        return;
    bool resumed = false;
    const auto done = [&](ResultGroup::Entry& entry, const QString* failure) {
        if (!failure) {
            resultInPlace(*entry.result);
            return;
        }
        // A failed entry of an earlier file is reported under that file after telling the host it
        // resumed.
        if (entry.item != m_state.current) {
            m_host.fileResumed(entry.item, entry.path);
            resumed = true;
        }
        countFailure(entry.item);
        m_host.reportFailure(StepFailure { 162, *failure }, entry.outputPath);
    };
    if (when == GroupCommit::Later)
        m_state.group.commitLater(done);
    else
        m_state.group.commit(done);
    const qsizetype current = m_state.current;
    // The host is then returned to the file in hand, if it is a listed one.
    if (resumed && current >= 0 && current < m_state.paths.size())
        m_host.fileResumed(current, m_state.paths.at(current));
}

void RunReport::resultInPlace(const ResultFile& output)
{
    ++m_state.summary.written;
    // A file left as it was counts as written and unchanged, with no target or folder recorded.
    if (output.leftUntouched()) {
        ++m_state.summary.unchanged;
        return;
    }
    m_state.targets.resultPlaced(output.targetFound());
    m_state.resultFolders.insert(FolderOf(output.target()));
}

bool RunReport::givenUp()
{
    if (!m_state.fileStop.givenUp())
        return false;
    m_state.summary.stopped = true;
    m_state.summary.abandoned = true;
    return true;
}
