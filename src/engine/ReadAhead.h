// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/PreparedFile.h"

#include <QStringList>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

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
    // Stops preparing and drops (unlocks) everything prepared ahead.
    void pause();
    // Goes on preparing from `index`.
    void resume(qsizetype index);

private:
    void work();
    bool full() const;
    bool halfEmpty() const;

    const QStringList& m_paths;
    Prepare m_prepare;
    std::mutex m_mutex;
    // Each side is woken only when it waits: a wake-up per file cost more
    // than reading a small file.
    std::condition_variable m_fileReady;
    std::condition_variable m_spaceFreed;
    bool m_takerWaiting = false;
    bool m_workerWaiting = false;
    std::deque<PreparedFile> m_ready;
    qsizetype m_firstReady = 0; // index of m_ready.front()
    qsizetype m_next = 0; // the next index the worker prepares
    qint64 m_readyWeight = 0;
    bool m_stopping = false;
    std::thread m_worker;
};
