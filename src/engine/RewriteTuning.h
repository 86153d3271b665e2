// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace fastrewrite
{

// Tuning of the fast rewriting's fallbacks; tests switch them off to exercise
// the simulation alone.
struct RewriteTuning {
    size_t literalBelow = 4; // run literally when there are at most this many passes
    // ... and no middle is this long (in units): each literal pass copies its
    // pattern, and the text's lent middles once it changes, which for one
    // stretch of a gigabyte took 9 s where the sweep takes 1.2 s.
    size_t literalMiddlesBelow = size_t(1) << 20;
    int64_t shortRound = 16; // a round that ends after fewer passes than this is short
    int shortRoundLimit = 3; // after this many short rounds the rest runs literally
    bool together = true; // apply far-apart occurrences that create nothing in one sweep
    // Above this many occurrences a round may run literally when that is cheaper.
    size_t denseOccurrences = 10000;
};

} // namespace fastrewrite
