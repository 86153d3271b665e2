// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hash under which the fast rewriting looks middles up. It reads a span
// eight bytes at a time, and the hash of a span can be extended to a longer
// span from the same start without reading the shorter one again: a search
// that tries every Y after an X hashes the text after X once.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fastrewrite
{

class SpanHasher
{
public:
    explicit SpanHasher(const void* start)
        : m_start(static_cast<const unsigned char*>(start))
    {
    }

    // The hash of the first `length` bytes from the start. Successive calls
    // must not ask for shorter lengths.
    uint64_t hash(size_t length)
    {
        // The last one to eight bytes are the tail; only whole words before it
        // go into the running state, so it never has to be undone. Word k goes
        // into lane k % 4: four independent chains keep the multiplier busy
        // (a single chain waits for each product; hashing the middles of a
        // 60 MB text took 20 ms with one).
        const size_t words = length == 0 ? 0 : (length - 1) / 8;
        for (; m_words + lanes <= words; m_words += lanes) {
            for (size_t k = 0; k < lanes; ++k)
                take(m_words + k);
        }
        for (; m_words < words; ++m_words)
            take(m_words);
        uint64_t state = m_lanes[0];
        if (words > 1)
            state = mix(state ^ m_lanes[1], 0xC2B2AE3D27D4EB4FULL)
                ^ mix(m_lanes[2] ^ m_lanes[3], 0x165667B19E3779F9ULL);
        const size_t tail = length - 8 * words;
        return mix(state ^ tailValue(m_start + 8 * words, tail), 0xD6E8FEB86659FD93ULL ^ length);
    }

    static uint64_t of(const void* data, size_t length) { return SpanHasher(data).hash(length); }

private:
    __extension__ using Wide = unsigned __int128;

    void take(size_t word)
    {
        uint64_t& lane = m_lanes[word % lanes];
        lane = mix(lane ^ load64(m_start + 8 * word), 0x9E3779B97F4A7C15ULL);
    }

    static uint64_t mix(uint64_t a, uint64_t b)
    {
        const Wide product = static_cast<Wide>(a) * b;
        return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
    }

    static uint64_t load64(const unsigned char* p)
    {
        uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    static uint32_t load32(const unsigned char* p)
    {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }

    // Zero to eight bytes as one number, reading none past them: two
    // overlapping loads where there are four or more.
    static uint64_t tailValue(const unsigned char* p, size_t n)
    {
        if (n >= 4)
            return (static_cast<uint64_t>(load32(p)) << 32) | load32(p + n - 4);
        if (n > 0)
            return static_cast<uint64_t>(p[0]) | (static_cast<uint64_t>(p[n / 2]) << 8)
                | (static_cast<uint64_t>(p[n - 1]) << 16);
        return 0;
    }

    static constexpr size_t lanes = 4;

    const unsigned char* m_start;
    uint64_t m_lanes[lanes]
        = { 0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL, 0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL };
    size_t m_words = 0;
};

} // namespace fastrewrite
