// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/LineDiff.h"

#include <QHash>

#include <algorithm>
#include <unordered_map>

namespace
{

// Work allowed for one shortest-script search, in diagonal steps; beyond it
// the anchors take over. Enough for a few thousand changed lines in a small
// file, or a handful in a file of millions of lines.
constexpr std::int64_t kSearchBudget = 20'000'000;
constexpr int kMaxEdits = 2000;
// Anchors within anchors: a text that keeps revealing one new anchor per
// level (lines in reverse order) must not exhaust the stack.
constexpr int kMaxDepth = 64;

} // namespace

std::vector<QByteArrayView> LineDiff::splitLines(QByteArrayView text)
{
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype newline = text.indexOf('\n', start);
        const qsizetype end = newline < 0 ? text.size() : newline + 1;
        lines.push_back(text.sliced(start, end - start));
        start = end;
    }
    return lines;
}

std::vector<LineDiff::Op> LineDiff::compare(
    const std::vector<QByteArrayView>& before, const std::vector<QByteArrayView>& after)
{
    QHash<QByteArrayView, int> numbers;
    auto number = [&](const std::vector<QByteArrayView>& lines) {
        std::vector<int> out;
        out.reserve(lines.size());
        for (const QByteArrayView line : lines) {
            auto known = numbers.constFind(line);
            if (known == numbers.constEnd())
                known = numbers.insert(line, int(numbers.size()));
            out.push_back(known.value());
        }
        return out;
    };
    std::vector<int> a = number(before);
    std::vector<int> b = number(after);
    LineDiff differ(std::move(a), std::move(b));
    differ.diff(0, int(differ.m_a.size()), 0, int(differ.m_b.size()));
    return std::move(differ.m_script);
}

void LineDiff::append(Op op, int count)
{
    m_script.insert(m_script.end(), std::size_t(count), op);
}

void LineDiff::diff(int aLow, int aHigh, int bLow, int bHigh)
{
    int prefix = 0;
    while (aLow + prefix < aHigh && bLow + prefix < bHigh && m_a[aLow + prefix] == m_b[bLow + prefix])
        ++prefix;
    append(Op::Equal, prefix);
    aLow += prefix;
    bLow += prefix;
    int suffix = 0;
    while (
        aHigh - suffix > aLow && bHigh - suffix > bLow && m_a[aHigh - suffix - 1] == m_b[bHigh - suffix - 1])
        ++suffix;
    aHigh -= suffix;
    bHigh -= suffix;
    if (aLow == aHigh || bLow == bHigh
        || !(shortest(aLow, aHigh, bLow, bHigh)
            || (m_depth < kMaxDepth && anchored(aLow, aHigh, bLow, bHigh)))) {
        append(Op::Delete, aHigh - aLow);
        append(Op::Insert, bHigh - bLow);
    }
    append(Op::Equal, suffix);
}

