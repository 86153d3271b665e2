// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TextCodec.h"
#include "engine/Windows1252.h"
#include "platform/Utf8Validator.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <iterator>

namespace
{

// Builds bytes from integers so that high bytes and NULs read as numbers; each value is narrowed
// with char(v).
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values)
        bytes.append(char(v));
    return bytes;
}

// A byte sequence and the encoding decode must detect for it.
struct RoundTrip {
    const char* name;
    QByteArray bytes;
    TextEncoding encoding;
};

void PrintTo(const RoundTrip& c, std::ostream* os)
{
    *os << c.name;
}

class RoundTrips : public ::testing::TestWithParam<RoundTrip>
{
};

// Bytes that are not strict UTF-8 (truncated, overlong, an encoded surrogate, above U+10FFFF) are
// detected as Windows-1252, and UTF-16 needs the full FF FE or FE FF pair. Odd-length UTF-16, a
// lone surrogate and the bytes Windows-1252 leaves undefined must still come back byte for byte.
const RoundTrip kRoundTrips[] = {
    { "ascii", "plain text\r\n", TextEncoding::Utf8 },
    { "validUtf8", "gr\xC3\xBC\xC3\x9F\x65 \xE2\x82\xAC \xF0\x9F\x98\x80", TextEncoding::Utf8 },
    { "utf8ByteOrderMark", "\xEF\xBB\xBFhello", TextEncoding::Utf8 },
    { "latin1Bytes", "caf\xE9 na\xEFve", TextEncoding::Windows1252 },
    { "brokenUtf8Truncated", "ok \xE2\x82", TextEncoding::Windows1252 },
    { "overlongUtf8", "\xC0\xAF", TextEncoding::Windows1252 },
    { "encodedSurrogate", "\xED\xA0\x80", TextEncoding::Windows1252 },
    { "aboveUnicode", "\xF4\x90\x80\x80", TextEncoding::Windows1252 },
    { "undefinedWindows1252Bytes", bytesOf({ 0x81, 0x8D, 0x8F, 0x90, 0x9D }), TextEncoding::Windows1252 },
    { "nulBytes", QByteArray("a\0b\0", 4), TextEncoding::Utf8 },
    { "utf16LittleEndian", bytesOf({ 0xFF, 0xFE, 0x41, 0x00, 0x3D, 0xD8, 0x00, 0xDE }),
        TextEncoding::Utf16LE },
    { "utf16BigEndian", bytesOf({ 0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42 }), TextEncoding::Utf16BE },
    { "utf16OddLength", bytesOf({ 0xFF, 0xFE, 0x41, 0x00, 0x7A }), TextEncoding::Utf16LE },
    { "utf16LoneSurrogateKept", bytesOf({ 0xFF, 0xFE, 0x00, 0xD8, 0x41, 0x00 }), TextEncoding::Utf16LE },
    { "onlyFirstByteOfMarkIsNotUtf16", bytesOf({ 0xFF, 0x41, 0x42 }), TextEncoding::Windows1252 },
    { "feWithoutFfIsNotUtf16", bytesOf({ 0xFE, 0x00, 0x41 }), TextEncoding::Windows1252 },
    { "empty", QByteArray(), TextEncoding::Utf8 },
};

} // namespace

