// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/DirectoryListing.h"

#include "platform/FileNameCodec.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

// Owns the DIR* and closes it in its destructor. Copying is deleted so the stream is closed
// exactly once.
struct DirectoryListing::Stream {
    explicit Stream(DIR* stream)
        : dir(stream)
    {
    }
    ~Stream() { ::closedir(dir); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // The entry's status after links, asked for once and only when needed.
    bool statEntry(const char* name)
    {
        if (!status) {
            struct stat st {
            };
            // Uses flags 0, so the status is taken after following links. The name is resolved
            // relative to the stream's own descriptor, not re-joined to the folder path. On
            // failure status stays empty, so a later call asks again.
            if (::fstatat(::dirfd(dir), name, &st, 0) != 0)
                return false;
            status = st;
        }
        return true;
    }

    DIR* dir;
    unsigned char type = DT_UNKNOWN;
    std::optional<struct stat> status;
};

namespace
{

FolderId idOf(const struct stat& st)
{
    return { std::uint64_t(st.st_dev), std::uint64_t(st.st_ino) };
}

} // namespace

DirectoryListing::DirectoryListing(const QString& folder)
{
    // On failure errno is kept and m_stream stays null, so isOpen() is false and next() returns
    // false.
    DIR* dir = ::opendir(FileNameCodec::encode(folder).constData());
    if (!dir)
        m_error = errno;
    else
        m_stream = std::make_unique<Stream>(dir);
}

DirectoryListing::~DirectoryListing() = default;

bool DirectoryListing::next()
{
    if (!m_stream)
        return false;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart. At
        // the end errno stays 0, so error() stays 0.
        errno = 0;
        const dirent* entry = ::readdir(m_stream->dir);
        if (!entry) {
            m_error = errno;
            // m_name views the dirent's memory, which readdir may reuse. It is cleared instead of
            // being left pointing there.
            m_name = {};
            return false;
        }
        m_name = QByteArrayView(entry->d_name);
        if (m_name == "." || m_name == "..")
            continue;
        m_stream->type = entry->d_type;
        // Drops the previous entry's cached status so it is never reused for this one.
        m_stream->status.reset();
        return true;
    }
}

QString DirectoryListing::name() const
{
    return FileNameCodec::decode(m_name);
}

DirectoryListing::Kind DirectoryListing::kind()
{
    // kind() and folderId() need a current entry: next() must have returned true.
    const unsigned char type = m_stream->type;
    if (type == DT_REG)
        return Kind::File;
    if (type == DT_DIR)
        return Kind::Folder;
    // Pipes, sockets and devices are Other without a status query. Links and unknown types are
    // resolved through stat; a dangling link fails the stat and gives Other.
    if ((type != DT_LNK && type != DT_UNKNOWN) || !m_stream->statEntry(m_name.data()))
        return Kind::Other;
    const mode_t mode = m_stream->status->st_mode;
    if (S_ISREG(mode))
        return Kind::File;
    return S_ISDIR(mode) ? Kind::Folder : Kind::Other;
}

std::optional<FolderId> DirectoryListing::folderId()
{
    // Reuses the status kind() may already have fetched for this entry.
    if (!m_stream->statEntry(m_name.data()) || !S_ISDIR(m_stream->status->st_mode))
        return std::nullopt;
    return idOf(*m_stream->status);
}

std::optional<FolderId> DirectoryListing::folderIdOf(const QString& folder)
{
    struct stat st {
    };
    if (::stat(FileNameCodec::encode(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return idOf(st);
}
