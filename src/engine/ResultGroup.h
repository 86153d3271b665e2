// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ResultFile.h"
#include "platform/FileLock.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

// Results of a batch that wait to be put in place together: instead of one
// synchronous flush per file, the whole group is made durable at once (one
// syncfs per file system; fsync when a single file replaces another) and
// then each result takes its target's place, in the order they were added.
// Every result is an unnamed file until then, so a crash loses only results
// not yet in place, and every target holds its old or its new bytes whole.
// Each waiting result keeps its input's lock, so the group is bounded in
// files held open and in bytes not yet on disk. A full group may be sent
// ahead: its sync then runs on a thread of its own while the next group
// fills, so the run does not stand still while the disk writes.
class ResultGroup
{
public:
    struct Entry {
        std::unique_ptr<ResultFile> result;
        // The input's lock, released once the result is in place (or refused).
        FileLock lock;
        qsizetype item = 0;
        QString path;
        QString outputPath;
        qint64 bytes = 0;
    };
    // Called for each entry in order: `failure` is null when the result is in place.
    using Completion = std::function<void(Entry& entry, const QString* failure)>;

    ResultGroup() = default;
    ~ResultGroup();
    ResultGroup(const ResultGroup&) = delete;
    ResultGroup& operator=(const ResultGroup&) = delete;

    void add(Entry entry);
    bool full() const;
    bool empty() const { return m_entries.empty() && m_sent.entries.empty(); }
    // True when a waiting result will replace this file.
    bool replaces(const FileIdentity& file) const;

    // Syncs and puts every waiting result in place; the group is empty after.
    void commit(const Completion& done);
    // Puts the results sent ahead before in place, then sends the waiting
    // ones ahead: they take their places at the next commit or commitLater,
    // in order, once their sync (started now) is done.
    void commitLater(const Completion& done);
    // Lets go of the files results replaced; for after the run's closing
    // sync, which put the renames on disk.
    void releaseReplaced();
    // The same at any moment, after a sync of their file systems.
    void syncAndReleaseReplaced();
    // As syncAndReleaseReplaced, and returns only once they are let go of,
    // so that their blocks and inodes are free (a full disk needs them).
    void freeReplaced();
    // True while results wait or replaced files are held: a commit and
    // freeReplaced would give disk space back.
    bool holdsFiles() const { return !empty() || !m_replaced.empty(); }

private:
    // Results synced together, and what the sync found.
    struct Batch {
        std::vector<Entry> entries;
        // The sync failure of each entry's file system (0 when it is on disk).
        std::vector<int> failures;
        // The file systems the sync went through.
        QSet<quint64> synced;
    };
    Batch takeWaiting();
    static void syncAll(Batch& batch);
    // Renames each synced result over its target, in order; empties `batch`.
    void putInPlace(Batch& batch, const Completion& done);
    // Waits for the sync of the results sent ahead, then puts them in place.
    void finishSent(const Completion& done);
    // A file a result replaced stays open until a sync has put the rename
    // away from it on disk: closing it frees its blocks, and a file system
    // that reuses freed blocks at once (ext4 with data=writeback) could
    // otherwise write the next results over the old file that a power loss
    // before that sync would bring back.
    void keepReplaced(FileLock lock, const FileIdentity& replaced, std::vector<FileLock>& released);
    // Moves the held files on the `synced` file systems (all when null) to `released`.
    void takeReplaced(const QSet<quint64>* synced, std::vector<FileLock>& released);
    void syncReplaced(std::vector<FileLock>& released);

    // Lets go of the inputs' locks (and with them the replaced files) on a
    // thread of its own: dropping the last hold on a replaced file frees its
    // blocks, which can take milliseconds on a busy disk.
    void releaseLater(std::vector<FileLock> locks);

    std::vector<Entry> m_entries;
    // Sent ahead: until m_syncer is joined, its sync results are that
    // thread's, and its entries are only read.
    Batch m_sent;
    std::thread m_syncer;
    // Replaced files still held, with the file system each is on.
    std::vector<std::pair<quint64, FileLock>> m_replaced;
    std::thread m_releaser;
    qint64 m_bytes = 0;
};
