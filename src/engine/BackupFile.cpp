// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BackupFile.h"

#include "engine/GuardedCommand.h"
#include "platform/FileAttributes.h"
#include "platform/FileDescriptor.h"
#include "platform/FileNameCodec.h"
#include "platform/FileSync.h"
#include "platform/TemporaryName.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Errors of link() that mean "no hard links here", not "cannot be done".
bool linksUnsupported(int error)
{
    return error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS;
}

// 0 or the error number; the kernel copies without passing the bytes through us.
int copyAll(int from, int to)
{
    for (;;) {
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, std::size_t(1) << 30, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            return errno;
        if (copied == 0)
            return 0;
    }
}

} // namespace

void BackupFile::copyDurably(const QByteArray& from, const QByteArray& to)
{
    const FileDescriptor source(::open(from.constData(), O_RDONLY | O_CLOEXEC));
    if (source.get() < 0)
        ThrowPlatformError(errno);
    struct stat info;
    if (::fstat(source.get(), &info) != 0)
        ThrowPlatformError(errno);
    const FileDescriptor copy(
        ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (copy.get() < 0)
        ThrowPlatformError(errno);
    int error = copyAll(source.get(), copy.get());
    if (error == 0)
        error = FileAttributes::setMode(copy.get(), quint32(info.st_mode));
    if (error == 0)
        error = FileSync::file(copy.get());
    if (error != 0) {
        ::unlink(to.constData());
        ThrowPlatformError(error);
    }
}

void BackupFile::make(const QByteArray& original, const QByteArray& suffix)
{
    const QByteArray backup = original + suffix;
    const qsizetype slash = backup.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : backup.left(slash + 1);
    const QByteArray temporary = folder + TemporaryName::of(backup.mid(slash + 1));
    try {
        // One left by a killed run is of no use to anyone.
        if (::unlink(temporary.constData()) != 0 && errno != ENOENT)
            ThrowPlatformError(errno);
        if (::link(original.constData(), temporary.constData()) != 0) {
            if (!linksUnsupported(errno))
                ThrowPlatformError(errno);
            copyDurably(original, temporary);
        }
        if (::rename(temporary.constData(), backup.constData()) != 0) {
            const int error = errno;
            ::unlink(temporary.constData());
            ThrowPlatformError(error);
        }
    } catch (const CommandError& error) {
        throw CommandError(
            QStringLiteral("backup %1: %2").arg(FileNameCodec::decode(backup), error.description()));
    }
}
