#include "ResultFile.h"

#include "PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// Follows a chain of symbolic links to the file they name, even when that
// file does not exist yet.
QString resolveLinks(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Why a file cannot be created at `target`, as an error number (0 if unknown).
int creationFailure(const QString& target)
{
    const QByteArray folder = nativePath(QFileInfo(target).absolutePath());
    struct stat info;
    if (::stat(folder.constData(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    const QByteArray file = nativePath(target);
    const bool exists = ::stat(file.constData(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return EISDIR;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return errno;
    if (exists && ::access(file.constData(), W_OK) != 0)
        return errno;
    return 0;
}

// Writes all of `piece`; the count written, or -1 with errno set.
qint64 writeAll(int fd, QByteArrayView piece)
{
    qsizetype done = 0;
    while (done < piece.size()) {
        const ssize_t put = ::write(fd, piece.data() + done, std::size_t(piece.size() - done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return done > 0 ? done : -1;
        if (put == 0)
            break;
        done += put;
    }
    return done;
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

} // namespace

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

ResultFile::~ResultFile()
{
    abandon();
}

bool ResultFile::emitBytes(const TextCodec::Sink& sink) const
{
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
    m_target = resolveLinks(outputPath);

    struct stat info;
    m_targetExisted = ::stat(nativePath(m_target).constData(), &info) == 0;
    // Replacing a device or a pipe by a regular file would destroy it.
    if (m_targetExisted && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        ThrowPlatformError(EINVAL);
    const bool targetIsSource = m_targetExisted && m_source.valid && quint64(info.st_dev) == m_source.device
        && quint64(info.st_ino) == m_source.inode;
    if (targetIsSource && targetHoldsAlready()) {
        m_untouched = true;
        return;
    }
    if (m_targetExisted) {
        m_mode = quint32(info.st_mode & 07777);
        m_owner = quint32(info.st_uid);
        m_group = quint32(info.st_gid);
    }

    if (!m_targetExisted) {
        createNew();
        return;
    }
    auto file = std::make_unique<QSaveFile>(m_target);
    errno = 0;
    if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int openErrno = errno;
        const int diagnosed = creationFailure(m_target);
        ThrowPlatformError(diagnosed != 0 ? diagnosed : (openErrno != 0 ? openErrno : EIO));
    }
    m_file = std::move(file);
}

void ResultFile::createNew()
{
    // O_EXCL on a fresh name; the mode is the usual one for new files (umask applies).
    for (int attempt = 0;; ++attempt) {
        m_newTemp = nativePath(m_target) + ".vellumine-" + QByteArray::number(::getpid()) + "-"
            + QByteArray::number(attempt);
        m_newFd = ::open(m_newTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_newFd >= 0 || errno != EEXIST || attempt >= 100)
            break;
    }
    if (m_newFd < 0) {
        const int openErrno = errno;
        const int diagnosed = creationFailure(m_target);
        ThrowPlatformError(diagnosed != 0 ? diagnosed : (openErrno != 0 ? openErrno : EIO));
    }
    m_newFile = true;
}

bool ResultFile::targetHoldsAlready() const
{
    const int fd = ::open(nativePath(m_target).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    qint64 offset = 0;
    QByteArray onDisk;
    const bool same = emitBytes([&](QByteArrayView piece) {
        onDisk.resize(piece.size());
        const qsizetype got = readAt(fd, onDisk.data(), piece.size(), offset);
        offset += got;
        return got == piece.size() && QByteArrayView(onDisk) == piece;
    });
    char extra;
    const bool atEnd = same && readAt(fd, &extra, 1, offset) == 0;
    ::close(fd);
    return atEnd;
}

void ResultFile::write()
{
    if (m_untouched)
        return;
    if (!m_file && m_newFd < 0)
        ThrowPlatformError(EBADF);
    int writeErrno = 0;
    const bool complete = emitBytes([&](QByteArrayView piece) {
        errno = 0;
        const qint64 written = m_file ? m_file->write(piece.data(), piece.size()) : writeAll(m_newFd, piece);
        if (written == piece.size())
            return true;
        // A full disk may give a short count without any error set.
        writeErrno = (written < 0 && errno != 0) ? errno : ENOSPC;
        return false;
    });
    if (!complete) {
        abandon();
        ThrowPlatformError(writeErrno);
    }
}

void ResultFile::close()
{
    if (m_newFd >= 0) {
        const int fd = std::exchange(m_newFd, -1);
        if (::close(fd) != 0 || ::rename(m_newTemp.constData(), nativePath(m_target).constData()) != 0) {
            const int failure = errno != 0 ? errno : EIO;
            ::unlink(m_newTemp.constData());
            ThrowPlatformError(failure);
        }
        return;
    }
    if (!m_file)
        return;
    if (m_targetExisted) {
        // Ownership first: changing it may clear the set-user-ID bits.
        const int fd = m_file->handle();
        if (::fchown(fd, uid_t(m_owner), gid_t(m_group)) != 0) {
            // Only a privileged process may give a file away; keep the defaults.
        }
        if (::fchmod(fd, mode_t(m_mode)) != 0) {
            // The temporary file is ours, so this cannot normally fail; the
            // permissions QSaveFile copied stay in place if it does.
        }
    }
    errno = 0;
    const bool committed = m_file->commit();
    const int commitErrno = errno;
    m_file.reset();
    if (!committed)
        ThrowPlatformError(commitErrno != 0 ? commitErrno : EIO);
}

void ResultFile::abandon()
{
    if (m_newFd >= 0) {
        ::close(std::exchange(m_newFd, -1));
        ::unlink(m_newTemp.constData());
    }
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

void WriteResultFile(
    const QString& outputPath, QStringView text, const TextFormat& format, const FileIdentity& source)
{
    ResultFile file(text, format, source);
    file.create(outputPath);
    file.write();
    file.close();
}

void SyncFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::syncfs(fd) != 0) {
            // Nothing more can be done here; the data stays in the page cache.
        }
        ::close(fd);
    }
}
