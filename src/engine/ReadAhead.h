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
// prepared and taken strictly in list order; what is prepared ahead is
// bounded in files and in bytes. A prepared file holds its lock, so the run
// discards what is ahead (restart) before it waits for any other run.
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
    void work();
    bool full() const;
    bool halfEmpty() const;
    void push(PreparedFile&& file);
    PreparedFile pop();

    const QStringList& m_paths;
    Prepare m_prepare;
    std::mutex m_mutex;
    // Each side is woken only when it waits: a wake-up per file cost more
    // than reading a small file.
    std::condition_variable m_fileReady;
    std::condition_variable m_spaceFreed;
    bool m_takerWaiting = false;
    bool m_workerWaiting = false;
    // A ring of the files ahead: a queue that allocates nothing per file.
    std::vector<PreparedFile> m_ready;
    std::size_t m_readyFront = 0;
    std::size_t m_readyCount = 0;
    // Spent files gathered by the taking side (touched by it alone), handed
    // to the worker with the next take, and freed by the worker.
    std::vector<PreparedFile> m_spentHere;
    std::vector<PreparedFile> m_spent;
    qsizetype m_firstReady = 0; // index of m_ready.front()
    qsizetype m_next = 0; // the next index the worker prepares
    qint64 m_readyWeight = 0;
    bool m_stopping = false;
    std::thread m_worker;
};
