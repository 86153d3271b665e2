// SPDX-License-Identifier: GPL-3.0-or-later
// The fast engine's searching: a fixed pattern, every X and Y of a text, and
// the plain replace-all pass that both engines share.
#include "engine/ByteSearch.h"
#include "engine/FastRewrite.h"
#include "engine/InTwoHalves.h"

#include <algorithm>
#include <string_view>

namespace fastrewrite
{

template <class Unit> size_t Finder<Unit>::find(View<Unit> text, size_t from) const
{
    const size_t m = m_pattern.size();
    if (m == 0 || from > text.size() || text.size() - from < m)
        return npos;
    if constexpr (sizeof(Unit) == 1) {
        const size_t at = FindBytes(reinterpret_cast<const char*>(text.data()), text.size(), from,
            reinterpret_cast<const char*>(m_pattern.data()), m);
        return at == size_t(-1) ? npos : at;
    } else {
        static_assert(sizeof(Unit) == sizeof(char16_t));
        const size_t at = FindUnits(reinterpret_cast<const char16_t*>(text.data()), text.size(), from,
            reinterpret_cast<const char16_t*>(m_pattern.data()), m);
        return at == size_t(-1) ? npos : at;
    }
}

// Restarting one unit past each hit, not past its end, is what yields overlapping starts: "aa" in
// "aaaa" gives 0, 1 and 2.
template <class Unit> std::vector<size_t> Finder<Unit>::findAll(View<Unit> text) const
{
    std::vector<size_t> positions;
    for (size_t p = find(text, 0); p != npos; p = find(text, p + 1))
        positions.push_back(p);
    return positions;
}

// The first search comes before anything is allocated, so a text without the pattern is left
// untouched and is never copied. Otherwise the result is built in `out` and swapped in. Searching
// resumes at hit plus the pattern's size in the original view, so replaced text is never searched
// again: "aaa" with "aa" → "b" gives "ba".
template <class Unit>
bool replaceAll(Text<Unit>& text, View<Unit> pattern, View<Unit> replacement, std::vector<size_t>* placed)
{
    const Finder<Unit> finder(pattern);
    const View<Unit> view(text);
    size_t hit = finder.find(view, 0);
    if (hit == npos)
        return false;
    Text<Unit> out;
    out.reserve(text.size());
    size_t pos = 0;
    while (hit != npos) {
        out.append(view.substr(pos, hit - pos));
        // This is an offset in the result, not in the original: "abab" with "ab" → "xyz" gives
        // offsets 0 and 3.
        if (placed)
            placed->push_back(out.size());
        out.append(replacement);
        pos = hit + pattern.size();
        hit = finder.find(view, pos);
    }
    out.append(view.substr(pos));
    text.swap(out);
    return true;
}

namespace
{

// Appends the starts in [from, below).
template <class Unit>
void appendDelimiters(
    View<Unit> text, const Finder<Unit>& x, const Finder<Unit>& y, size_t from, size_t below, Delimiters& out)
{
    if constexpr (sizeof(Unit) == 1) {
        FindAllBytes(reinterpret_cast<const char*>(text.data()), text.size(), from, below,
            std::string_view(reinterpret_cast<const char*>(x.pattern().data()), x.pattern().size()),
            std::string_view(reinterpret_cast<const char*>(y.pattern().data()), y.pattern().size()), out.xs,
            out.ys);
    } else {
        FindAllUnits(reinterpret_cast<const char16_t*>(text.data()), text.size(), from, below,
            std::u16string_view(reinterpret_cast<const char16_t*>(x.pattern().data()), x.pattern().size()),
            std::u16string_view(reinterpret_cast<const char16_t*>(y.pattern().data()), y.pattern().size()),
            out.xs, out.ys);
    }
}

} // namespace

template <class Unit>
void findDelimitersInto(View<Unit> text, const Finder<Unit>& x, const Finder<Unit>& y, Delimiters& out)
{
    // Clearing first lets a caller reuse `out` across texts. The whole text is searched on the
    // calling thread, whatever its size.
    out.xs.clear();
    out.ys.clear();
    appendDelimiters(text, x, y, 0, text.size(), out);
}

template <class Unit> Delimiters findDelimiters(View<Unit> text, const Finder<Unit>& x, const Finder<Unit>& y)
{
    // This is passed to inTwoHalves as the size, 2^20 units, from which the two halves are
    // searched side by side.
    constexpr size_t sideBySideFrom = size_t(1) << 20;
    auto halves = inTwoHalves(text.size(), sideBySideFrom, [&](size_t begin, size_t end) {
        // Room made first (ReserveStarts): growing while the other half
        // grows too would make both wait for the system's memory map. The
        // first half makes room for the whole text's, so the second's can
        // usually follow without a copy.
        const size_t room = (begin == 0 ? text.size() : end - begin) + 1;
        Delimiters part;
        ReserveStarts(part.xs, room, x.pattern().size());
        ReserveStarts(part.ys, room, y.pattern().size());
        // Each half searches the full text for starts below its end, so a pattern straddling the
        // split is still found, by the half that holds its start.
        appendDelimiters(text, x, y, begin, end, part);
        return part;
    });
    Delimiters& all = halves.first;
    all.xs.insert(all.xs.end(), halves.second.xs.begin(), halves.second.xs.end());
    all.ys.insert(all.ys.end(), halves.second.ys.begin(), halves.second.ys.end());
    return std::move(all);
}

// The mode sets three fields. LeaveStretches turns middles off. KeepDelimiters replaces each
// middle with X, R and Y and sets keepsDelimiters. Any other mode replaces a middle with R alone.
// With X "[", Y "]" and R "-", KeepDelimiters gives "[-]". The line-break replacement is X, nl and
// Y, whichever mode is chosen.
template <class Unit>
RewriteParams<Unit> RewriteParams<Unit>::make(const Text<Unit>& x, const Text<Unit>& y, DelimiterMode mode,
    const Text<Unit>& r, bool lineBreak, View<Unit> nl)
{
    RewriteParams p;
    p.x = x;
    p.y = y;
    p.middlesActive = mode != DelimiterMode::LeaveStretches;
    p.middleReplacement = mode == DelimiterMode::KeepDelimiters ? x + r + y : r;
    p.keepsDelimiters = mode == DelimiterMode::KeepDelimiters;
    p.r = r;
    p.lineBreak = lineBreak;
    p.breakReplacement = x;
    p.breakReplacement.append(nl);
    p.breakReplacement.append(y);
    return p;
}

// Both unit types are instantiated here. The header declares Finder extern for char and char16_t,
// so other sources use these copies rather than compiling their own.
template class Finder<char>;
template class Finder<char16_t>;
template struct RewriteParams<char>;
template struct RewriteParams<char16_t>;
template bool replaceAll<char>(Text<char>&, View<char>, View<char>, std::vector<size_t>*);
template bool replaceAll<char16_t>(Text<char16_t>&, View<char16_t>, View<char16_t>, std::vector<size_t>*);
template Delimiters findDelimiters<char>(View<char>, const Finder<char>&, const Finder<char>&);
template Delimiters findDelimiters<char16_t>(
    View<char16_t>, const Finder<char16_t>&, const Finder<char16_t>&);
template void findDelimitersInto<char>(View<char>, const Finder<char>&, const Finder<char>&, Delimiters&);
template void findDelimitersInto<char16_t>(
    View<char16_t>, const Finder<char16_t>&, const Finder<char16_t>&, Delimiters&);

} // namespace fastrewrite
