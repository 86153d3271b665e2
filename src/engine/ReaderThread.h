// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

// A sequential reader whose reads run on a thread of their own, a few blocks
// ahead of the one who takes them: on a file read in pieces, the kernel's
// copy out of the page cache (a third of a streamed rewrite) then overlaps
// the search on the other processor. An exception of the reader comes out
// of the call that reaches the point where it was thrown.
class ReaderThread
{
public:
    // Fills up to `capacity` bytes at `into`; 0 at the end. May throw.
    using Reader = std::function<std::size_t(char* into, std::size_t capacity)>;

    explicit ReaderThread(Reader read);
    ~ReaderThread();
    ReaderThread(const ReaderThread&) = delete;
    ReaderThread& operator=(const ReaderThread&) = delete;

    // Appends the next `bytes` read onto `buffer` (fewer only at the end);
    // false at the end. Copied once, from the block the reader filled.
    bool appendTo(std::string& buffer, std::size_t bytes);

private:
    struct Shared;
    std::unique_ptr<Shared> m_shared;
};
