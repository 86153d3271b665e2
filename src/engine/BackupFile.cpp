// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BackupFile.h"

#include <QCoreApplication>

#include "engine/GuardedCommand.h"
#include "platform/FileAttributes.h"
#include "platform/FileDescriptor.h"
#include "platform/FileNameCodec.h"
#include "platform/FileSync.h"
#include "platform/TemporaryName.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Errors of link() that mean "no hard links here", not "cannot be done".
bool linksUnsupported(int error)
{
    // Only these errors lead to the fallback copy; any other link() error is thrown.
    return error == EPERM || error == EXDEV || error == EMLINK || error == EOPNOTSUPP || error == ENOSYS;
}

// 0 or the error number; the kernel copies without passing the bytes through us.
int copyAll(int from, int to)
{
    for (;;) {
        // Null offsets make the kernel advance both files' positions, so each call continues where
        // the last one ended. Up to 1 GiB moves per call; 0 means the source is exhausted, and
        // EINTR is retried.
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, std::size_t(1) << 30, 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0)
            return errno;
        if (copied == 0)
            return 0;
    }
}

constexpr int kNameAttempts = 16;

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
    // Data, then the original's mode, then a sync. Any failure removes the partial copy, so no
    // incomplete file stays under the temporary name.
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
    // The folder keeps its trailing slash. With no slash it is empty, and sliced(slash + 1)
    // becomes sliced(0), the whole name.
    const QByteArray folder = slash < 0 ? QByteArray() : backup.left(slash + 1);
    try {
        struct stat info;
        if (::stat(original.constData(), &info) != 0)
            ThrowPlatformError(errno);
        // A link carries the original's inode in its name (a stray of a killed
        // run is then provably ours); a look-alike of someone else's is never
        // replaced, another token is taken instead.
        QByteArray temporary;
        for (int attempt = 0;; ++attempt) {
            // The first attempt names the link after the original's inode; each retry takes a
            // random 64-bit token.
            const quint64 token
                = attempt == 0 ? quint64(info.st_ino) : QRandomGenerator::global()->generate64();
            temporary = folder + TemporaryName::of(QByteArrayView(backup).sliced(slash + 1), token);
            if (::link(original.constData(), temporary.constData()) == 0)
                break;
            const int error = errno;
            // A taken name is retried up to 16 attempts in all. The 16th EEXIST reaches the check
            // below, and since EEXIST is not listed there, it is thrown.
            if (error == EEXIST && attempt + 1 < kNameAttempts)
                continue;
            if (!linksUnsupported(error))
                ThrowPlatformError(error);
            temporary = folder
                + TemporaryName::of(
                    QByteArrayView(backup).sliced(slash + 1), QRandomGenerator::global()->generate64());
            // The copy takes a fresh random name. If that name exists, the O_EXCL open fails and
            // the error is thrown, with no retry.
            copyDurably(original, temporary);
            break;
        }
        // rename replaces an existing backup of the same name in one step. If it fails, the
        // temporary link or copy is removed before the error is thrown.
        if (::rename(temporary.constData(), backup.constData()) != 0) {
            const int error = errno;
            ::unlink(temporary.constData());
            ThrowPlatformError(error);
        }
    } catch (const CommandError& error) {
        // Every failure is rethrown with the backup's name, decoded from bytes for the message.
        throw CommandError(QCoreApplication::translate("BackupFile", "backup %1: %2")
                               .arg(FileNameCodec::decode(backup), error.description()));
    }
}
