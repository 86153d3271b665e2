// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/PreparedFile.h"

#include <QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Prepares the next listed files on a second thread while the run rewrites
// and writes the current one, so a batch uses two processors. Files are
// taken strictly in list order; what is prepared ahead is bounded in files
// and in bytes. A run that would wait for the file it needs prepares a later
// one itself meanwhile, so neither thread idles while the other has work. A
// prepared file holds its lock, so the run discards what is ahead (restart)
// before it waits for any other run.
class ReadAhead
{
public:
    using Prepare = std::function<void(const QString& path, PreparedFile& file)>;

    ReadAhead(const QStringList& paths, Prepare prepare);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // The file at `index`, the one after the last taken (waits for it).
    PreparedFile take(qsizetype index);
    // A taken file done with: its memory is freed on the preparing thread,
    // which allocated it. Freed here, it made each thread wait for the
    // other's allocator lock. Its lock, if any, is released at once.
    void dispose(PreparedFile&& spent);
    // Stops preparing and drops (unlocks) everything prepared ahead.
    void pause();
    // Goes on preparing from `index`.
    void resume(qsizetype index);

private:
    struct Slot {
        PreparedFile file;
        bool filled = false;
    };

    void work();
    // Prepares the file at `index`, claimed (m_next) under the lock, which
    // `lock` holds again on return.
    void prepareClaimed(qsizetype index, std::unique_lock<std::mutex>& lock);
    bool full() const;
    bool halfEmpty() const;
    Slot& slotOf(qsizetype index) { return m_slots[std::size_t(index) % m_slots.size()]; }
    PreparedFile takeSlot(qsizetype index);

    const QStringList& m_paths;
    Prepare m_prepare;
    std::mutex m_mutex;
    // Each side is woken only when it waits: a wake-up per file cost more
    // than reading a small file.
    std::condition_variable m_fileReady;
    std::condition_variable m_spaceFreed;
    bool m_takerWaiting = false;
    bool m_workerWaiting = false;
    // The files claimed ahead, m_firstReady to m_next, each in the slot of its
    // index: a queue that allocates nothing per file, filled in any order.
    std::vector<Slot> m_slots;
    // Spent files gathered by the taking side (touched by it alone), handed
    // to the worker with the next take, and freed by the worker.
    std::vector<PreparedFile> m_spentHere;
    std::vector<PreparedFile> m_spent;
    qsizetype m_firstReady = 0; // the next index taken
    qsizetype m_next = 0; // the next index nobody has claimed to prepare
    qint64 m_readyWeight = 0;
    bool m_stopping = false;
    std::thread m_worker;
};
