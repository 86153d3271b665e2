// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Sends a long file to the disk while it is still being written, a span at a
// time, and gives the page cache back each span once it is on the disk. A
// result of gigabytes written plainly fills memory with dirty pages, each a
// fresh page the system must first hand out (costly on a virtual machine),
// until the kernel throttles the writer; this way the writing recycles the
// same few spans of pages. It only starts the writing earlier: making the
// file durable is still the fsync's or the syncfs's job.
class WriteBehind
{
public:
    // A 10 GB result wrote out in about 16.5 s in spans of 64 MB, 18.7 s in
    // spans of 32 MB; 128 MB gained nothing clear.
    static constexpr qint64 defaultSpan = qint64(64) << 20;

    explicit WriteBehind(int fd, qint64 span = defaultSpan)
        : m_fd(fd)
        , m_span(span)
    {
    }

    // `bytes` more were written at the file's end. Gives 0 or the error
    // number of a failed write-out (which a later fsync on this descriptor
    // would no longer report); a file system that cannot write out a range
    // counts as success, as its files are simply written as usual.
    [[nodiscard]] int wrote(qint64 bytes);

private:
    // Waits until the file is on the disk up to `end`, and drops its pages.
    int dropUpTo(qint64 end);

    int m_fd;
    qint64 m_span;
    qint64 m_written = 0;
    // Writing out since this offset was started, not yet waited for.
    qint64 m_started = 0;
    // Up to this offset the file is on the disk and out of the page cache.
    qint64 m_dropped = 0;
};
