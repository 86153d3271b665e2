// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Ctrl-C, kill and a closed terminal (SIGINT, SIGTERM, SIGHUP) ask the run to
// stop between files instead of ending the process in the middle of one, so
// no file is left half-written and no temporary file is left behind. SIGPIPE
// is ignored: a reader of stderr going away must not end a batch.
class StopSignals
{
public:
    static void install();
    // The signal that asked for the stop, 0 while none did.
    static int received();
};
