// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WriteBehind.h"

#include <cerrno>
#include <fcntl.h>

namespace
{

int writeOutOutcome(int result)
{
    // Unsupported by the file system or the kind of file: nothing lost.
    if (result == 0 || errno == EINVAL || errno == ESPIPE || errno == ENOSYS || errno == EOPNOTSUPP)
        return 0;
    return errno;
}

} // namespace

int WriteBehind::wrote(qint64 bytes)
{
    m_written += bytes;
    if (m_written - m_started < m_span)
        return 0;
    // The new span starts on its way to the disk; the one before, started a
    // span ago, is mostly written by now: waiting for it rarely waits.
    int failure
        = writeOutOutcome(::sync_file_range(m_fd, m_started, m_written - m_started, SYNC_FILE_RANGE_WRITE));
    if (failure == 0 && m_started > m_dropped)
        failure = dropUpTo(m_started);
    m_started = m_written;
    return failure;
}

int WriteBehind::dropUpTo(qint64 end)
{
    constexpr unsigned int written
        = SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER;
    if (const int failure = writeOutOutcome(::sync_file_range(m_fd, m_dropped, end - m_dropped, written));
        failure != 0)
        return failure;
    if (::posix_fadvise(m_fd, m_dropped, end - m_dropped, POSIX_FADV_DONTNEED) != 0) {
        // Only advice: pages the system keeps are merely not recycled.
    }
    m_dropped = end;
    return 0;
}
