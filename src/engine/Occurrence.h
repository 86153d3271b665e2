// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/RewriteParams.h"

#include <cstdint>
#include <vector>

namespace fastrewrite
{

// 16 bytes: a text with a stretch every few units holds many. A position in
// a text held in memory needs 48 bits at most, so the word that holds the
// start also holds a length's bits above 32: a stretch of 4 G units or more
// (a dump with X near its head and Y near its tail) is kept like any other.
class Occurrence
{
public:
    static constexpr uint32_t lineBreakBit = uint32_t(1) << 31;

    Occurrence() = default;
    Occurrence(size_t from, size_t to, uint32_t contentId, bool lineBreak)
        : m_startAndHigh(from | ((to - from) >> 32 << startBits))
        , m_lengthLow(static_cast<uint32_t>(to - from))
        , m_tag(contentId | (lineBreak ? lineBreakBit : 0))
    {
    }
    static bool fits(size_t to, uint32_t id) { return to <= maxPosition && id < lineBreakBit; }

    size_t start() const { return m_startAndHigh & maxPosition; }
    size_t length() const { return (m_startAndHigh >> startBits << 32) | m_lengthLow; }
    size_t end() const { return start() + length(); }
    uint32_t id() const { return m_tag & ~lineBreakBit; }
    // Whether its first pass to come is a line-break pass.
    bool lineBreakFirst() const { return (m_tag & lineBreakBit) != 0; }

private:
    static constexpr unsigned startBits = 48;
    static constexpr size_t maxPosition = (size_t(1) << startBits) - 1;

    uint64_t m_startAndHigh = 0;
    uint32_t m_lengthLow = 0;
    uint32_t m_tag = 0; // content id, and lineBreakBit
};
static_assert(sizeof(Occurrence) == 16);
using Occurrences = std::vector<Occurrence>;

// The replacement of an occurrence's first pass to come.
template <class Unit> View<Unit> firstReplacement(const RewriteParams<Unit>& p, const Occurrence& o)
{
    return o.lineBreakFirst() ? View<Unit>(p.breakReplacement) : View<Unit>(p.middleReplacement);
}

} // namespace fastrewrite
