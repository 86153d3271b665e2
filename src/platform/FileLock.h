// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <chrono>

// An advisory lock (flock) on one file, held by a run that replaces the file
// from the moment it reads it until its result has taken its place, so that
// two writers over the same file take turns instead of one silently undoing
// the other's edit. Only another writer (an exclusive lock) is waited for:
// a program that merely reads under a shared lock is no reason to wait, and
// the writer then holds a shared lock itself. Programs that do not lock are
// not held back; what they change meanwhile is caught by the check before
// replacing (see ResultFile).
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
    // another writer has it. When the holder replaced the file meanwhile, the
    // file now under the name is opened and locked instead, so the reader
    // sees the current content. After Failed, error() gives the error number;
    // after Busy, holder() the process that held the file, when known.
    Outcome acquire(const QByteArray& path, std::chrono::milliseconds wait);
    int error() const { return m_error; }
    // The holder's process id, 0 when the system did not say.
    qint64 holder() const { return m_holder > 0 ? m_holder : 0; }

    // Takes the exclusive lock on an open file without waiting: 0, or the
    // error number (EWOULDBLOCK while another holder has it).
    [[nodiscard]] static int tryLock(int fd);

    bool held() const { return m_fd >= 0; }
    // The descriptor the file was opened with (read through it, not the name).
    int descriptor() const { return m_fd; }
    void release();

private:
    // 0 once locked (exclusively, or shared when only readers hold the file),
    // else the error number; EWOULDBLOCK while a writer holds it.
    int tryWriterLock(int fd);

    int m_fd = -1;
    int m_error = 0;
    qint64 m_holder = 0;
};
