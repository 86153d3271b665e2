// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileStatus.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{

// Whole seconds scaled to nanoseconds plus the fraction: 3 s and 250 ns give 3000000250.
qint64 nanoseconds(const struct timespec& time)
{
    return qint64(time.tv_sec) * 1000000000 + qint64(time.tv_nsec);
}

int filled(int result, const struct stat& info, FileStatus& status)
{
    // errno is read straight after the failed stat or fstat, before another call can change it,
    // and the status is left as it was.
    if (result != 0)
        return errno;
    status.device = quint64(info.st_dev);
    status.inode = quint64(info.st_ino);
    status.size = qint64(info.st_size);
    status.modifiedNs = nanoseconds(info.st_mtim);
    status.changedNs = nanoseconds(info.st_ctim);
    // The mask keeps only the permission, set-ID and sticky bits; the file type lives in regular
    // and directory instead.
    status.mode = quint32(info.st_mode & 07777);
    status.owner = quint32(info.st_uid);
    status.group = quint32(info.st_gid);
    status.regular = S_ISREG(info.st_mode);
    status.directory = S_ISDIR(info.st_mode);
    return 0;
}

} // namespace

int FileStatus::ofPath(const char* path, FileStatus& status)
{
    struct stat info;
    const int result = ::stat(path, &info);
    return filled(result, info, status);
}

int FileStatus::ofDescriptor(int fd, FileStatus& status)
{
    struct stat info;
    const int result = ::fstat(fd, &info);
    return filled(result, info, status);
}
