// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/BatchRunConfig.h"
#include "engine/BatchRunSummary.h"
#include "engine/FileStop.h"
#include "engine/MiddleList.h"
#include "engine/RemovalOptions.h"
#include "engine/ResultGroup.h"
#include "engine/ResultTargets.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Everything one batch run keeps from file to file, made fresh for each run.
struct RunState {
    RunState(const BatchRunConfig& runConfig, const RemovalOptions& runOptions, const QStringList& listed)
        : config(runConfig)
        , options(runOptions)
        , paths(listed)
    {
    }

    const BatchRunConfig& config;
    const RemovalOptions& options;
    const QStringList& paths;
    // The middles of the whole run.
    MiddleList middles;
    // The middles of files processed before the list's first (a batch cut
    // into pieces), which step 100 starts the run with.
    MiddleList carried;
    // The file in hand and its output path, which keeps its value from file
    // to file for the error report.
    qsizetype current = -1;
    QString outputPath;
    BatchRunSummary summary;
    FileStop fileStop;
    // Results written but not yet in their places.
    ResultGroup group;
    ResultTargets targets;
    // Folders where a result took a name (a new file, or a rename over the
    // old one), flushed once when the run ends: a result's data is on disk
    // before its rename, but the rename itself only after that flush. A set:
    // an in-place run over many folders must not search a list per file.
    QSet<QString> resultFolders;
    // Folders already cleared of stray temporary files in this run.
    QSet<QString> visitedFolders;

    // The busy pointer is on (it stays on from the first file to the end).
    bool busy = false;

    bool isLast() const { return current + 1 == paths.size(); }
    int stopRequests() const { return StopRequestsIn(config.stopRequests); }
};
