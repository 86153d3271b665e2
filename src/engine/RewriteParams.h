// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MiddleIndex.h"

namespace fastrewrite
{

// What the fast engine replaces and by what, in the units of the text.
template <class Unit> struct RewriteParams {
    Text<Unit> x;
    Text<Unit> y;
    bool middlesActive = true; // delimiter mode 0 or 1; any other mode leaves stretches alone
    Text<Unit> middleReplacement; // X + R + Y in mode 0, R in mode 1
    bool keepsDelimiters = false; // mode 0
    Text<Unit> r;
    bool lineBreak = false;
    Text<Unit> breakReplacement; // X + line break + Y

    // Delimiter mode 0 keeps X and Y around R, 1 replaces the whole stretch by
    // R, any other mode leaves stretches alone.
    static RewriteParams make(const Text<Unit>& x, const Text<Unit>& y, int mode, const Text<Unit>& r,
        bool lineBreak, View<Unit> nl);
};

extern template struct RewriteParams<char>;
extern template struct RewriteParams<char16_t>;

} // namespace fastrewrite
