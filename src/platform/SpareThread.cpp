// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpareThread.h"

#include <atomic>
#include <cerrno>

namespace
{

// Guards no other data, so relaxed order suffices.
std::atomic<bool> g_refused { false };

} // namespace

void SpareThread::refuseAll(bool refuse)
{
    g_refused.store(refuse, std::memory_order_relaxed);
}

void SpareThread::failIfRefused()
{
    // EAGAIN, as a task limit gives, so the callers' catch takes its usual path.
    if (g_refused.load(std::memory_order_relaxed))
        throw std::system_error(EAGAIN, std::generic_category());
}
