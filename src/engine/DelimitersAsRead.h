// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"
#include "engine/MiddleWalk.h"
#include "engine/SpanHash.h"

#include <cstddef>
#include <string_view>

class EncodedRemoval;
struct PreparedFile;

// The search for X and Y in a file read whole, done as its bytes arrive (a
// ReadFollower): on the thread that trails a big read, where the second
// processor idles while the disk reads. Done after the read instead, it
// took a quarter of a second for a gigabyte. The middles the collecting
// walk takes are hashed there too, while their bytes are in the processor's
// cache: one middle of a gigabyte took 0.3 s to hash after the read.
class DelimitersAsRead
{
public:
    // Searched for `removal`'s strings; `size` is what the file is expected
    // to hold, to make room for its starts (ReserveStarts).
    DelimitersAsRead(const EncodedRemoval& removal, std::size_t size);

    void operator()(std::string_view filled, bool toEnd);

    // Gives `file` its strings as found, when the read went to its end and
    // its removal looks for the same bytes; false otherwise (nothing given).
    bool giveTo(PreparedFile& file);

private:
    // The collecting walk over the starts found so far, hashing its middles.
    void walk(std::string_view filled);

    const EncodedRemoval& m_removal;
    fastrewrite::Delimiters m_found;
    // Starts before this are searched.
    std::size_t m_searched = 0;
    bool m_complete = false;
    // While a middle is open, its bytes so far are in `m_hasher`.
    MiddleWalk m_walk;
    fastrewrite::SpanHasher m_hasher { nullptr };
    // The bytes' first address: should the buffer move, the hashes are given
    // up, as the hasher holds on to it.
    const char* m_data = nullptr;
    bool m_hashing = true;
};
