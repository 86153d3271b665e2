// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputStream.h"

#include <cerrno>
#include <unistd.h>

int OutputStream::write(QByteArrayView bytes)
{
    qsizetype done = 0;
    while (m_error == 0 && done < bytes.size()) {
        const ssize_t put = ::write(m_fd, bytes.data() + done, std::size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            m_error = errno;
        else
            done += put;
    }
    return m_error;
}

bool OutputStream::readerGone() const
{
    return m_error == EPIPE;
}
