// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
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
};

} // namespace fastrewrite
