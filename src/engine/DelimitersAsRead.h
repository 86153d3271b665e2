// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"

#include <cstddef>
#include <string_view>

class EncodedRemoval;
struct PreparedFile;

// The search for X and Y in a file read whole, done as its bytes arrive (a
// ReadFollower): on the thread that trails a big read, where the second
// processor idles while the disk reads. Done after the read instead, it
// took a quarter of a second for a gigabyte.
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
    const EncodedRemoval& m_removal;
    fastrewrite::Delimiters m_found;
    // Starts before this are searched.
    std::size_t m_searched = 0;
    bool m_complete = false;
};
