// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

// Readies the pages of a buffer about to be filled front to back, on a
// second thread, from the buffer's far end towards the filler. Each fresh
// page costs the system a fault and a clearing (much of a whole-file read on
// a virtual machine: a gigabyte read into fresh memory took 0.75-0.85 s,
// 0.45-0.51 s with this), so the two threads share them. The contents stay
// as they are (zeros for fresh memory). Without a second processor, or where
// the system cannot populate pages ahead, it does nothing.
class PagesAhead
{
public:
    PagesAhead(void* data, std::size_t bytes);
    // Stops the readying and waits for it.
    ~PagesAhead();
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // The filler got this far; the readying stops short of it.
    void filledTo(const void* end) { m_filled.store(std::size_t(static_cast<const char*>(end) - m_data)); }

private:
    // Offsets into the buffer, `low` and `high` on page boundaries.
    void readyDownTo(std::size_t low, std::size_t high);

    char* m_data;
    std::atomic<std::size_t> m_filled { 0 };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};
