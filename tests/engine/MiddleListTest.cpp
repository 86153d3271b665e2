// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/MiddleList.h"
#include "engine/MiddleIndex.h"
#include "engine/MiddleTexts.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace
{

} // namespace

TEST(MiddleList, bytesFromFilesOfEitherEncoding_readBackAsTextInRunOrder)
{
    // Middles kept as bytes are decoded in their own file's encoding, however
    // appends of different kinds interleave.
    MiddleList list;
    list.appendEncoded({ "caf\xC3\xA9", "" }, TextEncoding::Utf8);
    list.append(u"typed");
    list.appendEncoded({ "caf\xE9", "\x80" }, TextEncoding::Windows1252);
    list.appendEncoded({ "\xE2\x82\xAC" }, TextEncoding::Utf8);
    const QStringList expected { QString::fromUtf8("caf\xC3\xA9"), "", "typed",
        QString::fromUtf8("caf\xC3\xA9"), QString::fromUtf8("\xE2\x82\xAC"),
        QString::fromUtf8("\xE2\x82\xAC") };
    EXPECT_EQ(list.size(), 6);
    EXPECT_EQ(MiddleTexts(list), expected);
    const MiddleList copy(list);
    EXPECT_EQ(MiddleTexts(copy), expected);
}

TEST(MiddleList, indexesOfOtherEncodings_holdTheSameMiddlesOrMarkThemAbsent)
{
    MiddleList list;
    list.appendEncoded({ "caf\xC3\xA9", "\xE2\x82\xAC", "\xE2\x84\xA2x", "caf\xC3\xA9" }, TextEncoding::Utf8);
    // Windows-1252 has "é", "€" and "™", so all four are there; a repeated
    // middle is one content listed twice.
    auto& windows1252 = list.bytesIndex(TextEncoding::Windows1252);
    ASSERT_EQ(windows1252.size(), 4u);
    EXPECT_EQ(windows1252.absentCount(), 0u);
    EXPECT_EQ(windows1252.text(windows1252.contentAt(0)), "caf\xE9");
    EXPECT_EQ(windows1252.text(windows1252.contentAt(1)), "\x80");
    EXPECT_EQ(windows1252.contentAt(3), windows1252.contentAt(0));
    // A character it lacks makes that middle absent there.
    list.appendEncoded({ "\xE2\x86\x92" }, TextEncoding::Utf8);
    EXPECT_EQ(list.bytesIndex(TextEncoding::Windows1252).absentCount(), 1u);
    const auto& utf16 = list.utf16Index();
    ASSERT_EQ(utf16.size(), 5u);
    EXPECT_EQ(utf16.text(utf16.contentAt(4)), u"\u2192");
}

TEST(MiddleList, relabelled_readsBackInItsNewEncoding_evenOnceOtherIndexesWereBuilt)
{
    // A big file's middles are collected before its encoding is known.
    for (const bool built : { false, true }) {
        MiddleList list;
        list.appendEncoded({ "caf\xE9", "x" }, TextEncoding::Utf8);
        if (built)
            list.utf16Index();
        list.relabel(TextEncoding::Utf8, TextEncoding::Windows1252);
        EXPECT_EQ(MiddleTexts(list), QStringList({ QString::fromUtf8("caf\xC3\xA9"), "x" })) << built;
    }
}

TEST(MiddleIndex, manyMegabytesOfMiddles_repeatsShareAContent_andAYInAnyOfThemIsSeen)
{
    // Over 16 MB of middles: hashed, and checked for Y, in two halves.
    std::vector<std::string> texts;
    texts.reserve(2102);
    for (int i = 0; i < 2100; ++i)
        texts.push_back(std::to_string(i) + std::string(8000, 'm'));
    const auto indexOf = [&](const std::vector<std::string>& middles) {
        auto index = std::make_unique<fastrewrite::MiddleIndex<char>>();
        index->appendAll(std::vector<std::string_view>(middles.begin(), middles.end()));
        return index;
    };
    texts.push_back(texts.front());
    texts.push_back(texts[2099]);
    const auto index = indexOf(texts);
    EXPECT_EQ(index->contentCount(), 2100u);
    EXPECT_EQ(index->contentAt(2100), index->contentAt(0));
    EXPECT_EQ(index->contentAt(2101), index->contentAt(2099));
    EXPECT_EQ(index->text(index->contentAt(1500)), texts[1500]);
    EXPECT_TRUE(index->endAtFirst("</y>"));
    texts[2099] += "</y>";
    EXPECT_FALSE(indexOf(texts)->endAtFirst("</y>"));
}

TEST(MiddleIndex, middlesCollectedWithAnotherY_areStillSearchedForThisOne)
{
    // Those collected with "]" need no search for "]"; those collected with
    // "]]" may hold one.
    fastrewrite::MiddleIndex<char> index;
    index.appendAll({ "x" }, {}, "]");
    index.appendAll({ "a]b" }, {}, "]]");
    EXPECT_FALSE(index.endAtFirst("]"));
}
