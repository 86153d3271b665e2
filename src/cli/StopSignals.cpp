// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/StopSignals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace
{

volatile std::sig_atomic_t g_received = 0;
// Read by the run's threads as well as written by the handler.
std::atomic<int> g_requests { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");
bool g_pipeIgnoredAtStart = false;

void onStopSignal(int signal)
{
    if (g_received == 0)
        g_received = signal;
    g_requests.fetch_add(1, std::memory_order_relaxed);
}

bool ignoredAtStart(int signal)
{
    struct sigaction current = {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Back to the default action, then raised: the process ends by the signal.
void endBy(int signal)
{
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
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
    for (const int signal : { SIGINT, SIGTERM, SIGHUP }) {
        // nohup and the background jobs of a script ask for the run to go on.
        if (!ignoredAtStart(signal))
            sigaction(signal, &action, nullptr);
    }
    g_pipeIgnoredAtStart = ignoredAtStart(SIGPIPE);
    std::signal(SIGPIPE, SIG_IGN);
}

int StopSignals::received()
{
    return g_received;
}

const std::atomic<int>& StopSignals::requests()
{
    return g_requests;
}

void StopSignals::requestStop()
{
    g_requests.fetch_add(1, std::memory_order_relaxed);
}

void StopSignals::endByReceivedSignal()
{
    if (g_received != 0)
        endBy(g_received);
}

void StopSignals::endByBrokenPipe()
{
    if (!g_pipeIgnoredAtStart)
        endBy(SIGPIPE);
}
