// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Trailing.h"

#include "platform/SpareThread.h"

#include <algorithm>

Trailing::Trailing(const char* data, std::size_t from, const Arrived& arrived)
    : m_data(data)
    , m_arrived(arrived)
    , m_filled(from)
    , m_handed(from)
    , m_thread(SpareThread::start([this] { run(); }))
{
}

void Trailing::finish()
{
    stop();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void Trailing::filledTo(std::size_t end)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_filled = end;
    }
    m_changed.notify_one();
}

void Trailing::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_filled > m_handed || m_done; });
        if (m_filled == m_handed)
            return;
        // A mebibyte at a time: each follower in turn then finds the bytes
        // still in the processor's cache, where after a lag of many
        // megabytes the second read them all from memory again.
        constexpr std::size_t step = std::size_t(1) << 20;
        const std::size_t to = std::min(m_filled, m_handed + step);
        lock.unlock();
        try {
            m_arrived(m_data, to, false);
        } catch (...) {
            m_failure = std::current_exception();
            return;
        }
        lock.lock();
        m_handed = to;
    }
}

void Trailing::stop()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_one();
    m_thread.join();
}
