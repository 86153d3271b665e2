// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

// Ctrl-C, kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) ask the run to
// stop between files instead of ending the process in the middle of one, so
// no file is left half-written and no temporary file is left behind. A signal
// ignored when the program started (nohup, a background job of a script)
// stays ignored. SIGPIPE is ignored: a reader of stderr going away must not
// end a batch.
class StopSignals
{
public:
    static void install();
    // The signal that asked for the stop, 0 while none did.
    static int received();
    // How many stop requests arrived, for the run to read (BatchRunConfig's
    // stopRequests): a second one means "stop at once".
    static const std::atomic<int>& requests();
    // A stop the program asks for itself (no one reads its output any more),
    // counted as a request without being a signal.
    static void requestStop();
    // Ends the process by the signal that stopped it, as a tool without a
    // handler would end, so that a calling shell script stops too; returns
    // when no signal stopped the run.
    static void endByReceivedSignal();
    // Ends the process by SIGPIPE, as a writer whose reader went away ends;
    // returns only when SIGPIPE was ignored when the program started.
    static void endByBrokenPipe();
};
