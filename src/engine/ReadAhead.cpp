// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReadAhead.h"

namespace
{

// Enough to keep the second processor busy between two writes; each file
// ahead holds a descriptor and its lock.
constexpr std::size_t kMaxFiles = 4;
constexpr qint64 kMaxWeight = qint64(64) << 20;

} // namespace

ReadAhead::ReadAhead(const QStringList& paths, Prepare prepare)
    : m_paths(paths)
    , m_prepare(std::move(prepare))
{
    resume(0);
}

ReadAhead::~ReadAhead()
{
    pause();
}

void ReadAhead::resume(qsizetype index)
{
    if (m_worker.joinable())
        pause();
    m_ready.clear();
    m_readyWeight = 0;
    m_firstReady = index;
    m_next = index;
    m_stopping = false;
    m_worker = std::thread([this] { work(); });
}

void ReadAhead::pause()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    m_ready.clear();
    m_readyWeight = 0;
}

void ReadAhead::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping && m_next < m_paths.size()) {
        // At least one file ahead, whatever its size.
        if (!m_ready.empty() && (m_ready.size() >= kMaxFiles || m_readyWeight >= kMaxWeight)) {
            m_changed.wait(lock);
            continue;
        }
        const qsizetype index = m_next;
        lock.unlock();
        PreparedFile file;
        m_prepare(m_paths.at(index), file);
        lock.lock();
        m_readyWeight += file.weight();
        m_ready.push_back(std::move(file));
        ++m_next;
        m_changed.notify_all();
    }
}

PreparedFile ReadAhead::take(qsizetype index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Q_ASSERT(index == m_firstReady);
    m_changed.wait(lock, [&] { return !m_ready.empty(); });
    PreparedFile file = std::move(m_ready.front());
    m_ready.pop_front();
    m_readyWeight -= file.weight();
    ++m_firstReady;
    m_changed.notify_all();
    return file;
}
