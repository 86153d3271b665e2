// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReadAhead.h"

namespace
{

// Enough to keep the second processor busy between two writes; each file
// ahead holds a descriptor and its lock.
constexpr std::size_t kMaxFiles = 16;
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
    m_spaceFreed.notify_all();
    if (m_worker.joinable())
        m_worker.join();
    m_ready.clear();
    m_readyWeight = 0;
}

bool ReadAhead::full() const
{
    // At least one file ahead, whatever its size.
    return !m_ready.empty() && (m_ready.size() >= kMaxFiles || m_readyWeight >= kMaxWeight);
}

bool ReadAhead::halfEmpty() const
{
    return m_ready.size() <= kMaxFiles / 2 && m_readyWeight <= kMaxWeight / 2;
}

void ReadAhead::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping && m_next < m_paths.size()) {
        if (full()) {
            // Back to work only once half the files are taken: waking for
            // each taken file cost more than preparing it, with small files.
            m_workerWaiting = true;
            m_spaceFreed.wait(lock, [&] { return m_stopping || halfEmpty(); });
            m_workerWaiting = false;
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
        if (m_takerWaiting)
            m_fileReady.notify_one();
    }
}

PreparedFile ReadAhead::take(qsizetype index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Q_ASSERT(index == m_firstReady);
    if (m_ready.empty()) {
        m_takerWaiting = true;
        m_fileReady.wait(lock, [&] { return !m_ready.empty(); });
        m_takerWaiting = false;
    }
    PreparedFile file = std::move(m_ready.front());
    m_ready.pop_front();
    m_readyWeight -= file.weight();
    ++m_firstReady;
    if (m_workerWaiting && halfEmpty())
        m_spaceFreed.notify_one();
    return file;
}
