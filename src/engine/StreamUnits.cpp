// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamUnits.h"

#include "engine/PageBlock.h"

#include <algorithm>

bool ReadMoreBytes(const StreamReader& read, std::string& buffer, std::size_t bytes)
{
    // A megabyte a call, into a block that stays in the processor's cache,
    // then appended: the kernel copies into it faster (rewriting a 1 GB file
    // took 2.1 s with reads of 32 MB, 1.7 s with reads of 1 MB), and the
    // piece is not filled with zeros first, as resizing it would.
    constexpr std::size_t call = std::size_t(1) << 20;
    thread_local const PageBlock block(call);
    const std::size_t end = buffer.size() + bytes;
    buffer.reserve(end);
    while (buffer.size() < end) {
        const std::size_t got = read(block.data(), std::min(call, end - buffer.size()));
        if (got == 0)
            return false;
        buffer.append(block.data(), got);
    }
    return true;
}
