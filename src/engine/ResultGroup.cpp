// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultGroup.h"

#include "engine/GuardedCommand.h"
#include "platform/FileStatus.h"
#include "platform/FileSync.h"
#include "platform/SpareThread.h"

#include <QHash>

#include <algorithm>
#include <cerrno>
#include <new>

namespace
{

// Two descriptors per waiting result (the result, the input's lock); with a
// group sent ahead and the replaced files held, about 650 at most, inside
// the usual limit of 1024 open files.
constexpr std::size_t kMaxGroupFiles = 128;
// Dirty data handed to one sync; more only makes the first rename wait longer.
constexpr qint64 kMaxBytes = qint64(128) << 20;

} // namespace

ResultGroup::~ResultGroup()
{
    // Results still unnamed are dropped: their targets keep the old bytes.
    if (m_syncer.joinable())
        m_syncer.join();
    if (m_releaser.joinable())
        m_releaser.join();
}

void ResultGroup::releaseLater(std::vector<FileLock> locks)
{
    if (locks.empty())
        return;
    if (m_releaser.joinable())
        m_releaser.join();
    // With no thread to be had, they are let go of here, with the work that never ran.
    m_releaser = SpareThread::start([held = std::move(locks)]() mutable { held.clear(); });
}

void ResultGroup::add(Entry entry)
{
    m_bytes += entry.bytes;
    m_entries.push_back(std::move(entry));
}

bool ResultGroup::full() const
{
    return m_entries.size() >= kMaxGroupFiles || m_bytes >= kMaxBytes;
}

bool ResultGroup::replaces(const FileIdentity& file) const
{
    const auto replacesIt = [&](const Entry& entry) { return entry.result->targetFound().sameFile(file); };
    return std::any_of(m_entries.cbegin(), m_entries.cend(), replacesIt)
        || std::any_of(m_sent.entries.cbegin(), m_sent.entries.cend(), replacesIt);
}

void ResultGroup::keepReplaced(FileLock lock, const FileIdentity& replaced, std::vector<FileLock>& released)
{
    FileStatus status;
    if (FileStatus::ofDescriptor(lock.descriptor(), status) != 0 || status.device != replaced.device
        || status.inode != replaced.inode) {
        // The input was not the file replaced (a results folder): nothing to keep.
        released.push_back(std::move(lock));
        return;
    }
    m_replaced.emplace_back(status.device, std::move(lock));
    // Bounded like the group: past that, their file systems are synced now.
    if (m_replaced.size() > kMaxGroupFiles)
        syncReplaced(released);
}

void ResultGroup::syncReplaced(std::vector<FileLock>& released)
{
    QSet<quint64> synced;
    QSet<quint64> tried;
    for (const auto& [device, held] : m_replaced) {
        // A file system that cannot sync keeps its files held until the run's end.
        if (!tried.contains(device) && FileSync::fileSystemOf(held.descriptor()) == 0)
            synced.insert(device);
        tried.insert(device);
    }
    takeReplaced(&synced, released);
}

void ResultGroup::syncAndReleaseReplaced()
{
    std::vector<FileLock> released;
    syncReplaced(released);
    releaseLater(std::move(released));
}

void ResultGroup::freeReplaced()
{
    std::vector<FileLock> released;
    syncReplaced(released);
    if (m_releaser.joinable())
        m_releaser.join();
    released.clear();
}

void ResultGroup::takeReplaced(const QSet<quint64>* synced, std::vector<FileLock>& released)
{
    std::vector<std::pair<quint64, FileLock>> kept;
    for (auto& [device, lock] : m_replaced) {
        if (!synced || synced->contains(device))
            released.push_back(std::move(lock));
        else
            kept.emplace_back(device, std::move(lock));
    }
    m_replaced.swap(kept);
}

void ResultGroup::releaseReplaced()
{
    std::vector<FileLock> released;
    takeReplaced(nullptr, released);
    releaseLater(std::move(released));
}

void ResultGroup::syncAll(Batch& batch)
{
    // Only results that replace a file need their bytes on disk first; new
    // files wait for the run's closing sync.
    const std::vector<Entry>& entries = batch.entries;
    std::vector<std::size_t> replacing;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].result->pending() && entries[i].result->replacesFile())
            replacing.push_back(i);
    }
    batch.failures.assign(entries.size(), 0);
    if (replacing.size() == 1) {
        // One file: its own flush is cheaper than the whole file system's
        // (and commits the journal, earlier renames included).
        const int fd = entries[replacing.front()].result->descriptor();
        batch.failures[replacing.front()] = FileSync::file(fd);
        FileStatus status;
        if (batch.failures[replacing.front()] == 0 && FileStatus::ofDescriptor(fd, status) == 0)
            batch.synced.insert(status.device);
        return;
    }
    QHash<quint64, int> failureOfDevice;
    for (const std::size_t i : replacing) {
        const int fd = entries[i].result->descriptor();
        FileStatus status;
        const quint64 device = FileStatus::ofDescriptor(fd, status) == 0 ? status.device : 0;
        auto known = failureOfDevice.constFind(device);
        if (known == failureOfDevice.cend()) {
            known = failureOfDevice.insert(device, FileSync::fileSystemOf(fd));
            if (*known == 0)
                batch.synced.insert(device);
        }
        batch.failures[i] = *known;
    }
}

void ResultGroup::putInPlace(Batch& batch, const Completion& done)
{
    // The renames of earlier groups on those file systems are on disk now.
    std::vector<FileLock> released;
    takeReplaced(&batch.synced, released);
    // Taken out first: a completion may start the next group.
    Batch taken;
    std::swap(taken, batch);
    for (std::size_t i = 0; i < taken.entries.size(); ++i) {
        Entry& entry = taken.entries[i];
        QString failure;
        try {
            if (taken.failures[i] != 0)
                ThrowPlatformError(taken.failures[i]);
            entry.result->commit();
        } catch (const CommandError& error) {
            failure = error.description();
        }
        // A new file replaced nothing, so its input is not to be kept either.
        if (failure.isEmpty() && entry.result->replacesFile() && !entry.result->leftUntouched()
            && entry.lock.held())
            keepReplaced(std::move(entry.lock), entry.result->targetFound(), released);
        else
            released.push_back(std::move(entry.lock));
        done(entry, failure.isEmpty() ? nullptr : &failure);
    }
    releaseLater(std::move(released));
}

void ResultGroup::finishSent(const Completion& done)
{
    if (m_syncer.joinable())
        m_syncer.join();
    if (!m_sent.entries.empty())
        putInPlace(m_sent, done);
}

ResultGroup::Batch ResultGroup::takeWaiting()
{
    Batch batch;
    batch.entries.swap(m_entries);
    m_bytes = 0;
    return batch;
}

void ResultGroup::commit(const Completion& done)
{
    finishSent(done);
    Batch batch = takeWaiting();
    syncAll(batch);
    putInPlace(batch, done);
}

void ResultGroup::commitLater(const Completion& done)
{
    finishSent(done);
    if (m_entries.empty())
        return;
    // Sent only once the renames before it are made: its sync is the one
    // that puts them on disk, which the held replaced files wait for.
    m_sent = takeWaiting();
    const auto sync = [this] {
        try {
            syncAll(m_sent);
        } catch (const std::bad_alloc&) {
            // Not known to be on disk: each result is then reported, none put in place.
            m_sent.failures.assign(m_sent.entries.size(), ENOMEM);
        }
    };
    m_syncer = SpareThread::start(sync);
    if (!m_syncer.joinable())
        sync(); // no thread to be had: synced here, put in place as if sent
}
