// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileNameCodec.h"

#include <gtest/gtest.h>

namespace
{

// A labelled file name given as raw bytes, valid UTF-8 or not.
struct CodecCase {
    const char* label;
    QByteArray bytes;
};

} // namespace

// Each byte string must survive decode then encode byte for byte, including truncated, overlong,
// surrogate and out-of-range sequences that a plain UTF-8 decoder would replace or drop.
TEST(FileNameCodec, everyByteSequence_comesBackUnchanged)
{
    const CodecCase cases[] = {
        { "ascii", "report 2024.txt" },
        { "utf8", "r\xC3\xA9sum\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80.txt" },
        { "latin1 byte", "caf\xE9.txt" },
        { "lone continuation",
            "a\x80"
            "b" },
        { "truncated sequence", "a\xE2\x82" },
        { "overlong slash", "\xC0\xAF" },
        { "encoded surrogate", "\xED\xB2\x80" },
        { "above U+10FFFF", "\xF4\x90\x80\x80" },
        { "escape after supplementary", "\xF0\x9F\x82\x80\xFF" },
        { "all high bytes", "\xFF\xFE\xFD" },
        { "newline and tab", "a\nb\tc" },
    };
    for (const CodecCase& c : cases) {
        const QString text = FileNameCodec::decode(c.bytes);
        // The comparison is on bytes, so any replacement character produced by decode would show
        // up here as a different QByteArray.
        EXPECT_EQ(FileNameCodec::encode(text), c.bytes) << c.label;
    }
}

// For well-formed input the codec must agree with Qt in both directions, so escapes appear only
// for bytes Qt cannot decode.
TEST(FileNameCodec, validUtf8_decodesLikeQt)
{
    const QByteArray names[] = { "plain.txt", "r\xC3\xA9sum\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80" };
    for (const QByteArray& name : names) {
        EXPECT_EQ(FileNameCodec::decode(name), QString::fromUtf8(name));
        EXPECT_EQ(FileNameCodec::encode(QString::fromUtf8(name)), name);
    }
}

TEST(FileNameCodec, leadingByteOrderMark_isKeptAsPartOfTheName)
{
    // QString::fromUtf8 drops it, which would name a different file.
    EXPECT_EQ(FileNameCodec::decode("\xEF\xBB\xBF"
                                    "bom"),
        QString(QChar(0xFEFF)) + "bom");
}

TEST(FileNameCodec, invalidBytes_becomeDistinctEscapes)
{
    // Two names that differ only in an invalid byte must stay two names.
    EXPECT_NE(FileNameCodec::decode("a\xE9"), FileNameCodec::decode("a\xE8"));
    // Size 2 means the letter plus one QChar for the invalid byte: one bad byte becomes exactly
    // one character.
    EXPECT_EQ(FileNameCodec::decode("a\xE9").size(), 2);
}
