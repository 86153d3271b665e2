// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Strict UTF-8 as RFC 3629 defines it: shortest forms only, no surrogates,
// nothing above U+10FFFF.
class Utf8Validator
{
public:
    // Checks 32 bytes at a time where the processor can (AVX2), a big text's
    // two halves side by side.
    static bool isValid(const char* bytes, qsizetype size);
    // Byte by byte: the fallback, and the reference the other is tested against.
    static bool isValidByteByByte(const char* bytes, qsizetype size);
    static bool isValidVectorised(const char* bytes, qsizetype size);
    static bool canVectorise();
    // Both halves checked at once, the second on another thread.
    static bool isValidInTwoHalves(const char* bytes, qsizetype size);
    // Length of the valid sequence that starts at s[0], a non-ASCII lead
    // byte, with `available` bytes from there on; 0 when it is not valid.
    static qsizetype sequenceLength(const unsigned char* s, qsizetype available);
};
