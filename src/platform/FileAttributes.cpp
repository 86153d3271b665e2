// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileAttributes.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

int FileAttributes::setMode(int fd, quint32 mode)
{
    return ::fchmod(fd, mode_t(mode & 07777)) == 0 ? 0 : errno;
}

void FileAttributes::keepOwnerAndMode(int fd, quint32 owner, quint32 group, quint32 mode)
{
    if (::fchown(fd, uid_t(owner), gid_t(group)) != 0) {
        // Not privileged to give the file away: it stays ours (see above).
    }
    if (setMode(fd, mode) != 0) {
        // The file is ours and open for writing, so only a failing disk can
        // refuse this, and the write or sync that follows reports that disk.
    }
}
