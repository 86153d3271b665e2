// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultFile.h"

#include "engine/PageBlock.h"

#include <QCoreApplication>

#include "engine/BackupFile.h"
#include "engine/GuardedCommand.h"
#include "platform/DescriptorIo.h"
#include "platform/FileAttributes.h"
#include "platform/FileDescriptor.h"
#include "platform/FileLock.h"
#include "platform/FileNameCodec.h"
#include "platform/FileStatus.h"
#include "platform/FileSync.h"
#include "platform/LinuxPath.h"
#include "platform/PlatformError.h"
#include "platform/TemporaryName.h"
#include "platform/WriteBehind.h"

#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Follows a chain of symbolic links to the file they name, even when that
// file does not exist yet.
QByteArray resolveLinks(QByteArray path)
{
    for (int depth = 0; depth < 40; ++depth) {
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer);
        if (length < 0)
            break;
        const QByteArray target(buffer, length);
        path = target.startsWith('/') ? target : LinuxPath::joined(LinuxPath::folderOf(path), target);
    }
    return path;
}

// Why a file cannot be created at `target`, as an error number (0 if unknown).
int creationFailure(const QByteArray& target)
{
    const QByteArray folder = LinuxPath::folderOf(target);
    struct stat info;
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return EISDIR;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    if (exists && ::access(target.constData(), W_OK) != 0)
        return errno;
    return 0;
}

// Reads up to `size` bytes at `offset`; fewer only at the end of the file.
qsizetype readAt(int fd, char* buffer, qsizetype size, qint64 offset)
{
    qsizetype filled = 0;
    while (filled < size) {
        const ssize_t got = ::pread(fd, buffer + filled, std::size_t(size - filled), off_t(offset + filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        filled += got;
    }
    return filled;
}

// Removes a temporary file that a killed run left behind: one whose name
// carries its own inode (so ours, not a look-alike of someone else's), whose
// lock died with that run. One a running writer holds is left alone: every
// writer locks its file before giving it a name that carries the inode.
void removeStaleTemporary(int folderFd, const char* name)
{
    const int fd = ::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat held;
    struct stat named;
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && TemporaryName::carries(name, held.st_ino)
        && FileLock::tryLock(fd) == 0 && ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0
        && named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
        if (::unlinkat(folderFd, name, 0) != 0) {
            // Another run took it away first, or the folder is not ours to change.
        }
    }
    ::close(fd);
}

// A name no other file has yet: the file's own inode, or for a name someone
// else already took (or a file that cannot be named after its inode yet),
// a random token, which makes the file unprovable and so never cleaned up
// by another run.
quint64 nameToken(int fd, int attempt)
{
    struct stat info;
    if (attempt == 0 && ::fstat(fd, &info) == 0)
        return quint64(info.st_ino);
    return QRandomGenerator::global()->generate64();
}

constexpr int kNameAttempts = 16;

// Gives the unnamed file open at `fd` the name `path`. Through /proc, as
// linking by descriptor alone (AT_EMPTY_PATH) needs a privilege.
int linkDescriptor(int fd, const QByteArray& path)
{
    char source[64];
    std::snprintf(source, sizeof source, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, source, AT_FDCWD, path.constData(), AT_SYMLINK_FOLLOW) == 0)
        return 0;
    const int error = errno;
    if (error == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
        return ::linkat(fd, "", AT_FDCWD, path.constData(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    return error;
}

} // namespace

QString ResultFile::changedText()
{
    return QCoreApplication::translate("ResultFile", "changed while being processed");
}

ResultFile::ResultFile(QStringView text, const TextFormat& format, const FileIdentity& source)
    : m_text(text)
    , m_format(format)
    , m_source(source)
{
}

ResultFile::ResultFile(QByteArrayView bytes, const FileIdentity& source)
    : m_bytes(bytes)
    , m_encoded(true)
    , m_source(source)
{
}

ResultFile::ResultFile(Producer produce, const FileIdentity& source)
    : m_produce(std::move(produce))
    , m_source(source)
{
}

ResultFile::~ResultFile()
{
    abandon();
}

void ResultFile::setBackupSuffix(const QString& suffix)
{
    m_backupSuffix = FileNameCodec::encode(suffix);
}

QString ResultFile::target() const
{
    return FileNameCodec::decode(m_target);
}

bool ResultFile::emitBytes(const TextCodec::Sink& sink) const
{
    if (m_produce)
        return m_produce(sink);
    if (!m_encoded)
        return TextCodec::encodeInPieces(m_text, m_format, sink);
    // In pieces, so that comparing with the file on disk needs no second full copy.
    constexpr qsizetype piece = qsizetype(1) << 22;
    for (qsizetype done = 0; done < m_bytes.size(); done += piece) {
        if (!sink(m_bytes.sliced(done, std::min(piece, m_bytes.size() - done))))
            return false;
    }
    return true;
}

void ResultFile::create(const QString& outputPath)
{
    if (outputPath.isEmpty() || outputPath.contains(QChar(0)))
        ThrowPlatformError(outputPath.isEmpty() ? ENOENT : EINVAL);
    m_target = resolveLinks(FileNameCodec::encode(outputPath));

    FileStatus status;
    const int missing = FileStatus::ofPath(m_target.constData(), status);
    m_targetExisted = missing == 0;
    if (missing == ENAMETOOLONG)
        ThrowPlatformError(ENAMETOOLONG);
    if (m_targetExisted && status.directory)
        ThrowPlatformError(EISDIR);
    // Replacing a device or a pipe by a regular file would destroy it.
    if (m_targetExisted && !status.regular)
        throw CommandError(NotRegularFileMessage());
    m_targetFound = m_targetExisted ? IdentityOfStatus(status) : FileIdentity();
    const bool targetIsSource = m_targetFound.sameFile(m_source);
    if (targetIsSource && targetHoldsAlready()) {
        m_untouched = true;
        return;
    }
    // Its own input is replaced only as it was read.
    if (targetIsSource)
        m_guard = m_source;
    if (m_targetExisted) {
        if (::access(m_target.constData(), W_OK) != 0)
            ThrowPlatformError(errno);
        m_mode = status.mode;
        m_owner = status.owner;
        m_group = status.group;
    }
    openTemporary();
}

QByteArray ResultFile::temporaryPath(quint64 token) const
{
    return LinuxPath::joined(
        LinuxPath::folderOf(m_target), TemporaryName::of(LinuxPath::nameOf(m_target), token));
}

void ResultFile::openTemporary()
{
    if (!openUnnamed(LinuxPath::folderOf(m_target)))
        openNamed();
}

bool ResultFile::openUnnamed(const QByteArray& folder)
{
    // The mode is the one a new file gets; umask applies as for any new file.
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int openErrno = errno;
        // File systems without unnamed files say so in one of these ways.
        if (openErrno == EOPNOTSUPP || openErrno == EISDIR || openErrno == EINVAL)
            return false;
        const int diagnosed = creationFailure(m_target);
        ThrowPlatformError(diagnosed != 0 ? diagnosed : openErrno);
    }
    m_fd = fd;
    m_unnamed = true;
    return true;
}

void ResultFile::openNamed()
{
    // Made under a random token, so that nothing of anyone else's is ever
    // replaced, then named after its inode where the file system can rename
    // without replacing: only then may a later run clean it up.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        m_temporary = temporaryPath(QRandomGenerator::global()->generate64());
        // The mode is the one a new file gets; umask applies as for any new file.
        const int fd
            = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            const int openErrno = errno;
            const int diagnosed = creationFailure(m_target);
            ThrowPlatformError(diagnosed != 0 ? diagnosed : openErrno);
        }
        m_fd = fd;
        m_temporaryNamed = true;
        if (FileLock::tryLock(fd) != 0) {
            // Nobody can hold a file of a random name made this instant.
        }
        const QByteArray provable = temporaryPath(nameToken(fd, 0));
        if (::renameat2(AT_FDCWD, m_temporary.constData(), AT_FDCWD, provable.constData(), RENAME_NOREPLACE)
            == 0)
            m_temporary = provable;
        return;
    }
    ThrowPlatformError(EEXIST);
}

