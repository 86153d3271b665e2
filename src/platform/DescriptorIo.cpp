// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DescriptorIo.h"

#include <cerrno>
#include <unistd.h>

int DescriptorIo::readToEnd(int fd, QByteArray& out, const Ready& ready)
{
    // A 64 KiB stack buffer per read.
    char buffer[1 << 16];
    for (;;) {
        // Asked before every read, retries included.
        if (ready && !ready())
            return ECANCELED;
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // EAGAIN is retried only when ready was given; otherwise it is returned as the error.
        if (got < 0 && (errno == EINTR || (errno == EAGAIN && ready)))
            continue;
        if (got < 0)
            return errno;
        // A read of 0 is the end of input and counts as success.
        if (got == 0)
            return 0;
        out.append(buffer, got);
    }
}

int DescriptorIo::writeAll(int fd, QByteArrayView bytes, ShortWrite shortWrite)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        // Falls back to EIO if errno is somehow 0, so an error is never reported as success.
        if (written < 0)
            return errno != 0 ? errno : EIO;
        // A write of 0 bytes can never finish, so it counts as ENOSPC whatever the mode.
        if (written == 0 || (written < bytes.size() - done && shortWrite == ShortWrite::MeansNoSpace))
            return ENOSPC;
        done += written;
    }
    return 0;
}
