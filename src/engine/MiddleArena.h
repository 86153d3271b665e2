// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace fastrewrite
{

// The contents of a MiddleIndex, one after another in blocks that never
// move. Each new block is as big as all before it, from 64 KB up to 64 MB (or
// as the content that opens it): one string grown by half at a time held its
// old copy beside the new one, so a run's gigabyte of middles peaked at 2.5
// times its size and was copied as it grew. Room left at a block's end is
// never touched, so it takes no memory. A position is a block's number (high
// 32 bits) and a unit in it.
template <class Unit> class MiddleArena
{
public:
    uint64_t append(std::basic_string_view<Unit> units)
    {
        if (m_blocks.empty() || m_room < units.size())
            addBlock(units.size());
        Unit* const end = m_blocks.back().get() + m_used;
        std::copy(units.begin(), units.end(), end);
        const uint64_t position = (uint64_t(m_blocks.size() - 1) << 32) | m_used;
        m_used += units.size();
        m_room -= units.size();
        return position;
    }

    const Unit* at(uint64_t position) const
    {
        return m_blocks[position >> 32].get() + (position & 0xFFFFFFFFU);
    }

private:
    void addBlock(std::size_t atLeast)
    {
        constexpr std::size_t smallest = (std::size_t(64) << 10) / sizeof(Unit);
        constexpr std::size_t largest = (std::size_t(64) << 20) / sizeof(Unit);
        const std::size_t units = std::max(atLeast, std::clamp(m_total, smallest, largest));
        m_blocks.push_back(std::make_unique_for_overwrite<Unit[]>(units));
        m_total += units;
        m_used = 0;
        m_room = units;
    }

    std::vector<std::unique_ptr<Unit[]>> m_blocks;
    std::size_t m_total = 0; // units in all blocks
    std::size_t m_used = 0; // in the last block
    std::size_t m_room = 0; // left in the last block
};

} // namespace fastrewrite
