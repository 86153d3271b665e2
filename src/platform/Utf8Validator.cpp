// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Utf8Validator.h"

#include "platform/CpuFeatures.h"
#include "platform/SpareThread.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <future>
#include <thread>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace
{

bool isContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

} // namespace

qsizetype Utf8Validator::sequenceLength(const unsigned char* s, qsizetype left)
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

namespace
{

#if defined(__x86_64__)

// The classification of Keiser and Lemire ("Validating UTF-8 in less than one
// instruction per byte", 2021): three table lookups on the high and low
// nibbles of each byte and the high nibble of the byte after it name every
// error a pair of bytes can show; the continuations a three- or four-byte
// lead requires further on are checked from the bytes two and three back.
namespace avx2
{

constexpr std::uint8_t tooShort = 1 << 0; // lead or ASCII, then a lead or ASCII where a continuation must be
constexpr std::uint8_t tooLong = 1 << 1; // ASCII, then a continuation
constexpr std::uint8_t overlong3 = 1 << 2; // E0 80..9F
constexpr std::uint8_t tooLarge = 1 << 3; // F4 90..BF, F5..FF
constexpr std::uint8_t surrogate = 1 << 4; // ED A0..BF
constexpr std::uint8_t overlong2 = 1 << 5; // C0, C1
constexpr std::uint8_t tooLarge1000 = 1 << 6; // F5..FF 80..8F
constexpr std::uint8_t overlong4 = 1 << 6; // F0 80..8F
constexpr std::uint8_t twoContinuations = 1 << 7; // may be fine: checked against the lead further back
constexpr std::uint8_t carry = tooShort | tooLong | twoContinuations;

__attribute__((target("avx2"))) inline __m256i table(const std::uint8_t (&t)[16])
{
    const __m128i half = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
    return _mm256_broadcastsi128_si256(half);
}

struct Tables {
    std::uint8_t firstHigh[16] = { tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong, tooLong,
        twoContinuations, twoContinuations, twoContinuations, twoContinuations, tooShort | overlong2,
        tooShort, tooShort | overlong3 | surrogate, tooShort | tooLarge | tooLarge1000 | overlong4 };
    std::uint8_t firstLow[16] = { carry | overlong3 | overlong2 | overlong4, carry | overlong2, carry, carry,
        carry | tooLarge, carry | tooLarge | tooLarge1000, carry | tooLarge | tooLarge1000,
        carry | tooLarge | tooLarge1000, carry | tooLarge | tooLarge1000, carry | tooLarge | tooLarge1000,
        carry | tooLarge | tooLarge1000, carry | tooLarge | tooLarge1000, carry | tooLarge | tooLarge1000,
        carry | tooLarge | tooLarge1000 | surrogate, carry | tooLarge | tooLarge1000,
        carry | tooLarge | tooLarge1000 };
    std::uint8_t secondHigh[16] = { tooShort, tooShort, tooShort, tooShort, tooShort, tooShort, tooShort,
        tooShort, tooLong | overlong2 | twoContinuations | overlong3 | tooLarge1000 | overlong4,
        tooLong | overlong2 | twoContinuations | overlong3 | tooLarge,
        tooLong | overlong2 | twoContinuations | surrogate | tooLarge,
        tooLong | overlong2 | twoContinuations | surrogate | tooLarge, tooShort, tooShort, tooShort,
        tooShort };
};
constexpr Tables tables;

// The block's bytes shifted right by n bytes, the previous block's last ones coming in.
template <int n> __attribute__((target("avx2"))) inline __m256i previous(__m256i input, __m256i before)
{
    return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(before, input, 0x21), 16 - n);
}

__attribute__((target("avx2"))) inline __m256i highNibbles(__m256i v)
{
    return _mm256_and_si256(_mm256_srli_epi16(v, 4), _mm256_set1_epi8(0x0F));
}

__attribute__((target("avx2"))) inline __m256i blockErrors(__m256i input, __m256i before)
{
    const __m256i prev1 = previous<1>(input, before);
    const __m256i low = _mm256_set1_epi8(0x0F);
    const __m256i special
        = _mm256_and_si256(_mm256_and_si256(_mm256_shuffle_epi8(table(tables.firstHigh), highNibbles(prev1)),
                               _mm256_shuffle_epi8(table(tables.firstLow), _mm256_and_si256(prev1, low))),
            _mm256_shuffle_epi8(table(tables.secondHigh), highNibbles(input)));
    // 0x80 where the byte two back is E0..FF or the byte three back F0..FF.
    const __m256i third = _mm256_subs_epu8(previous<2>(input, before), _mm256_set1_epi8(char(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(previous<3>(input, before), _mm256_set1_epi8(char(0xF0 - 0x80)));
    const __m256i required = _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(char(0x80)));
    return _mm256_xor_si256(required, special);
}

// Non-zero where the block ends inside a sequence that the next block must finish.
__attribute__((target("avx2"))) inline __m256i unfinished(__m256i input)
{
    const __m256i limits = _mm256_setr_epi8(-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
        -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, char(0xF0 - 1), char(0xE0 - 1), char(0xC0 - 1));
    return _mm256_subs_epu8(input, limits);
}

struct State {
    __m256i errors;
    __m256i before;
};

__attribute__((target("avx2"))) inline void step(State& state, __m256i input)
{
    state.errors = _mm256_or_si256(state.errors, blockErrors(input, state.before));
    state.before = input;
}

// ASCII is skipped a chunk of four blocks at a time, not block by block: in
// text that mixes ASCII and other letters, a test per block goes either way
// at random and its mispredictions cost more than checking the block (long
// middles of mixed text: 18 ms per 60 MB block by block, 11 ms always
// checked, 11 ms by chunks; mostly ASCII HTML: 11, 17 and 11 ms).
constexpr std::size_t chunk = 128;

__attribute__((target("avx2"))) inline void chunkStep(State& state, const unsigned char* s)
{
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 64));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 96));
    const __m256i any = _mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d));
    if (_mm256_movemask_epi8(any) == 0) {
        // Only a sequence the block before left unfinished can be wrong here.
        state.errors = _mm256_or_si256(state.errors, unfinished(state.before));
        state.before = d;
        return;
    }
    step(state, a);
    step(state, b);
    step(state, c);
    step(state, d);
}

