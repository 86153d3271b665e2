// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Identity of a folder on disk, whatever path leads to it.
struct FolderId {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};

// One pass over one folder's entries, in the order the file system gives them
// (never sorted). Each listing owns its own directory stream, so listings can
// be nested or interleaved freely. The type of an entry comes from the listing
// itself where the file system reports it; only links and entries of unknown
// type cost an extra status query.
class DirectoryListing
{
public:
    enum class Kind { File, Folder, Other };

    explicit DirectoryListing(const QString& folder);
    ~DirectoryListing();
    DirectoryListing(const DirectoryListing&) = delete;
    DirectoryListing& operator=(const DirectoryListing&) = delete;

    bool isOpen() const { return m_stream != nullptr; }
    // errno of the failure to open or read the folder (0 when none).
    int error() const { return m_error; }

    // Moves to the next entry, passing over "." and ".."; false at the end.
    bool next();
    QString name() const;
    bool isHidden() const { return m_name.startsWith('.'); }
    // A file is a regular file or a link to one; a folder is a folder or a link
    // to one; a dangling link, a pipe, a socket or a device is neither.
    Kind kind();
    // The identity of the folder the entry leads to, after links.
    std::optional<FolderId> folderId();

    // The identity of a folder given by its path, after links.
    static std::optional<FolderId> folderIdOf(const QString& folder);

private:
    // The system's directory stream and what it said of the current entry,
    // kept out of this header so that its users see no system headers.
    struct Stream;

    int m_error = 0;
    QByteArrayView m_name;
    std::unique_ptr<Stream> m_stream;
};
