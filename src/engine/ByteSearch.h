// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Where `pattern` (at least one byte) first starts in text[from, size), or
// size_t(-1). With AVX2 it tests 32 positions at once for the pattern's
// first and last byte, and compares the rest only where both agree: the
// start and end strings of a removal often share their first byte ("<" of
// "<b>" and "</b>"), which a search for the first byte alone stops at in vain.
std::size_t FindBytes(
    const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length);

// Every start of `x` and of `y` in [from, below), overlapping ones included,
// appended in increasing order to `xs` and `ys`; matches may run past
// `below` as far as `size`. One pass serves both patterns.
void FindAllBytes(const char* text, std::size_t size, std::size_t from, std::size_t below, std::string_view x,
    std::string_view y, std::vector<std::size_t>& xs, std::vector<std::size_t>& ys);

// The same without vector instructions; also the reference for tests.
std::size_t FindBytesByteByByte(
    const char* text, std::size_t size, std::size_t from, const char* pattern, std::size_t length);

// FindBytes for 16-bit code units (UTF-16 text), 16 positions at a time.
std::size_t FindUnits(
    const char16_t* text, std::size_t size, std::size_t from, const char16_t* pattern, std::size_t length);
std::size_t FindUnitsOneByOne(
    const char16_t* text, std::size_t size, std::size_t from, const char16_t* pattern, std::size_t length);

// FindAllBytes for 16-bit code units, 16 positions at a time.
void FindAllUnits(const char16_t* text, std::size_t size, std::size_t from, std::size_t below,
    std::u16string_view x, std::u16string_view y, std::vector<std::size_t>& xs, std::vector<std::size_t>& ys);
