// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileText.h"

#include "engine/GuardedCommand.h"
#include "engine/LargeAllocator.h"
#include "platform/FileDescriptor.h"
#include "platform/FileNameCodec.h"
#include "platform/PlatformError.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace
{

bool isUsablePath(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(0));
}

// Reads to the end: in one read for an ordinary file, in more if it grows.
std::string readAll(int fd, qint64 expectedSize)
{
    // The advice must come before the first write touches the pages.
    std::string bytes;
    bytes.reserve(std::size_t(qMax<qint64>(expectedSize, 0)));
    AdviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(bytes.capacity());
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(qMax<std::size_t>(bytes.size() * 2, std::size_t(64) * 1024));
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowPlatformError(errno);
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    bytes.resize(filled);
    return bytes;
}

// errno of the status query of a path (0 when it succeeds); a path that cannot
// name a file at all counts as missing.
int statusError(const QString& path)
{
    if (!isUsablePath(path) || path.endsWith(QLatin1Char('/')))
        return ENOENT;
    FileStatus status;
    return FileStatus::ofPath(FileNameCodec::encode(path).constData(), status);
}

} // namespace

bool FileExists(const QString& path)
{
    return statusError(path) == 0;
}

namespace
{

// Opens the file for reading (locked when `wait` is given), refuses what is
// no regular file, and reads it whole.
FileBytes readBytes(const QString& path, const std::chrono::milliseconds* wait)
{
    // Only a file that is not there reads as the empty text. One the system
    // cannot reach (a path too long, a folder that may not be searched, a loop
    // of links) is a failure, not a file without the strings. Told by the
    // opening itself: one lookup of the path less per file.
    if (!isUsablePath(path) || path.endsWith(QLatin1Char('/')))
        return {};
    const auto failed = [](int error) {
        if (error != ENOENT && error != ENOTDIR)
            ThrowPlatformError(error);
    };
    FileBytes file;
    const QByteArray name = FileNameCodec::encode(path);
    int fd = -1;
    std::optional<FileDescriptor> unlocked;
    if (wait) {
        const FileLock::Outcome outcome = file.lock.acquire(name, *wait);
        if (outcome == FileLock::Outcome::Failed) {
            failed(errno);
            return {};
        }
        if (outcome == FileLock::Outcome::Busy) {
            if (wait->count() > 0)
                throw CommandError(BusyText());
            file.busy = true;
            return file;
        }
        fd = file.lock.descriptor();
    } else {
        // Non-blocking, so that a listed pipe cannot hang the run before it is refused.
        unlocked.emplace(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        fd = unlocked->get();
        if (fd < 0) {
            failed(errno);
            return {};
        }
    }
    FileStatus status;
    if (const int error = FileStatus::ofDescriptor(fd, status); error != 0)
        ThrowPlatformError(error);
    if (status.directory)
        ThrowPlatformError(EISDIR);
    // Devices and pipes are no text files, and some never end (/dev/zero).
    if (!status.regular)
        throw CommandError(NotRegularFileMessage());

    // Taken before reading: a write during the read changes it too.
    file.source = IdentityOfStatus(status);
    // Reading one byte past the known size tells the end without another call
    // for files that did not change.
    file.bytes = readAll(fd, status.size + 1);
    file.format = TextCodec::detect(QByteArrayView(file.bytes.data(), qsizetype(file.bytes.size())));
    return file;
}

} // namespace

FileIdentity IdentityOfStatus(const FileStatus& status)
{
    return FileIdentity { true, status.device, status.inode, status.size, status.modifiedNs,
        status.changedNs };
}

FileIdentity IdentityOfPath(const QByteArray& encodedPath)
{
    FileStatus status;
    return FileStatus::ofPath(encodedPath.constData(), status) == 0 ? IdentityOfStatus(status)
                                                                    : FileIdentity();
}

QString BusyText()
{
    return QStringLiteral("Busy: another run kept this file locked");
}

FileBytes ReadWholeFileBytes(const QString& path)
{
    return readBytes(path, nullptr);
}

FileBytes ReadLockedFileBytes(const QString& path, std::chrono::milliseconds wait)
{
    return readBytes(path, &wait);
}

FileText ReadWholeFile(const QString& path)
{
    FileBytes raw = ReadWholeFileBytes(path);
    FileText file;
    file.source = raw.source;
    file.format = raw.format;
    file.text
        = TextCodec::decodeAs(QByteArrayView(raw.bytes.data(), qsizetype(raw.bytes.size())), raw.format);
    return file;
}