bool ResultFile::targetHoldsAlready() const
{
    // Bytes of another length cannot be what it holds: not even opened (a
    // batch in place checks this for every file it changes).
    if (m_encoded && qint64(m_bytes.size()) != m_targetFound.size)
        return false;
    // A produced result is compared as it comes: the first piece that
    // differs ends its making.
    const FileDescriptor fd(::open(m_target.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    qint64 offset = 0;
    QByteArray onDisk;
    const bool same = emitBytes([&](QByteArrayView piece) {
        onDisk.resize(piece.size());
        const qsizetype got = readAt(fd.get(), onDisk.data(), piece.size(), offset);
        offset += got;
        return got == piece.size() && QByteArrayView(onDisk) == piece;
    });
    char extra;
    return same && readAt(fd.get(), &extra, 1, offset) == 0;
}

namespace
{
// Writes through a page-aligned block (see PageBlock): the kernel's copy out
// of bytes 16 bytes into a page, where malloc starts a big buffer, stalls on
// its own loads and stores 4 KiB apart.
int writeFromPage(int fd, QByteArrayView bytes)
{
    constexpr qsizetype call = qsizetype(1) << 20;
    if (bytes.size() < call)
        return DescriptorIo::writeAll(fd, bytes, DescriptorIo::ShortWrite::MeansNoSpace);
    thread_local const PageBlock block(call);
    for (qsizetype done = 0; done < bytes.size(); done += call) {
        const qsizetype size = std::min(call, bytes.size() - done);
        std::memcpy(block.data(), bytes.data() + done, std::size_t(size));
        if (const int error = DescriptorIo::writeAll(
                fd, QByteArrayView(block.data(), size), DescriptorIo::ShortWrite::MeansNoSpace))
            return error;
    }
    return 0;
}
} // namespace

void ResultFile::write()
{
    if (m_untouched)
        return;
    if (m_fd < 0)
        ThrowPlatformError(EBADF);
    int writeErrno = 0;
    bool complete = false;
    // Only a result made as a file is read again can be long enough to fill
    // memory; smaller ones are not held up by waiting for the disk.
    WriteBehind behind(m_fd);
    try {
        complete = emitBytes([&](QByteArrayView piece) {
            writeErrno = writeFromPage(m_fd, piece);
            if (writeErrno == 0 && m_produce)
                writeErrno = behind.wrote(piece.size());
            return writeErrno == 0;
        });
    } catch (...) {
        // A producer that failed leaves no part of a result behind.
        abandon();
        throw;
    }
    if (!complete) {
        abandon();
        m_withdrawn = writeErrno == 0;
        if (!m_withdrawn)
            ThrowPlatformError(writeErrno);
    }
}

void ResultFile::close()
{
    if (!pending())
        return;
    finish();
    // On disk before it takes the target's place: a crash of the machine must
    // not leave an empty file where the old one was. A new file replaces
    // nothing, so it waits for the run's one SyncFolders at the end.
    const int failure = m_targetExisted ? FileSync::file(m_fd) : 0;
    if (failure != 0) {
        abandon();
        ThrowPlatformError(failure);
    }
    commit();
}

bool ResultFile::finish()
{
    if (!pending())
        return false;
    // No write-out is started here: the group's sync runs beside the next
    // results and hands the writing to the kernel's own threads.
    if (m_targetExisted) {
        FileAttributes::keepOwnerAndMode(m_fd, m_owner, m_group, m_mode);
        FileAttributes::keepExtended(m_target, m_fd);
    }
    return m_unnamed;
}

void ResultFile::commit()
{
    if (!pending())
        return;
    // What another program wrote or put there since the read wins: replacing
    // it would lose its change without a word.
    if (m_guard.valid && !IdentityOfPath(m_target).unchangedSince(m_guard)) {
        abandon();
        throw CommandError(changedText());
    }
    if (m_targetExisted && !m_backupSuffix.isEmpty()) {
        try {
            BackupFile::make(m_target, m_backupSuffix);
        } catch (const CommandError&) {
            abandon();
            throw;
        }
    }
    int failure = 0;
    if (m_unnamed)
        failure = nameUnnamed();
    else if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        failure = errno;
    if (failure != 0) {
        abandon();
        ThrowPlatformError(failure);
    }
    m_temporaryNamed = false;
    ::close(m_fd);
    m_fd = -1;
}

int ResultFile::nameUnnamed()
{
    // A new file takes its name at once; only replacing needs a second name.
    if (!m_targetExisted) {
        const int linked = linkDescriptor(m_fd, m_target);
        if (linked != EEXIST)
            return linked;
    }
    // Locked before it has a name, so that it is never taken for a stray of
    // a dead run. Unnamed, it was ours alone, and a new file never needs it.
    if (FileLock::tryLock(m_fd) != 0) {
        // Nobody else can have reached it to hold it.
    }
    for (int attempt = 0;; ++attempt) {
        m_temporary = temporaryPath(nameToken(m_fd, attempt));
        const int linked = linkDescriptor(m_fd, m_temporary);
        if (linked == 0)
            break;
        // A file of that name is not ours: left alone, another name is taken.
        if (linked != EEXIST || attempt + 1 == kNameAttempts)
            return linked;
    }
    m_temporaryNamed = true;
    return ::rename(m_temporary.constData(), m_target.constData()) == 0 ? 0 : errno;
}

void ResultFile::abandon()
{
    if (m_fd < 0)
        return;
    if (m_temporaryNamed)
        ::unlink(m_temporary.constData());
    m_temporaryNamed = false;
    ::close(m_fd);
    m_fd = -1;
}

void SyncFolders(const QStringList& folders)
{
    // One flush per file system: an in-place run over a tree touches many
    // folders of one disk.
    QSet<quint64> synced;
    for (const QString& folder : folders) {
        const QByteArray path = FileNameCodec::encode(folder);
        FileStatus status;
        if (FileStatus::ofPath(path.constData(), status) == 0) {
            if (synced.contains(status.device))
                continue;
            synced.insert(status.device);
        }
        FileSync::fileSystemAt(path.constData());
    }
}

void RemoveStrayTemporaries(const QString& folder)
{
    const QByteArray path = FileNameCodec::encode(folder);
    DIR* listing = ::opendir(path.constData());
    if (!listing)
        return;
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.'
            && TemporaryName::matches(FileNameCodec::decode(QByteArray(entry->d_name))))
            removeStaleTemporary(folderFd, entry->d_name);
    }
    ::closedir(listing);
}
