// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReadAhead.h"

#include "platform/SpareThread.h"

namespace
{

// Enough to keep the second processor busy between two writes; each file
// ahead holds a descriptor and its lock.
constexpr std::size_t kMaxFiles = 16;
constexpr qint64 kMaxWeight = qint64(64) << 20;
constexpr qint64 kFreedHere = qint64(1) << 20;

} // namespace

ReadAhead::ReadAhead(const QStringList& paths, Prepare prepare)
    : m_paths(paths)
    , m_prepare(std::move(prepare))
    , m_slots(kMaxFiles)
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
    m_firstReady = index;
    m_next = index;
    m_stopping = false;
    // With no thread to be had, take prepares each file itself.
    m_worker = SpareThread::start([this] { work(); });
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
    for (qsizetype index = m_firstReady; index < m_next; ++index)
        takeSlot(index);
    m_readyWeight = 0;
    m_spent.clear();
    m_spentHere.clear();
}

PreparedFile ReadAhead::takeSlot(qsizetype index)
{
    Slot& slot = slotOf(index);
    PreparedFile file = std::move(slot.file);
    if (slot.filled)
        m_readyWeight -= file.weight();
    slot.file = {};
    slot.filled = false;
    return file;
}

void ReadAhead::dispose(PreparedFile&& spent)
{
    spent.raw.lock.release();
    // A big file is freed here and now: held back, several would add up to
    // far more memory than the run needs, and its few frees cost little
    // beside its work. So are files the worker has not come for, or that
    // no worker would.
    if (spent.weight() >= kFreedHere || m_spentHere.size() >= kMaxFiles / 2 || !m_worker.joinable()) {
        spent = {};
        return;
    }
    m_spentHere.push_back(std::move(spent));
}

bool ReadAhead::full() const
{
    // At least one file ahead, whatever its size.
    const qsizetype claimed = m_next - m_firstReady;
    return claimed > 0 && (claimed >= qsizetype(kMaxFiles) || m_readyWeight >= kMaxWeight);
}

bool ReadAhead::halfEmpty() const
{
    return m_next - m_firstReady <= qsizetype(kMaxFiles / 2) && m_readyWeight <= kMaxWeight / 2;
}

void ReadAhead::prepareClaimed(qsizetype index, std::unique_lock<std::mutex>& lock)
{
    lock.unlock();
    PreparedFile file;
    m_prepare(m_paths.at(index), file);
    lock.lock();
    m_readyWeight += file.weight();
    Slot& slot = slotOf(index);
    slot.file = std::move(file);
    slot.filled = true;
}

void ReadAhead::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    std::vector<PreparedFile> spent;
    while (!m_stopping && m_next < m_paths.size()) {
        if (full()) {
            // Back to work only once half the files are taken: waking for
            // each taken file cost more than preparing it, with small files.
            m_workerWaiting = true;
            m_spaceFreed.wait(lock, [&] { return m_stopping || halfEmpty(); });
            m_workerWaiting = false;
            continue;
        }
        if (!m_spent.empty()) {
            spent.swap(m_spent);
            lock.unlock();
            spent.clear();
            lock.lock();
            continue;
        }
        prepareClaimed(m_next++, lock);
        if (m_takerWaiting)
            m_fileReady.notify_one();
    }
}

PreparedFile ReadAhead::take(qsizetype index)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    Q_ASSERT(index == m_firstReady);
    // Swapped, not appended: both vectors keep their room, so handing over
    // allocates nothing either.
    if (m_spent.empty())
        m_spent.swap(m_spentHere);
    while (!slotOf(index).filled) {
        // Rather than wait for the worker, this thread prepares the file
        // itself when nobody has started it, else the first nobody has.
        if (m_next == index || (m_next < m_paths.size() && !full())) {
            prepareClaimed(m_next++, lock);
            continue;
        }
        m_takerWaiting = true;
        m_fileReady.wait(lock, [&] { return slotOf(index).filled; });
        m_takerWaiting = false;
    }
    PreparedFile file = takeSlot(index);
    ++m_firstReady;
    if (m_workerWaiting && halfEmpty())
        m_spaceFreed.notify_one();
    return file;
}
