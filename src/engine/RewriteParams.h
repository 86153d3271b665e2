// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/DelimiterMode.h"
#include "engine/MiddleIndex.h"

namespace fastrewrite
{

// What the fast engine replaces and by what, in the units of the text.
template <class Unit> struct RewriteParams {
    Text<Unit> x;
    Text<Unit> y;
    bool middlesActive = true; // false when the mode leaves stretches alone
    Text<Unit> middleReplacement; // X + R + Y when X and Y stay, else R
    bool keepsDelimiters = false;
    Text<Unit> r;
    bool lineBreak = false;
    Text<Unit> breakReplacement; // X + line break + Y

    static RewriteParams make(const Text<Unit>& x, const Text<Unit>& y, DelimiterMode mode,
        const Text<Unit>& r, bool lineBreak, View<Unit> nl);
};

extern template struct RewriteParams<char>;
extern template struct RewriteParams<char16_t>;

} // namespace fastrewrite
