// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// A scratch file that holds one pass's text while a big file is rewritten
// pass by pass. It has no name while in use: unnamed (O_TMPFILE) where the
// file system allows, else made under a TemporaryName (which the folder walks
// leave out) and unlinked at once. So a stop, a failure or a killed run
// leaves nothing behind, and closing the file frees its disk space. Failures
// throw CommandError with the platform's description.
class PassFile
{
public:
    // In `folder`, so the scratch text lies on the result's own file system.
    // `named` skips the unnamed kind (tests reach the other way with it).
    explicit PassFile(const QString& folder, bool named = false);
    ~PassFile();
    PassFile(const PassFile&) = delete;
    PassFile& operator=(const PassFile&) = delete;

    // Empties the file for the next pass to write.
    void clear();
    void append(std::string_view bytes);
    // Reads up to `capacity` bytes at `offset`; 0 at the end.
    std::size_t readAt(char* into, std::size_t capacity, std::size_t offset) const;
    std::size_t size() const { return m_size; }

private:
    int m_fd = -1;
    std::size_t m_size = 0;
};
