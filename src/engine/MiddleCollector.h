// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRun.h"
#include "engine/BatchRunHost.h"
#include "engine/RemovalOptions.h"

#include <QStringList>

#include <atomic>

class MiddleList;
class MiddleListWriter;

// The first half of a batch run on its own: reads every listed file in order
// and writes the middles the run would collect from it (after the same
// "String not found in: " rule) to a MiddleListWriter, writing no result.
// A file's middles depend on its own text alone, so pieces of a list can be
// collected apart and their lists joined in order. Reports go through the
// host as a run's do; no "Done." message.
class MiddleCollector
{
public:
    // `stopRequests` as BatchRunConfig's: the collection takes up no further
    // file after the first request.
    MiddleCollector(BatchRunHost& host, RewriteEngine engine, const std::atomic<int>* stopRequests);

    // Throws CommandError when the writer fails; a file that cannot be read is
    // reported and adds no middle, as in a run.
    BatchRunSummary run(const RemovalOptions& options, const QStringList& paths, MiddleListWriter& writer);

private:
    // Appends the file's middles to `middles`; false when it lacks X or Y.
    bool collect(const RemovalOptions& options, const QString& path, MiddleList& middles);

    BatchRunHost& m_host;
    RewriteEngine m_engine;
    const std::atomic<int>* m_stopRequests;
};
