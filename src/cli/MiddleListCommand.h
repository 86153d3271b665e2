// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/CliHost.h"
#include "cli/CommandLine.h"
#include "engine/BatchRun.h"

#include <QStringList>

class MiddleList;

// The command line's lists of middles: --carry-middles read before a run,
// and --collect-middles run instead of one.
class MiddleListCommand
{
public:
    // Every --carry-middles list, in order, appended to `middles`. False after
    // one line on stderr when a list cannot be read or is not this run's.
    static bool loadCarried(const CommandLine& line, CliHost& host, MiddleList& middles);

    // Writes `carried` and then the middles of `files` to the list
    // --collect-middles names, atomically (nothing when it fails or is
    // stopped). `failed` is set when the list could not be written.
    static BatchRunSummary collect(const CommandLine& line, CliHost& host, const QStringList& files,
        const MiddleList& carried, bool& failed);
};
