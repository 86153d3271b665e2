// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OutputStream.h"

#include "platform/DescriptorIo.h"
#include "platform/PlatformError.h"

#include <cerrno>

QString OutputStream::write(QByteArrayView bytes)
{
    // Once an error is kept, later writes are skipped and each call returns the first error's text
    // again.
    if (m_error == 0)
        m_error = DescriptorIo::writeAll(m_fd, bytes, DescriptorIo::ShortWrite::GoOn);
    return m_error == 0 ? QString() : PlatformErrorText(m_error);
}

bool OutputStream::readerGone() const
{
    return m_error == EPIPE;
}
