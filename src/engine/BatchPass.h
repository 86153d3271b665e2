// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunConfig.h"
#include "engine/BatchRunSummary.h"
#include "engine/FilePipeline.h"
#include "engine/InputPreparer.h"
#include "engine/ResultWriter.h"
#include "engine/RunReport.h"
#include "engine/RunState.h"

#include <memory>
#include <thread>

class ReadAhead;

// One run of a BatchRun, made for that run alone: checks the inputs, then
// takes every listed file in order through the file pipeline, and ends with
// the run's closing message.
class BatchPass
{
public:
    BatchPass(BatchRunHost& host, const BatchRunConfig& config, const QString& backupSuffix,
        const RemovalOptions& options, const QStringList& paths);
    ~BatchPass();
    BatchPass(const BatchPass&) = delete;
    BatchPass& operator=(const BatchPass&) = delete;

    BatchRunSummary run();
    // The run starts with these middles instead of none.
    void carryMiddles(MiddleList middles) { m_state.carried = std::move(middles); }

private:
    // Steps 100 to 104: true (after the message) when the run does nothing.
    bool refused(GuardedCommand& cmd);
    void start();
    void processFile(GuardedCommand& cmd, const QString& item);
    // The current file, as it is after every earlier result of the run.
    PreparedFile takeInput(const QString& path);
    void finish(GuardedCommand& cmd);

    BatchRunHost& m_host;
    RunState m_state;
    RunReport m_report;
    ResultWriter m_writer;
    FilePipeline m_pipeline;
    // Made once the inputs are known to be usable.
    std::unique_ptr<InputPreparer> m_inputs;
    std::unique_ptr<ReadAhead> m_readAhead;
    // The run's last file, let go of beside the closing sync: giving back
    // a gigabyte read whole takes a twentieth of a second.
    std::thread m_lastFreed;
};
