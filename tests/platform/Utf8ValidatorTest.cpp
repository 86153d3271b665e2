// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Utf8Validator.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

#include <iterator>

TEST(Utf8Validator, acceptsOnlyStrictUtf8)
{
    struct Case {
        QByteArray bytes;
        bool valid;
    };
    const Case cases[] = {
        { "", true }, { "0123456789abcdef0123", true }, { "\xC2\x80", true }, { "\xDF\xBF", true },
        { "\xE0\xA0\x80", true }, { "\xED\x9F\xBF", true }, { "\xEE\x80\x80", true },
        { "\xF0\x90\x80\x80", true }, { "\xF4\x8F\xBF\xBF", true }, { "\xC0\x80", false }, // overlong NUL
        { "\xC1\xBF", false }, // overlong
        { "\xE0\x9F\xBF", false }, // overlong three-byte
        { "\xED\xA0\x80", false }, // surrogate
        { "\xF0\x8F\xBF\xBF", false }, // overlong four-byte
        { "\xF4\x90\x80\x80", false }, // above U+10FFFF
        { "\xF5\x80\x80\x80", false }, { "\x80", false }, // stray continuation
        { "abcdefgh\xC3", false }, // truncated at the end after a fast block
        { "\xE2\x82\x41", false }, // bad continuation
        { "abcdefg\xC3\xA9xyz", true }, // sequence across a block boundary
    };
    // Each case also at every offset within a 32-byte block and with a long
    // ASCII stretch before it, so the vectorised check sees it everywhere.
    for (const Case& c : cases) {
        for (int pad = 0; pad < 70; ++pad) {
            const QByteArray bytes = QByteArray(pad, 'a') + c.bytes;
            EXPECT_EQ(Utf8Validator::isValidByteByByte(bytes.constData(), bytes.size()), c.valid)
                << c.bytes.toHex().constData();
            EXPECT_EQ(Utf8Validator::isValidVectorised(bytes.constData(), bytes.size()), c.valid)
                << c.bytes.toHex().constData() << " after " << pad;
        }
    }
}

TEST(Utf8Validator, vectorisedAndByteByByteAgree_onRandomMixesOfGoodAndBrokenSequences)
{
    if (!Utf8Validator::canVectorise())
        GTEST_SKIP() << "no AVX2 on this processor";
    const QByteArray pieces[] = { "a", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xC2\x80", // valid
        "\x80", "\xBF", "\xC0\x80", "\xC1", "\xE0\x80\x80", "\xED\xA0\x80", "\xF0\x80\x80\x80",
        "\xF4\x90\x80\x80", "\xF5", "\xFF", "\xE2\x82", "\xF0\x9F\x98", "\xC3" }; // broken
    constexpr int validPieces = 9;
    QRandomGenerator random(7);
    int invalidSeen = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int count = int(random.bounded(80));
        // Mostly valid text, so that a single broken piece decides.
        const bool allowBroken = random.bounded(2) == 0;
        for (int i = 0; i < count; ++i) {
            const auto limit
                = quint32(allowBroken && random.bounded(20) == 0 ? std::size(pieces) : validPieces);
            bytes += pieces[random.bounded(limit)];
        }
        const bool expected = Utf8Validator::isValidByteByByte(bytes.constData(), bytes.size());
        invalidSeen += expected ? 0 : 1;
        ASSERT_EQ(Utf8Validator::isValidVectorised(bytes.constData(), bytes.size()), expected)
            << bytes.toHex(' ').constData();
    }
    EXPECT_GT(invalidSeen, 1000);
}

TEST(Utf8Validator, vectorised_findsSequenceCutShortByAscii_whereverItEnds)
{
    if (!Utf8Validator::canVectorise())
        GTEST_SKIP() << "no AVX2 on this processor";
    // ASCII is skipped in whole chunks; a sequence left unfinished just
    // before one must still count.
    for (const QByteArray cut : { "\xC3", "\xE2\x82", "\xF0\x9F\x98" }) {
        for (int before = 0; before < 300; ++before) {
            const QByteArray bytes = QByteArray(before, 'a') + cut + QByteArray(300, 'a');
            ASSERT_FALSE(Utf8Validator::isValidVectorised(bytes.constData(), bytes.size())) << before;
        }
    }
}

TEST(Utf8Validator, bigText_checkedInTwoHalves_agreesWhereverTheMiddleFalls)
{
    // Two megabytes of two-, three- and four-byte letters, so that the middle
    // falls inside a sequence; then a broken sequence at each place around it.
    QByteArray text;
    while (text.size() < (2 << 20))
        text += "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    const qsizetype mid = text.size() / 2;
    for (qsizetype at = mid - 12; at <= mid + 12; ++at) {
        const QByteArray shifted = QByteArray(at - mid + 12, 'a') + text;
        ASSERT_TRUE(Utf8Validator::isValidInTwoHalves(shifted.constData(), shifted.size())) << at;
        for (const QByteArray broken : { "\x80", "\xC3", "\xF0\x9F\x98", "\xBF\xBF\xBF\xBF" }) {
            QByteArray bytes = text;
            bytes.insert(at, broken);
            ASSERT_FALSE(Utf8Validator::isValidInTwoHalves(bytes.constData(), bytes.size())) << at;
        }
    }
}
