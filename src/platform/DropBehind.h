// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Leaves the page cache as a big read found it: where the file was not in
// the cache, the pages the read has gone past are dropped from it as it
// goes, since the reader holds those bytes itself. On this machine 10.7 GB
// read whole into fresh memory took 12-35 s, the cache and the reader
// crowding each other out of memory, and 5.0-5.6 s dropping behind. A file
// that was in the cache stays there for whoever reads it next.
class DropBehind
{
public:
    // For a read of `bytes` of `fd`'s file from `offset` on; does nothing
    // for a read under 64 MB, or of a file an eighth or more in the cache.
    DropBehind(int fd, qint64 offset, qint64 bytes);

    // The read has got this far (an offset in the file).
    void readTo(qint64 end);

private:
    int m_fd = -1;
    qint64 m_dropped = 0;
};
