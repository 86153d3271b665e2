// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Windows1252.h"

#include <array>

namespace
{

// Characters of the bytes 0x80 to 0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

constexpr char kDefaultChar = '?';

// The byte of a character, or -1 when the code page lacks it.
int byteOf(char16_t c)
{
    // Bytes below 0x80 and from 0xA0 to 0xFF are their own code points, so only 0x80 to 0x9F need
    // the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // A linear search over the 32 entries. Each value the table gives back maps to its own byte,
    // so decoding and then encoding returns the same bytes.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return int(0x80 + i);
    }
    // Reached for anything above 0xFF and for code points from 0x80 to 0x9F that the table does
    // not hold.
    return -1;
}

char encodeOne(char16_t c)
{
    const int byte = byteOf(c);
    // A missing character becomes '?', so every input unit gives exactly one output byte.
    return byte < 0 ? kDefaultChar : static_cast<char>(byte);
}

} // namespace

char16_t Windows1252::toUnicode(unsigned char byte)
{
    // Example: byte 0x41 gives U+0041; byte 0x85 gives table entry 5.
    return (byte >= 0x80 && byte < 0xA0) ? kHighControls[byte - 0x80] : char16_t(byte);
}

QString Windows1252::decode(const char* bytes, qsizetype size)
{
    // Each byte gives one UTF-16 unit, and the loop writes every unit, so the buffer can start
    // uninitialized. A size of 0 gives an empty string.
    QString text(size, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

void Windows1252::encode(QStringView text, QByteArray& out)
{
    const qsizetype start = out.size();
    // Reserves one byte per UTF-16 unit, which is an upper bound. The final resize trims it to
    // what was written.
    out.resize(start + text.size());
    char* dst = out.data() + start;
    const char16_t* src = text.utf16();
    const qsizetype n = text.size();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        // For a valid pair the low half is skipped and c stays the high half. The high half is not
        // in the table, so the pair gives one '?'. Example: "a" followed by a pair is 3 units and
        // gives "a?". A lone surrogate gives '?' on its own.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(src[i + 1]))
            ++i;
        dst[written++] = encodeOne(c);
    }
    out.resize(start + written);
}

bool Windows1252::encodeLossless(QStringView text, std::string& out)
{
    out.reserve(out.size() + std::size_t(text.size()));
    const char16_t* s = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = byteOf(s[i]);
        // Surrogates always fail here. Bytes already pushed for earlier characters stay appended
        // to out.
        if (byte < 0)
            return false;
        out.push_back(static_cast<char>(byte));
    }
    return true;
}
