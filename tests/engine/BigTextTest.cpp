// SPDX-License-Identifier: GPL-3.0-or-later
// The fast engine's paths for big texts: the vectorised byte search, X and Y
// found in pieces on two threads, and one sweep over a big file's many
// stretches, in place or not. Each is checked against the plain way of
// doing the same.
#include "ByteSearch.h"
#include "EncodedRemoval.h"
#include "FastRewrite.h"
#include "MiddleList.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace fastrewrite;

namespace
{

std::string randomText(std::mt19937& random, std::size_t length, const std::string& alphabet)
{
    std::string text(length, ' ');
    for (char& c : text)
        c = alphabet[random() % alphabet.size()];
    return text;
}

// A text of about `size` bytes with `count` stretches X + "note N" + Y, and
// what removing (or replacing) every stretch leaves.
struct Stretches {
    std::string text;
    std::string removed;
    std::string replaced;
};

Stretches makeStretches(std::size_t size, int count, const std::string& replacement)
{
    Stretches s;
    const std::size_t gap = size / std::size_t(count);
    for (int i = 0; i < count; ++i) {
        const std::string prose(gap, char('a' + i % 26));
        const std::string middle = "note " + std::to_string(i) + (i % 7 == 0 ? " \xC3\xA9t\xC3\xA9" : "");
        s.text += prose + "<r>" + middle + "</r>";
        s.removed += prose;
        s.replaced += prose + "<r>" + replacement + "</r>";
    }
    s.text += "end";
    s.removed += "end";
    s.replaced += "end";
    return s;
}

std::string collectAndRewrite(const std::string& text, int mode, const std::string& replacement)
{
    RemovalOptions options;
    options.x = "<r>";
    options.y = "</r>";
    options.delimiterMode = mode;
    options.replacement = QString::fromStdString(replacement);
    const auto removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    MiddleList middles;
    const Delimiters delimiters = removal->findDelimiters(text);
    removal->collectMiddles(text, delimiters, middles);
    return removal->rewrite(text, delimiters, middles);
}

} // namespace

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

TEST(ByteSearch, bothPatternsInOnePass_giveEveryStartInTheRange)
{
    std::mt19937 random(13);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random, random() % 400, "ab<>");
        const std::string x = randomText(random, 1 + random() % 5, "ab<>");
        const std::string y = randomText(random, 1 + random() % 5, "ab<>");
        const std::size_t from = random() % (text.size() + 1);
        const std::size_t below = from + random() % (text.size() - from + 1);
        Positions xs;
        Positions ys;
        FindAllBytes(text.data(), text.size(), from, below, x, y, xs, ys);
        Positions expectedXs;
        Positions expectedYs;
        for (std::size_t p = from; p < below; ++p) {
            if (text.compare(p, x.size(), x) == 0)
                expectedXs.push_back(p);
            if (text.compare(p, y.size(), y) == 0)
                expectedYs.push_back(p);
        }
        ASSERT_EQ(xs, expectedXs) << text << " / " << x << " [" << from << ", " << below << ")";
        ASSERT_EQ(ys, expectedYs) << text << " / " << y << " [" << from << ", " << below << ")";
    }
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

TEST(BigText, delimitersFoundInPiecesOnTwoThreads_areEveryStartInOrder)
{
    // Over 1 MiB, so the halves run side by side; matches straddle 32-byte
    // blocks and the middle, and overlap each other ("aaa" in "aaaa").
    std::mt19937 random(5);
    std::string text = randomText(random, 3 * 1024 * 1024 + 17, "ab");
    for (std::size_t boundary = 131072; boundary < text.size(); boundary += 131072)
        text.replace(boundary - 2, 4, "aaaa");
    text.replace(text.size() / 2 - 1, 3, "bab");
    const Finder<char> x(std::string_view("aaa"));
    const Finder<char> y(std::string_view("bab"));
    const Delimiters found = findDelimiters<char>(text, x, y);
    const std::vector<size_t> xs = x.findAll(text);
    const std::vector<size_t> ys = y.findAll(text);
    EXPECT_TRUE(std::equal(found.xs.begin(), found.xs.end(), xs.begin(), xs.end()));
    EXPECT_TRUE(std::equal(found.ys.begin(), found.ys.end(), ys.begin(), ys.end()));
}

TEST(BigText, manyStretchesInABigFile_removedOrReplacedInOneSweep)
{
    // 40,000 stretches over 2 MB: the occurrences are searched in two halves
    // and removing writes the result over the text itself.
    const Stretches s = makeStretches(2'000'000, 40'000, "[removed here]");
    EXPECT_EQ(collectAndRewrite(s.text, 1, ""), s.removed);
    // A replacement longer than the middles cannot be written in place.
    EXPECT_EQ(collectAndRewrite(s.text, 0, "[removed here]"), s.replaced);
}
