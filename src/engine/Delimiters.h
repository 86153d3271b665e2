// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fastrewrite
{

using Positions = std::vector<size_t>;

// Where X and Y start in a text: every start, overlapping ones included, in
// increasing order. Found once per text, they serve both collecting its
// middles and the first search for occurrences.
struct Delimiters {
    Positions xs;
    Positions ys;
    // When not empty, the hashes (MiddleIndex::hashOf) of the middles the
    // collecting walk takes (MiddleWalk), in order: found as a read arrives.
    std::vector<std::uint64_t> middleHashes;
};

// Makes room in `starts` for the starts of a pattern `length` units long in
// `units` units of text: as many as could fit, since pages never written to
// cost nothing while growing copies every start, but no more than one per
// eight units. A one-byte X in a text of 4 GB asked for 32 GB, which the
// system refused: the file failed for want of memory.
inline void ReserveStarts(Positions& starts, std::size_t units, std::size_t length)
{
    starts.reserve(std::min(units / length, units / 8) + 1);
}

} // namespace fastrewrite
