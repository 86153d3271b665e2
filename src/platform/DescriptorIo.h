// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

// Whole reads and writes on a file descriptor, each retrying what a signal
// interrupted. Both give 0 or the error number.
class DescriptorIo
{
public:
    // Asked before each read; false gives up the read with ECANCELED. A caller
    // that must look for a stop while no input comes waits (polls) here.
    using Ready = std::function<bool()>;
    // Appends everything `fd` gives, up to its end, to `out`. With `ready`,
    // a read that would block (EAGAIN) is retried after it.
    static int readToEnd(int fd, QByteArray& out, const Ready& ready = {});

    // What a write that took fewer bytes than given means: on a pipe or a
    // terminal, go on with the rest; on a regular file, the disk or the quota
    // is full (the next write could fail with another reason, such as a size
    // limit, that says less).
    enum class ShortWrite { GoOn, MeansNoSpace };
    static int writeAll(int fd, QByteArrayView bytes, ShortWrite shortWrite);
};