bool LineDiff::shortest(int aLow, int aHigh, int bLow, int bHigh)
{
    const int n = aHigh - aLow;
    const int m = bHigh - bLow;
    const int maxEdits = int(std::min<std::int64_t>({ kMaxEdits, kSearchBudget / (n + m), n + m }));
    // x reached on diagonal k = x - y after an edit: down (an insertion) from
    // diagonal k + 1, or right (a deletion) from k - 1, whichever gets
    // further without leaving the texts; -1 where neither can.
    auto step = [&](auto at, int k, bool& down) {
        const int fromAbove = at(k + 1);
        const int fromLeft = at(k - 1);
        const bool canDown = fromAbove >= 0 && fromAbove - (k + 1) < m;
        const bool canRight = fromLeft >= 0 && fromLeft < n;
        down = canDown && (!canRight || fromAbove >= fromLeft + 1);
        return down ? fromAbove : canRight ? fromLeft + 1 : -1;
    };
    // v[k + offset]: the furthest x on diagonal k; one copy of its live part
    // per edit count, to walk the path back.
    const int offset = maxEdits + 1;
    // k + offset is never negative; added as unsigned so no int sum is widened.
    const auto slotOf
        = [offset](int k) { return static_cast<std::size_t>(k) + static_cast<std::size_t>(offset); };
    std::vector<int> v(std::size_t(2 * offset + 1), -1);
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= maxEdits && found < 0; ++d) {
        std::vector<int> previous = v;
        auto at = [&](int k) { return previous[slotOf(k)]; };
        for (int k = -d; k <= d; k += 2) {
            bool down = false;
            int x = d == 0 ? 0 : step(at, k, down);
            if (x < 0) {
                v[slotOf(k)] = -1;
                continue;
            }
            int y = x - k;
            while (x < n && y < m
                && m_a[std::size_t(aLow) + std::size_t(x)] == m_b[std::size_t(bLow) + std::size_t(y)]) {
                ++x;
                ++y;
            }
            v[slotOf(k)] = x;
            if (x == n && y == m)
                found = d;
        }
        trace.emplace_back(v.begin() + (offset - d), v.begin() + (offset + d + 1));
    }
    if (found < 0)
        return false;
    std::vector<Op> reversed;
    int x = n;
    int y = m;
    for (int d = found; d > 0; --d) {
        const std::vector<int>& previous = trace[std::size_t(d - 1)];
        auto at = [&](int k) { return k < -(d - 1) || k > d - 1 ? -1 : previous[std::size_t(k + d - 1)]; };
        const int k = x - y;
        bool down = false;
        const int start = step(at, k, down);
        for (; x > start; --x, --y)
            reversed.push_back(Op::Equal);
        reversed.push_back(down ? Op::Insert : Op::Delete);
        x = down ? at(k + 1) : at(k - 1);
        y = x - (down ? k + 1 : k - 1);
    }
    reversed.insert(reversed.end(), std::size_t(x), Op::Equal);
    m_script.insert(m_script.end(), reversed.rbegin(), reversed.rend());
    return true;
}

bool LineDiff::anchored(int aLow, int aHigh, int bLow, int bHigh)
{
    // Lines found exactly once on each side, in the order of the first text.
    std::unordered_map<int, std::pair<int, int>> seen; // number -> (count in a, position in a)
    for (int i = aLow; i < aHigh; ++i) {
        auto& entry = seen[m_a[i]];
        entry = { entry.first + 1, i };
    }
    std::unordered_map<int, std::pair<int, int>> inB;
    for (int j = bLow; j < bHigh; ++j) {
        auto& entry = inB[m_b[j]];
        entry = { entry.first + 1, j };
    }
    std::vector<std::pair<int, int>> pairs;
    for (int i = aLow; i < aHigh; ++i) {
        const auto a = seen.find(m_a[i]);
        const auto b = inB.find(m_a[i]);
        if (a->second.first == 1 && b != inB.end() && b->second.first == 1)
            pairs.emplace_back(i, b->second.second);
    }
    if (pairs.empty())
        return false;
    // The longest run of them in the same order in the second text.
    std::vector<int> tails; // index into pairs of the smallest tail of each length
    std::vector<int> before(pairs.size(), -1);
    for (int p = 0; p < int(pairs.size()); ++p) {
        const auto place = std::lower_bound(tails.begin(), tails.end(), pairs[std::size_t(p)].second,
            [&](int index, int value) { return pairs[std::size_t(index)].second < value; });
        if (place != tails.begin())
            before[std::size_t(p)] = *(place - 1);
        if (place == tails.end())
            tails.push_back(p);
        else
            *place = p;
    }
    std::vector<std::pair<int, int>> anchors;
    for (int p = tails.back(); p >= 0; p = before[std::size_t(p)])
        anchors.push_back(pairs[std::size_t(p)]);
    std::reverse(anchors.begin(), anchors.end());
    ++m_depth;
    for (const auto& [i, j] : anchors) {
        diff(aLow, i, bLow, j);
        append(Op::Equal, 1);
        aLow = i + 1;
        bLow = j + 1;
    }
    diff(aLow, aHigh, bLow, bHigh);
    --m_depth;
    return true;
}
