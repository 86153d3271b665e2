// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLock.h"

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

void FileLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

FileLock::Outcome FileLock::acquire(const QByteArray& path, std::chrono::milliseconds wait)
{
    release();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + wait;
    // Polled rather than blocking: flock has no timeout, and a signal-based
    // one would disturb the host program.
    std::chrono::milliseconds pause(1);
    for (;;) {
        // Non-blocking, so that a listed pipe cannot hang the run before it is refused.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return Outcome::Failed;
        struct stat info;
        if (::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return Outcome::Failed;
        }
        if (!S_ISREG(info.st_mode)) {
            m_fd = fd; // pipes and devices are refused by the reader, not locked
            return Outcome::Locked;
        }
        int locked = tryLock(fd);
        while (locked == EINTR || (locked == EWOULDBLOCK && Clock::now() < deadline)) {
            if (locked == EWOULDBLOCK) {
                QThread::msleep(quint64(pause.count()));
                pause = std::min(pause * 2, std::chrono::milliseconds(50));
            }
            locked = tryLock(fd);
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
