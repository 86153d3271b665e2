#include "ByteSearch.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{

constexpr std::size_t notFound = std::size_t(-1);

#if defined(__x86_64__)

bool hasAvx2()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

// Tests blocks of 32 start positions while the last byte of the block's last
// candidate is inside the text; returns notFound, with `from` moved to the
// first position not yet tested, when the text ends before a match.
__attribute__((target("avx2"))) std::size_t findBlocks(
    const char* text, std::size_t size, std::size_t& from, const char* pattern, std::size_t length)
{
    const __m256i first = _mm256_set1_epi8(pattern[0]);
    const __m256i last = _mm256_set1_epi8(pattern[length - 1]);
    std::size_t i = from;
    for (; i + length - 1 + 32 <= size; i += 32) {
        const __m256i atFirst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i));
        const __m256i atLast = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text + i + length - 1));
        auto mask = static_cast<unsigned>(
            _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(atFirst, first), _mm256_cmpeq_epi8(atLast, last))));
        while (mask != 0) {
            const std::size_t at = i + std::size_t(__builtin_ctz(mask));
            if (std::memcmp(text + at + 1, pattern + 1, length - 2) == 0)
                return at;
            mask &= mask - 1;
        }
    }
    from = i;
    return notFound;
}

#endif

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

std::size_t FindBytes(const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length)
{
    if (length == 0 || from > size || size - from < length)
        return notFound;
#if defined(__x86_64__)
    if (length >= 2 && hasAvx2()) {
        const std::size_t at = findBlocks(text, size, from, pattern, length);
        if (at != notFound)
            return at;
    }
#endif
    return FindBytesByteByByte(text, size, from, pattern, length);
}
