// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLock.h"

#include "platform/DescriptorIo.h"

#include <QList>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{

// True when `path` still names the file open at `fd`. A holder that put its
// result in place unlinked the old file, so a file with links left needs no
// second lookup of the path.
bool stillNamed(int fd, const QByteArray& path)
{
    struct stat held;
    struct stat named;
    if (::fstat(fd, &held) != 0)
        return false;
    if (held.st_nlink > 0)
        return true;
    return ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

// The process holding an exclusive flock on the file open at `fd`, as
// /proc/locks lists it ("1: FLOCK ADVISORY WRITE 1234 08:01:5678 0 EOF"):
// its id, -1 when one is held by a process the system does not name, 0 when
// no exclusive flock is listed (only readers hold it). Unknown (-1) when the
// list cannot be read.
qint64 exclusiveHolder(int fd)
{
    struct stat info;
    const int list = ::open("/proc/locks", O_RDONLY | O_CLOEXEC);
    if (list < 0 || ::fstat(fd, &info) != 0) {
        if (list >= 0)
            ::close(list);
        return -1;
    }
    QByteArray text;
    if (DescriptorIo::readToEnd(list, text) != 0) {
        // A list cut short by a read error still names the holders read so far.
    }
    ::close(list);
    const QByteArray file = QByteArray::number(major(info.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(minor(info.st_dev), 16).rightJustified(2, '0') + ':'
        + QByteArray::number(qulonglong(info.st_ino));
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // Waiters ("->") hold nothing; POSIX and OFD locks never block a flock.
        if (fields.size() >= 6 && fields[1] == "FLOCK" && fields[3] == "WRITE" && fields[5] == file) {
            const qint64 pid = fields[4].toLongLong();
            return pid > 0 ? pid : -1;
        }
    }
    return 0;
}

} // namespace

FileLock::FileLock(FileLock&& other) noexcept
    : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

int FileLock::tryLock(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

int FileLock::tryWriterLock(int fd)
{
    const int locked = tryLock(fd);
    if (locked != EWOULDBLOCK)
        return locked;
    m_holder = exclusiveHolder(fd);
    if (m_holder != 0)
        return EWOULDBLOCK;
    // Only readers hold it: no reason to wait, and a shared lock still keeps
    // a writer that comes later waiting for this one.
    return ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? 0 : errno;
}

void FileLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileLock::Outcome FileLock::acquire(const QByteArray& path, std::chrono::milliseconds wait)
{
    release();
    m_error = 0;
    m_holder = 0;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    // Polled rather than blocking: flock has no timeout, and a signal-based
    // one would disturb the host program.
    std::chrono::milliseconds pause(1);
    for (;;) {
        // Non-blocking, so that a listed pipe cannot hang the run before it is refused.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) {
            m_error = errno;
            return Outcome::Failed;
        }
        struct stat info;
        if (::fstat(fd, &info) != 0) {
            m_error = errno;
            ::close(fd);
            return Outcome::Failed;
        }
        if (!S_ISREG(info.st_mode)) {
            m_fd = fd; // pipes and devices are refused by the reader, not locked
            return Outcome::Locked;
        }
        int locked = tryWriterLock(fd);
        while (locked == EINTR || (locked == EWOULDBLOCK && Clock::now() < deadline)) {
            if (locked == EWOULDBLOCK) {
                QThread::msleep(quint64(pause.count()));
                pause = std::min(pause * 2, std::chrono::milliseconds(50));
            }
            locked = tryWriterLock(fd);
        }
        if (locked == EWOULDBLOCK) {
            ::close(fd);
            return Outcome::Busy;
        }
        // A file system without locks (locked != 0 for another reason) is
        // read all the same: the check before replacing still guards it.
        // The holder may have put its result in place before letting go.
        if (stillNamed(fd, path)) {
            m_fd = fd;
            return Outcome::Locked;
        }
        ::close(fd);
        if (Clock::now() >= deadline)
            return Outcome::Busy;
    }
}
