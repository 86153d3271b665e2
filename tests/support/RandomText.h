// SPDX-License-Identifier: GPL-3.0-or-later
// Random texts over a small alphabet, so patterns occur often and half-match
// oftener; seeded by the caller, so a failure repeats.
#pragma once

#include <cstddef>
#include <random>
#include <string>

inline std::string randomText(std::mt19937& random, std::size_t length, const std::string& alphabet)
{
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    return text;
}
