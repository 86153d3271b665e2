// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <chrono>

// An advisory lock (flock, exclusive) on one file, held from the moment a run
// reads the file until its result has replaced it, so that two runs over the
// same file take turns instead of one silently undoing the other's edit.
// Programs that do not lock are not held back; what they change meanwhile is
// caught by the check before replacing (see ResultFile).
class FileLock
{
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    enum class Outcome { Locked, Busy, Failed };

    // Opens `path` for reading and locks it, waiting up to `wait` while
    // another holder has it. When the holder replaced the file meanwhile, the
    // file now under the name is opened and locked instead, so the reader
    // sees the current content. Failed leaves errno set.
    Outcome acquire(const QByteArray& path, std::chrono::milliseconds wait);

    // Takes the exclusive lock on an open file without waiting: 0, or the
    // error number (EWOULDBLOCK while another holder has it).
    [[nodiscard]] static int tryLock(int fd);

    bool held() const { return m_fd >= 0; }
    // The descriptor the file was opened with (read through it, not the name).
    int descriptor() const { return m_fd; }
    void release();

private:
    int m_fd = -1;
};