// The detected format is passed back to encode, so round trips depend on the format recording
// everything decode saw.
TEST_P(RoundTrips, decodeThenEncodeGivesTheSameBytes)
{
    const RoundTrip& c = GetParam();
    const TextCodec::Decoded decoded = TextCodec::decode(c.bytes);
    EXPECT_EQ(decoded.format.encoding, c.encoding);
    EXPECT_EQ(TextCodec::encode(decoded.text, decoded.format), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(TextCodec, RoundTrips, ::testing::ValuesIn(kRoundTrips),
    [](const auto& param) { return std::string(param.param.name); });

// Seeded, so a failure names a round that can be replayed.
TEST(TextCodec, randomBinaryRoundTripsByteForByte)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(int(random.bounded(200)), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        // Rounds divisible by three start with a byte order mark: odd rounds get FF FE, even ones
        // FE FF (round 3 is little-endian, round 6 big-endian).
        if (round % 3 == 0 && bytes.size() >= 2) { // also as UTF-16 of either order
            bytes[0] = char(round % 2 ? 0xFF : 0xFE);
            bytes[1] = char(round % 2 ? 0xFE : 0xFF);
        }
        const TextCodec::Decoded decoded = TextCodec::decode(bytes);
        ASSERT_EQ(TextCodec::encode(decoded.text, decoded.format), bytes) << "round " << round;
    }
}

// The mark decodes to U+FEFF at the start of the text rather than being stripped, which lets
// encode write it back.
TEST(TextCodec, byteOrderMarksStayInTheText)
{
    EXPECT_EQ(TextCodec::decode(bytesOf({ 0xFF, 0xFE, 0x41, 0x00, 0x42, 0x00 })).text,
        QStringView(u"\uFEFFAB").toString());
    EXPECT_EQ(TextCodec::decode(bytesOf({ 0xFE, 0xFF, 0x00, 0x41, 0x00, 0x42 })).text,
        QStringView(u"\uFEFFAB").toString());
    EXPECT_EQ(TextCodec::decode(QByteArray("\xEF\xBB\xBFhi")).text, QStringView(u"\uFEFFhi").toString());
}

// "\x80" is not valid UTF-8, so the file is read as Windows-1252 with one code unit per byte and
// 0x80 becomes U+20AC; an all-ASCII text stays UTF-8.
TEST(TextCodec, eightBitFilesHaveOneCodeUnitPerByteInWindows1252)
{
    const TextCodec::Decoded decoded = TextCodec::decode(QByteArray("a\r\n\x80\xFF"));
    EXPECT_EQ(decoded.text, QStringView(u"a\r\n\u20AC\u00FF").toString());
    const TextCodec::Decoded utf8 = TextCodec::decode(QByteArray("a\r\nb"));
    EXPECT_EQ(utf8.text, QString("a\r\nb"));
}

// The euro and é map to 0x80 and 0xE9, but the snowman has no byte. An emoji's surrogate pair
// becomes a single "?", and U+0080 has no byte because 0x80 is taken by the euro. In UTF-8 a lone
// surrogate also becomes "?".
TEST(TextCodec, charactersTheEncodingLacksBecomeQuestionMarks)
{
    TextFormat ansi;
    ansi.encoding = TextEncoding::Windows1252;
    EXPECT_EQ(TextCodec::encode(QString::fromUtf8("\xE2\x82\xAC\xC3\xA9\xE2\x98\x83"), ansi),
        QByteArray("\x80\xE9?"));
    EXPECT_EQ(TextCodec::encode(QString::fromUtf8("a\xF0\x9F\x98\x80z"), ansi), QByteArray("a?z"));
    EXPECT_EQ(TextCodec::encode(QStringView(u"\u0080").toString(), ansi), QByteArray("?"));

    const TextFormat utf8;
    EXPECT_EQ(TextCodec::encode(QString("a") + QChar(0xD800) + QString("b"), utf8), QByteArray("a?b"));
}

// The pair straddles the 2^20-unit mark: the high surrogate is the last of 2^20 units and the low
// one follows. The output must end in the four-byte sequence and total (2^20 − 1) ASCII bytes plus
// 4, so no cut between pieces separates the two halves.
TEST(TextCodec, piecesNeverSplitASurrogatePair)
{
    QString text(1 << 20, QChar('a'));
    text[(1 << 20) - 1] = QChar(0xD83D);
    text += QChar(0xDE00);
    const TextFormat utf8;
    const QByteArray bytes = TextCodec::encode(text, utf8);
    EXPECT_TRUE(bytes.endsWith("\xF0\x9F\x98\x80"));
    EXPECT_EQ(bytes.size(), (1 << 20) - 1 + 4);
}

// The undefined bytes 0x81 and 0x9D decode to the code points of the same value, so all 256 bytes
// have distinct characters and encode back unchanged.
TEST(Windows1252, everyByteHasItsOwnCharacter)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Windows1252::decode(all.constData(), all.size());
    EXPECT_EQ(text.at(0x41), QChar('A'));
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0x81), QChar(0x0081));
    EXPECT_EQ(text.at(0x9D), QChar(0x009D));
    EXPECT_EQ(text.at(0xFF), QChar(0x00FF));
    QByteArray back;
    Windows1252::encode(text, back);
    EXPECT_EQ(back, all);
}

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
        // Pads of 0 to 69 bytes place each case at every offset of a 32-byte block, more than
        // twice over, behind an ASCII run.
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
    // The vectorised path needs AVX2; without it there is nothing to compare against.
    if (!Utf8Validator::canVectorise())
        GTEST_SKIP() << "no AVX2 on this processor";
    const QByteArray pieces[] = { "a", "\n", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
        "\xF4\x8F\xBF\xBF", "\xED\x9F\xBF", "\xEF\xBF\xBF", "\xC2\x80", // valid
        "\x80", "\xBF", "\xC0\x80", "\xC1", "\xE0\x80\x80", "\xED\xA0\x80", "\xF0\x80\x80\x80",
        "\xF4\x90\x80\x80", "\xF5", "\xFF", "\xE2\x82", "\xF0\x9F\x98", "\xC3" }; // broken
    // The first nine pieces are valid; the limit admits the broken ones only in rounds that allow
    // them, and then only about once in twenty picks.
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
        // The byte-by-byte check is the reference the vectorised one must match.
        const bool expected = Utf8Validator::isValidByteByByte(bytes.constData(), bytes.size());
        invalidSeen += expected ? 0 : 1;
        ASSERT_EQ(Utf8Validator::isValidVectorised(bytes.constData(), bytes.size()), expected)
            << bytes.toHex(' ').constData();
    }
    // Makes sure the mix really produced many broken inputs, so agreement is not only over valid
    // text.
    EXPECT_GT(invalidSeen, 1000);
}
