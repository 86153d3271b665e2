#include "Utf8Validator.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace
{

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Length of the valid sequence starting at s[0] (a non-ASCII lead byte), or 0.
qsizetype sequenceLength(const unsigned char* s, qsizetype left)
{
    const unsigned char lead = s[0];
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || s[1] < low || s[1] > high)
        return 0;
    for (qsizetype i = 2; i < length; ++i) {
        if (!isContinuation(s[i]))
            return 0;
    }
    return length;
}

} // namespace

bool Utf8Validator::isValid(const char* bytes, qsizetype size)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    while (i < size) {
        // Skip ASCII eight bytes at a time: most text is mostly ASCII.
        if (size - i >= 8) {
            std::uint64_t block;
            std::memcpy(&block, s + i, sizeof block);
            const std::uint64_t high = block & 0x8080808080808080ULL;
            if (high == 0) {
                i += 8;
                continue;
            }
            // Skip the ASCII bytes before the first byte with its high bit set.
            if constexpr (std::endian::native == std::endian::little)
                i += std::countr_zero(high) / 8;
        }
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        const qsizetype length = sequenceLength(s + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}
