// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PagesAhead.h"

#include "platform/SpareThread.h"

#include <sys/mman.h>
#include <unistd.h>

namespace
{

// Readied a few megabytes a call: small enough to stop soon after the
// filler comes near, big enough that calls cost nothing next to the pages.
constexpr std::size_t kStep = std::size_t(8) << 20;

} // namespace

PagesAhead::PagesAhead(void* data, std::size_t bytes)
    : m_data(static_cast<char*>(data))
{
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(data) % page;
    const std::size_t low = misalignment == 0 ? 0 : page - misalignment;
    const std::size_t high = bytes < low ? low : low + (bytes - low) / page * page;
    // Asked only for a big buffer: asking reads a file of the system's.
    if (high <= low + 2 * kStep || std::thread::hardware_concurrency() < 2)
        return;
    // With no thread to be had, the filler faults its pages itself.
    m_thread = SpareThread::start([this, low, high] { readyDownTo(low, high); });
}

PagesAhead::~PagesAhead()
{
    m_stop.store(true);
    if (m_thread.joinable())
        m_thread.join();
}

void PagesAhead::readyDownTo(std::size_t low, std::size_t high)
{
    // Two steps short of the filler, so that the two never fault the same
    // pages side by side.
    while (!m_stop.load() && high >= low + kStep && high - kStep > m_filled.load() + 2 * kStep) {
        if (::madvise(m_data + high - kStep, kStep, MADV_POPULATE_WRITE) != 0)
            return; // an older kernel: the filler faults its pages itself
        high -= kStep;
    }
}
