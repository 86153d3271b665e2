// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The collecting rule, walked over X and Y starts as they are found, in
// order: the next X from where the last search stopped (one unit after the
// start of the last Y), then the first Y after that X. The starts may come a
// few at a time: the walk goes on from where it stood.
class MiddleWalk
{
public:
    explicit MiddleWalk(std::size_t xLength)
        : m_xLength(xLength)
    {
    }

    // Takes every middle the starts so far close: `opened(middle)` where one
    // begins, `closed(middle, y)` where its Y is found.
    template <class Opened, class Closed>
    void walk(const fastrewrite::Delimiters& found, const Opened& opened, const Closed& closed)
    {
        const fastrewrite::Positions& xs = found.xs;
        const fastrewrite::Positions& ys = found.ys;
        for (;;) {
            if (!m_open) {
                while (m_nextX < xs.size() && xs[m_nextX] < m_from)
                    ++m_nextX;
                if (m_nextX == xs.size())
                    return;
                m_open = xs[m_nextX] + m_xLength;
                opened(*m_open);
            }
            while (m_nextY < ys.size() && ys[m_nextY] < *m_open)
                ++m_nextY;
            if (m_nextY == ys.size())
                return;
            closed(*m_open, ys[m_nextY]);
            m_from = ys[m_nextY] + 1;
            m_open.reset();
        }
    }

    // Where the middle still waiting for its Y begins, if one is.
    std::optional<std::size_t> open() const { return m_open; }

private:
    std::size_t m_xLength;
    std::size_t m_from = 0;
    std::size_t m_nextX = 0;
    std::size_t m_nextY = 0;
    std::optional<std::size_t> m_open;
};

// The middles of a text, in order.
template <class Unit>
std::vector<std::basic_string_view<Unit>> MiddlesAt(
    std::basic_string_view<Unit> text, const fastrewrite::Delimiters& delimiters, std::size_t xLength)
{
    std::vector<std::basic_string_view<Unit>> found;
    found.reserve(std::min(delimiters.xs.size(), delimiters.ys.size()));
    MiddleWalk(xLength).walk(
        delimiters, [](std::size_t) {},
        [&](std::size_t middle, std::size_t y) { found.push_back(text.substr(middle, y - middle)); });
    return found;
}
