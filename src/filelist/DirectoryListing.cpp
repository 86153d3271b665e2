#include "DirectoryListing.h"

#include "FileNameCodec.h"

#include <cerrno>
#include <fcntl.h>

DirectoryListing::DirectoryListing(const QString& folder)
{
    m_dir = ::opendir(FileNameCodec::encode(folder).constData());
    if (!m_dir)
        m_error = errno;
}

DirectoryListing::~DirectoryListing()
{
    if (m_dir)
        ::closedir(m_dir);
}

bool DirectoryListing::next()
{
    if (!m_dir)
        return false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(m_dir);
        if (!entry) {
            m_error = errno;
            m_name = {};
            return false;
        }
        m_name = QByteArrayView(entry->d_name);
        if (m_name == "." || m_name == "..")
            continue;
        m_type = entry->d_type;
        m_stat.reset();
        return true;
    }
}

QString DirectoryListing::name() const
{
    return FileNameCodec::decode(m_name);
}

bool DirectoryListing::statEntry()
{
    if (!m_stat) {
        struct stat st {
        };
        if (::fstatat(::dirfd(m_dir), m_name.data(), &st, 0) != 0)
            return false;
        m_stat = st;
    }
    return true;
}

DirectoryListing::Kind DirectoryListing::kind()
{
    if (m_type == DT_REG)
        return Kind::File;
    if (m_type == DT_DIR)
        return Kind::Folder;
    if ((m_type != DT_LNK && m_type != DT_UNKNOWN) || !statEntry())
        return Kind::Other;
    if (S_ISREG(m_stat->st_mode))
        return Kind::File;
    return S_ISDIR(m_stat->st_mode) ? Kind::Folder : Kind::Other;
}

std::optional<FolderId> DirectoryListing::folderId()
{
    if (!statEntry() || !S_ISDIR(m_stat->st_mode))
        return std::nullopt;
    return FolderId { m_stat->st_dev, m_stat->st_ino };
}

std::optional<FolderId> DirectoryListing::folderIdOf(const QString& folder)
{
    struct stat st {
    };
    if (::stat(FileNameCodec::encode(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return std::nullopt;
    return FolderId { st.st_dev, st.st_ino };
}
