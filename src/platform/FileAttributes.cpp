// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileAttributes.h"

#include <QList>

#include <cerrno>
#include <sys/stat.h>
#include <sys/xattr.h>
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

namespace
{

// The value of attribute `name` of the file at `path`; false when it cannot be read.
bool attributeOf(const QByteArray& path, const char* name, QByteArray& value)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::getxattr(path.constData(), name, nullptr, 0);
        if (size < 0)
            return false;
        value.resize(size);
        const ssize_t got = ::getxattr(path.constData(), name, value.data(), std::size_t(size));
        if (got >= 0) {
            value.resize(got);
            return true;
        }
        if (errno != ERANGE) // else it grew between the two calls
            return false;
    }
    return false;
}

QByteArray attributeNames(const QByteArray& path)
{
    QByteArray names;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = ::listxattr(path.constData(), nullptr, 0);
        if (size <= 0)
            return {};
        names.resize(size);
        const ssize_t got = ::listxattr(path.constData(), names.data(), std::size_t(size));
        if (got >= 0) {
            names.resize(got);
            return names;
        }
        if (errno != ERANGE)
            return {};
    }
    return {};
}

} // namespace

void FileAttributes::keepExtended(const QByteArray& path, int fd)
{
    const QByteArray names = attributeNames(path);
    QByteArray value;
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty() || !attributeOf(path, name.constData(), value))
            continue;
        if (::fsetxattr(fd, name.constData(), value.constData(), std::size_t(value.size()), 0) != 0) {
            // Not ours to set (a security label, a trusted attribute) or not
            // held by this file system: the file goes without it.
        }
    }
}
