// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What the layers above need of a file's status (stat), so that their own
// headers never carry the system's struct. Each query gives 0 or the error
// number and fills the status only on success.
struct FileStatus {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    // The permission bits (07777), owner and group, as a result keeps them.
    quint32 mode = 0;
    quint32 owner = 0;
    quint32 group = 0;
    bool regular = false;
    bool directory = false;

    // The file the encoded path names, links followed (stat).
    [[nodiscard]] static int ofPath(const char* path, FileStatus& status);
    // The file open at `fd` (fstat).
    [[nodiscard]] static int ofDescriptor(int fd, FileStatus& status);
};
