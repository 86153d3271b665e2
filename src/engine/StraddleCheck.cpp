// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StraddleCheck.h"

#include <algorithm>
#include <array>

namespace fastrewrite
{

// The last units of a state's text before some point, and where
// replacements' edges lie among them (bit b: before units[b]).
template <class Unit> struct StraddleCheck<Unit>::Tail {
    Text<Unit> units;
    uint64_t edges = 0;
    bool operator==(const Tail&) const = default;
};

// The possible tails of the states' texts at the point the walk stands.
template <class Unit> struct StraddleCheck<Unit>::Tails {
    std::vector<Tail> tails;
    std::vector<Tail> next;
    // Plain: in every state, the units before the next occurrence are
    // the text's own, with no edge, and every edge before is checked.
    bool plain = true;

    // Replaces every tail by what pieceOf(tail, next) appends to `next`;
    // false when one holds an edge or there are too many to follow.
    template <class PieceOf> bool step(PieceOf pieceOf)
    {
        constexpr size_t mostTails = 16;
        next.clear();
        for (const Tail& tail : tails) {
            if (!pieceOf(tail, next))
                return false;
        }
        tails.swap(next);
        return tails.size() <= mostTails;
    }
};

template <class Unit>
StraddleCheck<Unit>::StraddleCheck(const RewriteParams<Unit>& params)
    : m_p(params)
    , m_keep(std::max(params.x.size(), params.y.size()) - 1)
{
    for (const View<Unit> pattern : { View<Unit>(m_p.x), View<Unit>(m_p.y) }) {
        for (size_t k = 1; k < pattern.size(); ++k)
            m_neighbours.emplace_back(pattern[k - 1], pattern[k]);
    }
}

// The states' texts are walked piece by piece (gap, then each occurrence
// intact or replaced), keeping the set of their possible last units.
// Where the gaps on both sides of an occurrence are long enough, the
// set is the gap's end alone and only the one window around the
// replacement needs a look.
template <class Unit>
bool StraddleCheck<Unit>::noEdgeStraddled(View<Unit> base, const Occurrences& found) const
{
    if (m_keep == 0 || noEdgeBetweenNeighbours(base, found))
        return true;
    if (m_keep >= 32) // edges are kept as bits of a 64-bit word
        return false;
    Tails tails;
    size_t pos = 0;
    for (size_t i = 0; i < found.size(); ++i) {
        if (!walkPast(base, found, i, pos, tails))
            return false;
        pos = found[i].end();
    }
    return tails.plain || tails.step([&](const Tail& t, std::vector<Tail>& next) {
        return append(t, base.substr(pos), false, next);
    });
}

// The walk from `pos` past found[i]: false when an edge is straddled.
template <class Unit>
bool StraddleCheck<Unit>::walkPast(
    View<Unit> base, const Occurrences& found, size_t i, size_t pos, Tails& tails) const
{
    const size_t keep = m_keep;
    const Occurrence& o = found[i];
    const View<Unit> gap = base.substr(pos, o.start() - pos);
    const size_t nextStart = i + 1 < found.size() ? found[i + 1].start() : base.size();
    const View<Unit> replacement = firstReplacement(m_p, o);
    const auto appendGap
        = [&](const Tail& t, std::vector<Tail>& next) { return append(t, gap, false, next); };
    if (!tails.plain && gap.size() >= keep) {
        if (!tails.step(appendGap))
            return false;
        tails.plain = true;
    }
    const size_t leftSize = std::min(o.start(), keep);
    const View<Unit> left = base.substr(o.start() - leftSize, leftSize);
    if (tails.plain && nextStart - o.end() >= keep)
        return !straddles(left, replacement, base.substr(o.end(), keep));
    bool ok = true;
    if (tails.plain)
        tails.tails.assign(1, Tail { Text<Unit>(left), 0 });
    else if (!gap.empty())
        ok = tails.step(appendGap);
    tails.plain = false;
    const View<Unit> intact = base.substr(o.start(), o.end() - o.start());
    return ok && tails.step([&](const Tail& t, std::vector<Tail>& next) {
        return append(t, intact, false, next) && append(t, replacement, true, next);
    });
}

// A few distinct units; more than fit make it "unknown".
template <class Unit> struct StraddleCheck<Unit>::FewUnits {
    static constexpr size_t capacity = 8;
    std::array<Unit, capacity> units {};
    size_t size = 0;
    bool unknown = false;

    void add(Unit u)
    {
        if (std::find(units.begin(), units.begin() + size, u) != units.begin() + size)
            return;
        if (size == capacity)
            unknown = true;
        else
            units[size++] = u;
    }
    void addAll(const FewUnits& other)
    {
        for (size_t i = 0; i < other.size; ++i)
            add(other.units[i]);
        unknown = unknown || other.unknown;
    }
};

// Whether some unit of `left` followed by `right` are two neighbouring
// units of X or of Y (or whether that cannot be told).
template <class Unit> bool StraddleCheck<Unit>::mayJoin(const FewUnits& left, Unit right) const
{
    if (left.unknown)
        return true;
    for (size_t i = 0; i < left.size; ++i) {
        for (const auto& [a, b] : m_neighbours) {
            if (a == left.units[i] && b == right)
                return true;
        }
    }
    return false;
}

// A cheaper proof that no X or Y holds an edge in any state, enough
// for most texts however close their stretches lie. An X or a Y holds
// an edge only where the units on its two sides are neighbours in it.
// One walk keeps the units that may lie just before the current point
// in some state (a gap's last unit, an occurrence's last, a
// replacement's last, or what came before an empty replacement) and
// those left of edges whose right side is still to come. False when it
// cannot tell; the walk over tails then decides.
template <class Unit>
bool StraddleCheck<Unit>::noEdgeBetweenNeighbours(View<Unit> base, const Occurrences& found) const
{
    FewUnits before; // nothing before the text's start
    FewUnits waiting; // left of edges whose right side comes next
    size_t pos = 0;
    for (const Occurrence& o : found) {
        if (o.start() > pos) {
            if (mayJoin(waiting, base[pos]))
                return false;
            waiting = FewUnits();
            before = FewUnits();
            before.add(base[o.start() - 1]);
        }
        const View<Unit> replacement = firstReplacement(m_p, o);
        if (mayJoin(waiting, base[o.start()])
            || (!replacement.empty() && mayJoin(waiting, replacement.front())))
            return false;
        FewUnits after;
        after.add(base[o.end() - 1]);
        if (replacement.empty()) {
            // The edge joins what lies before the occurrence to what follows it.
            waiting.addAll(before);
            after.addAll(before);
        } else {
            if (mayJoin(before, replacement.front()))
                return false;
            waiting = FewUnits();
            waiting.add(replacement.back());
            after.add(replacement.back());
        }
        before = after;
        pos = o.end();
    }
    return pos == base.size() || !mayJoin(waiting, base[pos]);
}

// Whether an X or a Y in left + replacement + right holds an edge of the
// replacement, `left` and `right` being (at most) as long as an X or a Y
// less one.
template <class Unit>
bool StraddleCheck<Unit>::straddles(View<Unit> left, View<Unit> replacement, View<Unit> right) const
{
    const size_t keep = m_keep;
    const View<Unit> starts = replacement.substr(replacement.size() > keep ? replacement.size() - keep : 0);
    if (!mayStart(left, m_p.x) && !mayStart(left, m_p.y) && !mayStart(starts, m_p.x)
        && !mayStart(starts, m_p.y))
        return false;
    Text<Unit>& window = m_window;
    window.assign(left);
    window.append(replacement);
    window.append(right);
    const size_t a = left.size();
    const size_t b = a + replacement.size();
    for (const View<Unit> pattern : { View<Unit>(m_p.x), View<Unit>(m_p.y) }) {
        const size_t first = a >= pattern.size() - 1 ? a - (pattern.size() - 1) : 0;
        for (size_t p = View<Unit>(window).find(pattern, first); p != View<Unit>::npos && p < b;
             p = View<Unit>(window).find(pattern, p + 1)) {
            const size_t e = p + pattern.size();
            if ((p < a && e > a) || (p < b && e > b))
                return true;
        }
    }
    return false;
}

// Appends `piece` to a tail: false when an X or a Y starting in the tail
// holds an edge; else adds the new tail to `out` unless it is there.
template <class Unit>
bool StraddleCheck<Unit>::append(
    const Tail& tail, View<Unit> piece, bool replaced, std::vector<Tail>& out) const
{
    const size_t keep = m_keep;
    const size_t t = tail.units.size();
    uint64_t edges = tail.edges;
    if (replaced)
        edges |= (uint64_t(1) << t) | (uint64_t(1) << (t + std::min(piece.size(), keep)));
    if (edges != 0 && (mayStart(tail.units, m_p.x) || mayStart(tail.units, m_p.y))) {
        Text<Unit>& window = m_window;
        window.assign(tail.units);
        window.append(piece.substr(0, keep));
        for (const View<Unit> pattern : { View<Unit>(m_p.x), View<Unit>(m_p.y) }) {
            for (size_t s = 0; s < t && s + pattern.size() <= window.size(); ++s) {
                const uint64_t inside
                    = ((uint64_t(1) << (s + pattern.size())) - 1) & ~((uint64_t(2) << s) - 1);
                if ((edges & inside) != 0 && View<Unit>(window).substr(s, pattern.size()) == pattern)
                    return false;
            }
        }
    }
    Tail after;
    if (piece.size() >= keep) {
        after.units.assign(piece.substr(piece.size() - keep));
        after.edges = replaced ? uint64_t(1) << keep : 0;
    } else {
        after.units.assign(tail.units);
        after.units.append(piece);
        const size_t drop = after.units.size() > keep ? after.units.size() - keep : 0;
        after.units.erase(0, drop);
        after.edges = edges >> drop;
    }
    if (std::find(out.begin(), out.end(), after) == out.end())
        out.push_back(std::move(after));
    return true;
}

template <class Unit> bool StraddleCheck<Unit>::mayStart(View<Unit> units, View<Unit> pattern)
{
    return units.find(pattern.front()) != View<Unit>::npos;
}

template class StraddleCheck<char>;
template class StraddleCheck<char16_t>;

} // namespace fastrewrite
