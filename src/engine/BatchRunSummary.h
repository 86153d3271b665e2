// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What happened in one run, for callers that sum it up (exit status).
struct BatchRunSummary {
    bool refused = false; // empty X or Y, or an empty list: nothing was done
    bool stopped = false; // the host asked the run to stop before its last file
    bool abandoned = false; // of those taken, the last was given up on the stop: not written
    int files = 0; // files listed
    int taken = 0; // files taken up before the run ended or stopped
    int written = 0; // results written (or left untouched because unchanged)
    int unchanged = 0; // of those written, left untouched: the file held its result already
    int delivered = 0; // results handed to the host instead of being written
    int notFound = 0; // files reported with "String not found in: "
    int failedFiles = 0; // files that had at least one failed step
    int failures = 0; // failed steps in all
};
