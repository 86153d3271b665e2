// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/RewriteParams.h"

#include <cstdint>
#include <vector>

namespace fastrewrite
{

// 16 bytes: a text with a stretch every few units holds many.
struct Occurrence {
    size_t start = 0;
    uint32_t length = 0;
    uint32_t tag = 0; // content id, and the top bit when its first pass to come is a line-break pass

    static constexpr uint32_t lineBreakBit = uint32_t(1) << 31;
    Occurrence() = default;
    static bool fits(size_t units, uint32_t id) { return units <= UINT32_MAX && id < lineBreakBit; }
    Occurrence(size_t from, size_t to, uint32_t contentId, bool lineBreak)
        : start(from)
        , length(static_cast<uint32_t>(to - from))
        , tag(contentId | (lineBreak ? lineBreakBit : 0))
    {
    }
    size_t end() const { return start + length; }
    uint32_t id() const { return tag & ~lineBreakBit; }
    bool lineBreakFirst() const { return (tag & lineBreakBit) != 0; }
};
using Occurrences = std::vector<Occurrence>;

// The replacement of an occurrence's first pass to come.
template <class Unit> View<Unit> firstReplacement(const RewriteParams<Unit>& p, const Occurrence& o)
{
    return o.lineBreakFirst() ? View<Unit>(p.breakReplacement) : View<Unit>(p.middleReplacement);
}

} // namespace fastrewrite
