// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <cstdint>
#include <vector>

// Which lines of one text stay, go and come in another: the edit script
// behind a unified diff. Small differences get a shortest script (Myers'
// O(ND) search); where that would cost too much (huge files with changes all
// over), lines that occur once in each text anchor the texts to each other
// and the pieces between are compared alone; a piece with no anchor at all is
// shown as removed and added whole. Every script is correct, so a patch made
// from it always applies; only its length may exceed the shortest.
class LineDiff
{
public:
    enum class Op : std::uint8_t { Equal, Delete, Insert };

    // Each line with its line break; the last may lack one.
    static std::vector<QByteArrayView> splitLines(QByteArrayView text);

    static std::vector<Op> compare(
        const std::vector<QByteArrayView>& before, const std::vector<QByteArrayView>& after);

private:
    LineDiff(std::vector<int> a, std::vector<int> b)
        : m_a(std::move(a))
        , m_b(std::move(b))
    {
    }
    void diff(int aLow, int aHigh, int bLow, int bHigh);
    bool shortest(int aLow, int aHigh, int bLow, int bHigh);
    bool anchored(int aLow, int aHigh, int bLow, int bHigh);
    void append(Op op, int count);

    std::vector<int> m_a; // line numbers: equal lines have equal numbers
    std::vector<int> m_b;
    std::vector<Op> m_script;
    int m_depth = 0; // anchored() calls in progress
};
