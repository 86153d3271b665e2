// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileSync.h"

#include "platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

int outcome(int result)
{
    if (result == 0 || errno == EINVAL || errno == EROFS)
        return 0; // file systems that cannot sync
    return errno;
}

} // namespace

int FileSync::file(int fd)
{
    return outcome(::fsync(fd));
}

int FileSync::fileSystemOf(int fd)
{
    return outcome(::syncfs(fd));
}

void FileSync::fileSystemAt(const char* path)
{
    const FileDescriptor folder(::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0 && fileSystemOf(folder.get()) != 0) {
        // Nothing more can be done here; the data stays in the page cache.
    }
}
