// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"

#include <algorithm>
#include <string_view>
#include <vector>

// The middles of a text, in order: the walk of the collecting rule over the X
// and Y positions found in it. The next X from where the last search stopped
// (one unit after the start of the last Y), then the first Y after that X.
template <class Unit>
std::vector<std::basic_string_view<Unit>> MiddlesAt(
    std::basic_string_view<Unit> text, const fastrewrite::Delimiters& delimiters, std::size_t xLength)
{
    std::vector<std::basic_string_view<Unit>> found;
    found.reserve(std::min(delimiters.xs.size(), delimiters.ys.size()));
    auto x = delimiters.xs.begin();
    auto y = delimiters.ys.begin();
    std::size_t from = 0;
    for (;;) {
        while (x != delimiters.xs.end() && *x < from)
            ++x;
        if (x == delimiters.xs.end())
            break;
        const std::size_t middle = *x + xLength;
        while (y != delimiters.ys.end() && *y < middle)
            ++y;
        if (y == delimiters.ys.end())
            break;
        found.push_back(text.substr(middle, *y - middle));
        from = *y + 1;
    }
    return found;
}
