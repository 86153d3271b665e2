// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunConfig.h"
#include "engine/BatchRunHost.h"
#include "engine/BatchRunSummary.h"
#include "engine/RemovalOptions.h"

#include <QString>
#include <QStringList>

#include <memory>

class MiddleList;

// "Start Removing": checks the inputs, then reads, rewrites and writes every
// listed file in order, with one list of middles for the whole run. Every step
// is numbered; a failed step is reported through the host and the run goes on.
// This is the engine's face to its front ends; what a run does lives in
// BatchPass and the pieces it takes each file through.
class BatchRun
{
public:
    using Config = BatchRunConfig;

    BatchRun(BatchRunHost& host, Config config);
    explicit BatchRun(BatchRunHost& host);
    ~BatchRun();
    BatchRun(const BatchRun&) = delete;
    BatchRun& operator=(const BatchRun&) = delete;

    BatchRunSummary run(const RemovalOptions& options, const QStringList& paths);

    // When not empty, a file that a result replaces is kept beside it under
    // its name with this suffix.
    void setBackupSuffix(const QString& suffix);
    // The middles of files processed before the list's first (a batch cut
    // into pieces): the next run starts with them instead of an empty list.
    void carryMiddles(MiddleList middles);

private:
    struct Setup;
    std::unique_ptr<Setup> m_setup;
};
