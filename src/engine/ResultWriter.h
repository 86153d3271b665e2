// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class BatchRunHost;
class CommandError;
class GuardedCommand;
class ResultFile;
class RunReport;
struct BatchResult;
struct FileBytes;
struct FileIdentity;
struct RunState;

// The last steps of a file: its result claimed, written and put in place
// (joining the group of results that wait for one sync), or handed to the
// host that takes it.
class ResultWriter
{
public:
    ResultWriter(BatchRunHost& host, RunState& state, RunReport& report, QString backupSuffix)
        : m_host(host)
        , m_state(state)
        , m_report(report)
        , m_backupSuffix(std::move(backupSuffix))
    {
    }

    // Steps 158 to 162 of the result of `path` (read as `input`, whose lock
    // it takes along until the result is in place); `size` is what it
    // holds in memory.
    void write(GuardedCommand& cmd, std::unique_ptr<ResultFile> output, const QString& path, FileBytes& input,
        qint64 size);
    // Steps 158 and 160 of a result the host takes; `claims` is false for
    // the host's own stream, which has no file of its own to claim.
    void deliver(GuardedCommand& cmd, const BatchResult& result, bool claims);

private:
    struct Claim {
        bool complete = false; // step 158 went through
        bool taken = false; // this file claimed its target
        bool refused = false; // a result of this run was written there: the file ends here
    };
    // Step 158: the target made ready and claimed.
    Claim claim(GuardedCommand& cmd, ResultFile& output, const QString& path, const FileIdentity& source);
    void place(GuardedCommand& cmd, std::unique_ptr<ResultFile> output, const QString& path, FileBytes& input,
        qint64 size);
    // Create and write, each tried once more after a full disk made room.
    void createOutput(ResultFile& output);
    void writeOutput(ResultFile& output, const QString& path, const FileIdentity& source);
    // After a failure for lack of space or inodes: puts the waiting results in
    // place and lets go of the files they replaced (once a sync has put the
    // renames on disk), which a run alone over this file would not hold.
    // False when this run held nothing to give back, or for another failure.
    bool madeRoom(const CommandError& failure);

    BatchRunHost& m_host;
    RunState& m_state;
    RunReport& m_report;
    QString m_backupSuffix;
};
