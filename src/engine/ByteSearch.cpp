// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ByteSearch.h"

#include "platform/CpuFeatures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{

constexpr std::size_t notFound = std::size_t(-1);

using Positions = std::vector<std::size_t>;

std::size_t find(
    const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length)
{
    return FindBytes(text, size, from, pattern, length);
}

std::size_t find(
    const char16_t* text, std::size_t size, std::size_t from, const char16_t* pattern, std::size_t length)
{
    return FindUnits(text, size, from, pattern, length);
}

// memcmp for the few bytes between a candidate's first and last, inline:
// a call per candidate would cost more than the vector test of 32 positions.
template <class Word> Word load(const char* p)
{
    Word w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

inline bool sameBytes(const char* a, const char* b, std::size_t n)
{
    if (n >= 8 && n <= 16)
        return load<std::uint64_t>(a) == load<std::uint64_t>(b)
            && load<std::uint64_t>(a + n - 8) == load<std::uint64_t>(b + n - 8);
    if (n >= 4 && n < 8)
        return load<std::uint32_t>(a) == load<std::uint32_t>(b)
            && load<std::uint32_t>(a + n - 4) == load<std::uint32_t>(b + n - 4);
    return std::memcmp(a, b, n) == 0;
}

#if defined(__x86_64__)

template <class Unit> __attribute__((target("avx2"))) inline __m256i splat(Unit u)
{
    if constexpr (sizeof(Unit) == 1)
        return _mm256_set1_epi8(static_cast<char>(u));
    else
        return _mm256_set1_epi16(static_cast<short>(u));
}

template <class Unit> __attribute__((target("avx2"))) inline __m256i equalUnits(__m256i a, __m256i b)
{
    if constexpr (sizeof(Unit) == 1)
        return _mm256_cmpeq_epi8(a, b);
    else
        return _mm256_cmpeq_epi16(a, b);
}

// Tests 32 bytes' worth of start positions at a time while the last unit of
// the block's last candidate is inside the text; returns notFound, with
// `from` moved to the first position not yet tested, when the text ends
// before a match.
template <class Unit>
__attribute__((target("avx2"))) std::size_t findBlocks(
    const Unit* text, std::size_t size, std::size_t& from, const Unit* pattern, std::size_t length)
{
    constexpr std::size_t perBlock = 32 / sizeof(Unit);
    // Each unit sets sizeof(Unit) bits of the byte mask.
    constexpr unsigned unitBits = (1u << sizeof(Unit)) - 1;
    const __m256i first = splat(pattern[0]);
    const __m256i last = splat(pattern[length - 1]);
    std::size_t i = from;
    for (; i + length - 1 + perBlock <= size; i += perBlock) {
        const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        const __m256i atLast = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + length - 1));
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(equalUnits<Unit>(atFirst, first), equalUnits<Unit>(atLast, last))));
        while (mask != 0) {
            const auto bit = unsigned(__builtin_ctz(mask));
            const std::size_t at = i + bit / sizeof(Unit);
            if (sameBytes(reinterpret_cast<const char*>(text + at + 1),
                    reinterpret_cast<const char*>(pattern + 1), (length - 2) * sizeof(Unit)))
                return at;
            mask &= ~(unitBits << bit);
        }
    }
    from = i;
    return notFound;
}

// The start positions in a block where a pattern's first and last units
// match, one bit per position (the lowest of its unit's bits in the byte mask).
template <class Unit>
__attribute__((target("avx2"))) inline unsigned startsIn(
    __m256i block, const Unit* ends, __m256i first, __m256i last)
{
    const __m256i atEnds = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(ends));
    auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
        _mm256_and_si256(equalUnits<Unit>(block, first), equalUnits<Unit>(atEnds, last))));
    if constexpr (sizeof(Unit) == 2)
        mask &= 0x55555555u;
    return mask;
}

// 32 bytes' worth of start positions at a time for both patterns; returns
// the first position not tested.
template <class Unit>
__attribute__((target("avx2"))) std::size_t findAllBlocks(const Unit* text, std::size_t size,
    std::size_t from, std::size_t below, std::basic_string_view<Unit> x, std::basic_string_view<Unit> y,
    Positions& xs, Positions& ys)
{
    constexpr std::size_t perBlock = 32 / sizeof(Unit);
    const __m256i xFirst = splat(x.front());
    const __m256i xLast = splat(x.back());
    const __m256i yFirst = splat(y.front());
    const __m256i yLast = splat(y.back());
    const std::size_t longer = std::max(x.size(), y.size());
    std::size_t i = from;
    for (; i + perBlock <= below && i + longer - 1 + perBlock <= size; i += perBlock) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        unsigned xMask = startsIn<Unit>(block, text + i + x.size() - 1, xFirst, xLast);
        unsigned yMask = startsIn<Unit>(block, text + i + y.size() - 1, yFirst, yLast);
        for (; xMask != 0; xMask &= xMask - 1) {
            const std::size_t at = i + std::size_t(__builtin_ctz(xMask)) / sizeof(Unit);
            if (sameBytes(reinterpret_cast<const char*>(text + at + 1),
                    reinterpret_cast<const char*>(x.data() + 1), (x.size() - 2) * sizeof(Unit)))
                xs.push_back(at);
        }
        for (; yMask != 0; yMask &= yMask - 1) {
            const std::size_t at = i + std::size_t(__builtin_ctz(yMask)) / sizeof(Unit);
            if (sameBytes(reinterpret_cast<const char*>(text + at + 1),
                    reinterpret_cast<const char*>(y.data() + 1), (y.size() - 2) * sizeof(Unit)))
                ys.push_back(at);
        }
    }
    return i;
}

