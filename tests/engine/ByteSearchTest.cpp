// SPDX-License-Identifier: GPL-3.0-or-later
// The vectorised byte and unit search against the plain way of searching.
#include "engine/ByteSearch.h"
#include "support/RandomText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using FoundAt = std::vector<std::size_t>;

TEST(ByteSearch, vectorisedAndByteByByteFindTheSameStarts)
{
    std::mt19937 random(11);
    for (int round = 0; round < 3000; ++round) {
        // A small alphabet, so patterns occur often and half-match oftener.
        const std::string text = randomText(random, random() % 300, "ab<>");
        const std::string pattern = randomText(random, 1 + random() % 6, "ab<>");
        const std::size_t from = text.empty() ? 0 : random() % (text.size() + 2);
        ASSERT_EQ(FindBytes(text.data(), text.size(), from, pattern.data(), pattern.size()),
            FindBytesByteByByte(text.data(), text.size(), from, pattern.data(), pattern.size()))
            << text << " / " << pattern << " from " << from;
    }
}

TEST(ByteSearch, vectorisedAndOneByOneFindTheSameStarts_in16BitUnits)
{
    std::mt19937 random(17);
    // Units that share a byte with each other, so a search comparing bytes
    // instead of units would go wrong.
    const std::u16string alphabet = u"a\u6100\u0061\u3c3c<";
    for (int round = 0; round < 3000; ++round) {
        std::u16string text(random() % 300, u' ');
        for (char16_t& c : text)
            c = alphabet[random() % alphabet.size()];
        std::u16string pattern(1 + random() % 6, u' ');
        for (char16_t& c : pattern)
            c = alphabet[random() % alphabet.size()];
        const std::size_t from = random() % (text.size() + 2);
        ASSERT_EQ(FindUnits(text.data(), text.size(), from, pattern.data(), pattern.size()),
            FindUnitsOneByOne(text.data(), text.size(), from, pattern.data(), pattern.size()))
            << "round " << round;
    }
}

// `findAll` against a plain walk, on texts over `alphabet`.
template <class String, class FindAll>
void checkBothPatternsInOnePass(const String& alphabet, unsigned seed, FindAll findAll)
{
    std::mt19937 random(seed);
    const auto randomString = [&](std::size_t size) {
        String s(size, alphabet[0]);
        for (auto& c : s)
            c = alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        const String text = randomString(random() % 400);
        const String x = randomString(1 + random() % 5);
        const String y = randomString(1 + random() % 5);
        const std::size_t from = random() % (text.size() + 1);
        const std::size_t below = from + random() % (text.size() - from + 1);
        FoundAt xs;
        FoundAt ys;
        findAll(text.data(), text.size(), from, below, x, y, xs, ys);
        FoundAt expectedXs;
        FoundAt expectedYs;
        for (std::size_t p = from; p < below; ++p) {
            if (text.compare(p, x.size(), x) == 0)
                expectedXs.push_back(p);
            if (text.compare(p, y.size(), y) == 0)
                expectedYs.push_back(p);
        }
        ASSERT_EQ(xs, expectedXs) << "round " << round << " [" << from << ", " << below << ")";
        ASSERT_EQ(ys, expectedYs) << "round " << round << " [" << from << ", " << below << ")";
    }
}

TEST(ByteSearch, bothPatternsInOnePass_giveEveryStartInTheRange)
{
    checkBothPatternsInOnePass(std::string("ab<>"), 13, FindAllBytes);
    checkBothPatternsInOnePass(std::u16string(u"a\u6100\u0061\u3c3c<"), 19, FindAllUnits);
}

TEST(ByteSearch, matchAtTheVeryEnd_andNothingReadPastIt)
{
    // The pattern's last byte is the text's last: the block test must not
    // stop short of it, nor look beyond (AddressSanitizer watches).
    for (std::size_t length = 2; length < 100; ++length) {
        const std::string text = std::string(length, 'a') + "<x>";
        auto* copy = new char[text.size()];
        text.copy(copy, text.size());
        EXPECT_EQ(FindBytes(copy, text.size(), 0, "<x>", 3), length);
        EXPECT_EQ(FindBytes(copy, text.size(), length + 1, "<x>", 3), std::size_t(-1));
        delete[] copy;
    }
}
