// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace
{

volatile std::sig_atomic_t g_received = 0;

void onStopSignal(int signal)
{
    if (g_received == 0)
        g_received = signal;
}

} // namespace

void StopSignals::install()
{
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read of standard input waiting for a terminal returns
    // at once with EINTR, so the stop is seen there too.
    action.sa_flags = 0;
    for (const int signal : { SIGINT, SIGTERM, SIGHUP })
        sigaction(signal, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::received()
{
    return g_received;
}
