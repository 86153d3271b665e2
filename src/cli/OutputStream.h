// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Writes to a file descriptor without stdio, so that a reader that went away
// (EPIPE, with SIGPIPE ignored) or a closed terminal is an error number, not
// the end of the process.
class OutputStream
{
public:
    explicit OutputStream(int fd)
        : m_fd(fd)
    {
    }

    // Why the bytes could not all be written, empty when they were. After the
    // first failure nothing more is tried: the reader is gone.
    QString write(QByteArrayView bytes);
    bool broken() const { return m_error != 0; }
    // The reader went away (EPIPE): not a failure of the run, its end.
    bool readerGone() const;
    int fd() const { return m_fd; }

private:
    int m_fd;
    int m_error = 0;
};
