#include "FileText.h"

#include "FileNameCodec.h"
#include "LargeAllocator.h"
#include "PlatformError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

bool isUsablePath(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(0));
}

class FileDescriptor
{
public:
    explicit FileDescriptor(int fd)
        : m_fd(fd)
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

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
    struct stat info;
    return ::stat(FileNameCodec::encode(path).constData(), &info) == 0 ? 0 : errno;
}

} // namespace

bool FileExists(const QString& path)
{
    return statusError(path) == 0;
}

FileBytes ReadWholeFileBytes(const QString& path)
{
    // Only a file that is not there reads as the empty text. One the system
    // cannot reach (a path too long, a folder that may not be searched, a loop
    // of links) is a failure, not a file without the strings.
    if (const int error = statusError(path); error == ENOENT || error == ENOTDIR)
        return {};
    else if (error != 0)
        ThrowPlatformError(error);
    // Non-blocking, so that a listed pipe cannot hang the run before it is refused.
    const FileDescriptor fd(
        ::open(FileNameCodec::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        ThrowPlatformError(errno);
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        ThrowPlatformError(errno);
    if (S_ISDIR(info.st_mode))
        ThrowPlatformError(EISDIR);
    // Devices and pipes are no text files, and some never end (/dev/zero).
    if (!S_ISREG(info.st_mode))
        ThrowPlatformError(EINVAL);

    FileBytes file;
    file.source = FileIdentity { true, quint64(info.st_dev), quint64(info.st_ino) };
    // Reading one byte past the known size tells the end without another call
    // for files that did not change.
    file.bytes = readAll(fd.get(), qint64(info.st_size) + 1);
    file.format = TextCodec::detect(QByteArrayView(file.bytes.data(), qsizetype(file.bytes.size())));
    return file;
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
