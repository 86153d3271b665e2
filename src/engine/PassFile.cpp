// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PassFile.h"

#include "engine/GuardedCommand.h"
#include "platform/DescriptorIo.h"
#include "platform/FileNameCodec.h"
#include "platform/LinuxPath.h"
#include "platform/TemporaryName.h"

#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Made under a random token, so nothing of anyone else's is ever taken, and
// unlinked before anything is written to it.
int openNamed(const QByteArray& folder)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray path = LinuxPath::joined(
            folder, TemporaryName::of("vellumine-pass", QRandomGenerator::global()->generate64()));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            ThrowPlatformError(errno);
        if (::unlink(path.constData()) != 0) {
            const int error = errno;
            ::close(fd);
            ThrowPlatformError(error);
        }
        return fd;
    }
    ThrowPlatformError(EEXIST);
}

} // namespace

PassFile::PassFile(const QString& folder, bool named)
{
    const QByteArray path = FileNameCodec::encode(folder);
    if (!named) {
        m_fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        // File systems without unnamed files say so in one of these ways.
        if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            ThrowPlatformError(errno);
    }
    if (m_fd < 0)
        m_fd = openNamed(path);
}

PassFile::~PassFile()
{
    ::close(m_fd);
}

void PassFile::clear()
{
    if (::ftruncate(m_fd, 0) != 0 || ::lseek(m_fd, 0, SEEK_SET) != 0)
        ThrowPlatformError(errno);
    m_size = 0;
}

void PassFile::append(std::string_view bytes)
{
    // A megabyte a call, as the kernel copies a block in the processor's
    // cache faster.
    constexpr std::size_t call = std::size_t(1) << 20;
    for (std::size_t at = 0; at < bytes.size(); at += call) {
        const std::string_view part = bytes.substr(at, call);
        const int error = DescriptorIo::writeAll(m_fd, QByteArrayView(part.data(), qsizetype(part.size())),
            DescriptorIo::ShortWrite::MeansNoSpace);
        if (error != 0)
            ThrowPlatformError(error);
    }
    m_size += bytes.size();
}

std::size_t PassFile::readAt(char* into, std::size_t capacity, std::size_t offset) const
{
    for (;;) {
        const ssize_t got = ::pread(m_fd, into, capacity, off_t(offset));
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            ThrowPlatformError(errno);
    }
}
