#pragma once

#include <cstddef>

// Where `pattern` (at least one byte) first starts in text[from, size), or
// size_t(-1). With AVX2 it tests 32 positions at once for the pattern's
// first and last byte, and compares the rest only where both agree: the
// start and end strings of a removal often share their first byte ("<" of
// "<b>" and "</b>"), which a search for the first byte alone stops at in vain.
std::size_t FindBytes(const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length);

// The same without vector instructions; also the reference for tests.
std::size_t FindBytesByteByByte(
    const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length);