#else

template <class Unit> std::size_t findBlocks(const Unit*, std::size_t, std::size_t&, const Unit*, std::size_t)
{
    return notFound;
}

#endif

template <class Unit>
void findAllOne(const Unit* text, std::size_t size, std::size_t from, std::size_t below,
    std::basic_string_view<Unit> pattern, Positions& out)
{
    // A match starting before `below` ends within this much of the text.
    const std::size_t end = std::min(size, below + pattern.size() - 1);
    for (std::size_t p = find(text, end, from, pattern.data(), pattern.size()); p != notFound;
         p = find(text, end, p + 1, pattern.data(), pattern.size()))
        out.push_back(p);
}

// Every start of X and of Y: both at once where vectors allow, the rest one
// pattern at a time.
template <class Unit>
void findAll(const Unit* text, std::size_t size, std::size_t from, std::size_t below,
    std::basic_string_view<Unit> x, std::basic_string_view<Unit> y, Positions& xs, Positions& ys)
{
    if (x.empty() || y.empty())
        return;
#if defined(__x86_64__)
    if (x.size() >= 2 && y.size() >= 2 && CpuFeatures::hasAvx2())
        from = findAllBlocks(text, size, from, below, x, y, xs, ys);
#endif
    findAllOne(text, size, from, below, x, xs);
    findAllOne(text, size, from, below, y, ys);
}

} // namespace

std::size_t FindBytesByteByByte(
    const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length)
{
    if (length == 0 || from > size || size - from < length)
        return notFound;
    // memchr for the first byte, then a compare: memmem sets up a table on
    // every call, which costs more than the search itself when matches are a
    // hundred bytes apart.
    const char* p = text + from;
    const char* const lastStart = text + (size - length);
    while (p <= lastStart) {
        p = static_cast<const char*>(std::memchr(p, pattern[0], std::size_t(lastStart - p) + 1));
        if (!p)
            return notFound;
        if (std::memcmp(p + 1, pattern + 1, length - 1) == 0)
            return std::size_t(p - text);
        ++p;
    }
    return notFound;
}

namespace
{

// The vector search where the processor has it, then one by one from where it
// stopped.
template <class Unit, class OneByOne>
std::size_t findWith(const Unit* text, std::size_t size, std::size_t from, const Unit* pattern,
    std::size_t length, OneByOne oneByOne)
{
    if (length == 0 || from > size || size - from < length)
        return notFound;
    if (length >= 2 && CpuFeatures::hasAvx2()) {
        const std::size_t at = findBlocks(text, size, from, pattern, length);
        if (at != notFound)
            return at;
    }
    return oneByOne(text, size, from, pattern, length);
}

} // namespace

std::size_t FindBytes(
    const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length)
{
    return findWith(text, size, from, pattern, length, FindBytesByteByByte);
}

void FindAllBytes(const char* text, std::size_t size, std::size_t from, std::size_t below, std::string_view x,
    std::string_view y, std::vector<std::size_t>& xs, std::vector<std::size_t>& ys)
{
    findAll(text, size, from, below, x, y, xs, ys);
}

std::size_t FindUnitsOneByOne(
    const char16_t* text, std::size_t size, std::size_t from, const char16_t* pattern, std::size_t length)
{
    if (length == 0 || from > size || size - from < length)
        return notFound;
    const char16_t* const lastStart = text + (size - length);
    for (const char16_t* p = text + from; p <= lastStart; ++p) {
        if (*p == pattern[0] && std::memcmp(p + 1, pattern + 1, (length - 1) * sizeof(char16_t)) == 0)
            return std::size_t(p - text);
    }
    return notFound;
}

std::size_t FindUnits(
    const char16_t* text, std::size_t size, std::size_t from, const char16_t* pattern, std::size_t length)
{
    return findWith(text, size, from, pattern, length, FindUnitsOneByOne);
}

void FindAllUnits(const char16_t* text, std::size_t size, std::size_t from, std::size_t below,
    std::u16string_view x, std::u16string_view y, std::vector<std::size_t>& xs, std::vector<std::size_t>& ys)
{
    findAll(text, size, from, below, x, y, xs, ys);
}
