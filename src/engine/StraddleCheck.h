// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Occurrence.h"
#include "engine/RewriteParams.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace fastrewrite
{

// Part of the fast engine's proof that one sweep gives the literal result:
// whether, in any state the passes leave the text in (each occurrence intact
// or replaced by its first pass's replacement), an X or a Y holds a
// replacement's edge, so that it would join a replacement to its neighbours.
template <class Unit> class StraddleCheck
{
public:
    explicit StraddleCheck(const RewriteParams<Unit>& params);

    // True when no X or Y holds an edge in any state; false also when that
    // cannot be told cheaply.
    bool noEdgeStraddled(View<Unit> base, const Occurrences& found) const;

private:
    struct Tail;
    struct Tails;
    struct FewUnits;

    bool walkPast(View<Unit> base, const Occurrences& found, size_t i, size_t pos, Tails& tails) const;
    bool mayJoin(const FewUnits& left, Unit right) const;
    bool noEdgeBetweenNeighbours(View<Unit> base, const Occurrences& found) const;
    bool straddles(View<Unit> left, View<Unit> replacement, View<Unit> right) const;
    bool append(const Tail& tail, View<Unit> piece, bool replaced, std::vector<Tail>& out) const;
    static bool mayStart(View<Unit> units, View<Unit> pattern);

    const RewriteParams<Unit>& m_p;
    size_t m_keep; // as long as an X or a Y less one, whichever is longer
    // Each pair of units that lie side by side in X or in Y.
    std::vector<std::pair<Unit, Unit>> m_neighbours;
    mutable Text<Unit> m_window; // scratch space, kept to spare allocations
};

extern template class StraddleCheck<char>;
extern template class StraddleCheck<char16_t>;

} // namespace fastrewrite
