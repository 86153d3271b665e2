// SPDX-License-Identifier: GPL-3.0-or-later
// The fast engine's paths for big texts: X and Y found in pieces on two
// threads or as a read's bytes arrive (with the middles' hashes), and one
// sweep over a big file's many stretches, in place or not.
// Each is checked against the plain way of doing the same.
#include "engine/ByteSearch.h"
#include "engine/DelimitersAsRead.h"
#include "engine/EncodedRemoval.h"
#include "engine/FastRewrite.h"
#include "engine/FileText.h"
#include "engine/LiteralRewrite.h"
#include "engine/MiddleIndex.h"
#include "engine/MiddleList.h"
#include "engine/MiddleWalk.h"
#include "engine/Occurrence.h"
#include "engine/PreparedFile.h"
#include "support/RandomText.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <random>
#include <string>

#include <sys/mman.h>

using namespace fastrewrite;

namespace
{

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
        s.text.append(prose).append("<r>").append(middle).append("</r>");
        s.removed += prose;
        s.replaced.append(prose).append("<r>").append(replacement).append("</r>");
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
    options.delimiterMode = DelimiterModeOf(mode);
    options.replacement = QString::fromStdString(replacement);
    const auto removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    MiddleList middles;
    const Delimiters delimiters = removal->findDelimiters(text);
    removal->collectMiddles(text, delimiters, middles);
    return removal->rewrite(text, delimiters, middles, {}, 0);
}

} // namespace

TEST(BigText, delimitersFoundAsTheBytesArrive_areThoseOfTheWholeText)
{
    // Pieces of every size cut through both strings, the longer Y most often;
    // in the second pair an X may start inside the Y before it.
    const std::pair<const char*, const char*> pairs[] = { { "aaa", "babab" }, { "ab", "bab" } };
    for (const auto& [x, y] : pairs) {
        std::mt19937 random(11);
        const std::string text = randomText(random, 200000, "ab");
        RemovalOptions options;
        options.x = x;
        options.y = y;
        const auto removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
        DelimitersAsRead asRead(*removal, text.size());
        for (std::size_t filled = 0; filled < text.size(); filled += random() % 9)
            asRead(std::string_view(text).substr(0, filled), false);
        asRead(text, true);
        PreparedFile file;
        file.raw.bytes = text;
        file.removal = &*removal;
        ASSERT_TRUE(asRead.giveTo(file));
        const Delimiters whole = removal->findDelimiters(text);
        EXPECT_EQ(file.delimiters.xs, whole.xs) << x;
        EXPECT_EQ(file.delimiters.ys, whole.ys) << x;
        // And the middles, hashed as they arrive, as the collecting walk takes them.
        std::vector<std::uint64_t> hashes;
        for (const std::string_view middle : MiddlesAt(std::string_view(text), whole, options.x.size()))
            hashes.push_back(MiddleIndex<char>::hashOf(middle));
        EXPECT_GT(hashes.size(), 1000U) << x;
        EXPECT_EQ(file.delimiters.middleHashes, hashes) << x;
    }
}

TEST(BigText, startsOfAOneByteXInAFileOfAGigabyte_reserveNoMoreThanItsSize)
{
    // Room for a start at every byte was 8 GiB for it, and made a file of
    // 4 GiB fail for want of memory.
    RemovalOptions options;
    options.x = "<";
    options.y = ">";
    const auto removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    const std::size_t size = std::size_t(1) << 30;
    DelimitersAsRead asRead(*removal, size);
    asRead("a<b>c", true);
    PreparedFile file;
    file.removal = &*removal;
    ASSERT_TRUE(asRead.giveTo(file));
    EXPECT_EQ(file.delimiters.xs, Positions { 1 });
    EXPECT_LE(file.delimiters.xs.capacity() * sizeof(std::size_t), size + sizeof(std::size_t));
    EXPECT_LE(file.delimiters.ys.capacity() * sizeof(std::size_t), size + sizeof(std::size_t));
}

TEST(BigText, aMiddleOf4GiBLentByItsText_keepsItsLength)
{
    // Pages never written to read as zeros and take no memory.
    const std::size_t size = (std::size_t(1) << 32) + 3;
    void* const pages = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    const auto unmap = qScopeGuard([&] { ::munmap(pages, size); });
    const View<char> text(static_cast<const char*>(pages), size);
    MiddleIndex<char> index;
    index.lend(text);
    // Any hash will do: the lookup of the first middle reads no content.
    index.appendHashed(text.substr(1, size - 2), 42);
    EXPECT_EQ(index.text(0).size(), size - 2);
    EXPECT_EQ(index.maxLength(), size - 2);
}

TEST(BigText, anOccurrenceOf4GiBOrMore_keepsItsStartAndLength)
{
    // Kept in 32 bits, such a stretch (X near a dump's head, Y near its tail)
    // was left to the literal passes: five times as slow, thrice the memory.
    const std::size_t start = (std::size_t(1) << 40) + 7;
    const std::size_t length = (std::size_t(5) << 32) + 9;
    ASSERT_TRUE(Occurrence::fits(start + length, 12345));
    const Occurrence o(start, start + length, 12345, true);
    EXPECT_EQ(o.start(), start);
    EXPECT_EQ(o.length(), length);
    EXPECT_EQ(o.end(), start + length);
    EXPECT_EQ(o.id(), 12345U);
    EXPECT_TRUE(o.lineBreakFirst());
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

// A big file decoded piece by piece, each piece's bytes given back at once:
// the text is the whole file's, also where a character spans two pieces.
// And literal passes with more matches than a lengthening pass keeps in mind
// at once, against Qt's own replacing.
TEST(BigText, decodedPieceByPiece_andLiteralPassesOverManyMatches)
{
    std::string bytes;
    while (bytes.size() < 5'000'000)
        bytes += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80 ";
    const QString whole = QString::fromUtf8(bytes);
    FileBytes asText;
    asText.bytes = bytes;
    EXPECT_EQ(TakeTextOfFile(asText), whole);
    FileBytes asUnits;
    asUnits.bytes = bytes;
    MoveBytesToUnits(asUnits);
    EXPECT_EQ(QStringView(asUnits.units.data(), qsizetype(asUnits.units.size())), whole);

    const QString text = QString("ab-").repeated(200'000);
    for (const QString& to : { QString("a\r\nb"), QString("b") })
        EXPECT_EQ(LiteralRewrite::replaceAll(text, u"ab", to), QString(text).replace("ab", to));
}

TEST(BigText, startsInsideMiddles_takenByTheCollectingWalkOnBothHalves)
{
    // 30,000 stretches, each holding a second X that the collecting walk
    // skips, some with a stray Y before them. Some middles, at random, equal R,
    // so its pass is skipped: an X paired with the wrong collected middle
    // (the second half of the X positions not picking up the walk where the
    // first left it) would leave a stretch unreplaced or take a skipped X.
    std::mt19937 random(7);
    std::string text;
    std::string replaced;
    for (int i = 0; i < 30'000; ++i) {
        const std::string prose = i % 3 == 0 ? "ab</r>c " : "abc ";
        const std::string middle = random() % 2 == 0 ? "s" : "n" + std::to_string(i);
        text.append(prose).append("<r>").append(middle).append("<r>k</r>");
        replaced += prose + "<r>s<r>k</r>";
    }
    EXPECT_EQ(collectAndRewrite(text, 0, "s<r>k"), replaced);
}