__attribute__((target("avx2"))) bool isValid(const unsigned char* s, std::size_t size)
{
    State state { _mm256_setzero_si256(), _mm256_setzero_si256() };
    std::size_t i = 0;
    for (; i + chunk <= size; i += chunk)
        chunkStep(state, s + i);
    for (; i + 32 <= size; i += 32)
        step(state, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    if (i < size) {
        // The rest padded with NUL bytes, which are ASCII: a sequence cut
        // short by the end shows as one cut short by ASCII.
        alignas(32) unsigned char last[32] = {};
        std::memcpy(last, s + i, size - i);
        step(state, _mm256_load_si256(reinterpret_cast<const __m256i*>(last)));
    }
    const __m256i errors = _mm256_or_si256(state.errors, unfinished(state.before));
    return _mm256_testz_si256(errors, errors) != 0;
}

} // namespace avx2

#endif

} // namespace

bool Utf8Validator::isValidByteByByte(const char* bytes, qsizetype size)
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

bool Utf8Validator::canVectorise()
{
    return CpuFeatures::hasAvx2();
}

bool Utf8Validator::isValidVectorised(const char* bytes, qsizetype size)
{
#if defined(__x86_64__)
    if (canVectorise())
        return avx2::isValid(reinterpret_cast<const unsigned char*>(bytes), std::size_t(size));
#endif
    return isValidByteByByte(bytes, size);
}

bool Utf8Validator::isValidInTwoHalves(const char* bytes, qsizetype size)
{
    // No sequence runs on across a byte that is not a continuation byte, so
    // the text is valid exactly when the parts before and from such a byte
    // are. Four continuation bytes in a row are never valid.
    qsizetype mid = size / 2;
    for (int continuations = 0; mid > 0 && isContinuation(static_cast<unsigned char>(bytes[mid])); --mid) {
        if (++continuations == 4)
            return false;
    }
    std::future<bool> second = SpareThread::async([=] { return isValidVectorised(bytes + mid, size - mid); });
    if (!second.valid())
        return isValidVectorised(bytes, size); // no thread to be had: one after the other
    const bool first = isValidVectorised(bytes, mid);
    return second.get() && first;
}

bool Utf8Validator::isValid(const char* bytes, qsizetype size)
{
    // Short texts are not worth the setting up, nor a thread below a megabyte.
    if (size < 64)
        return isValidByteByByte(bytes, size);
    if (size < (qsizetype(1) << 20) || std::thread::hardware_concurrency() < 2)
        return isValidVectorised(bytes, size);
    return isValidInTwoHalves(bytes, size);
}
