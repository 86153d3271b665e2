// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RemovalAlgorithm.h"
#include "engine/LineBreak.h"
#include "engine/LiteralRewrite.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace
{

// Shared sentence for the worked examples: with X "p" and Y "n" it holds the stretches "pain" and
// "plain", whose middles "ai" and "lai" the cases expect in that order.
const char* const kRain = "The rain in Spain falls mainly on the plain.";

// Copies each middle view into a QString so that a list compares with a QStringList by value.
QStringList middlesOf(const MiddleList& list)
{
    QStringList middles;
    for (const QStringView middle : list)
        middles << middle.toString();
    return middles;
}

// Collects into a fresh list, so only this text's middles are in it; the RewriteText tests below
// instead share one list across texts.
MiddleList collect(const QString& text, const QString& x, const QString& y)
{
    MiddleList middles;
    CollectMiddles(text, x, y, middles);
    return middles;
}

// Mode and line-break flag come as the plain integers the case table uses and go through
// DelimiterModeOf and LineBreakFlagOf; the cases show that a flag of 2 acts as off.
RemovalOptions optionsFor(
    const QString& x, const QString& y, int mode, int lineBreak = 0, const QString& r = {})
{
    RemovalOptions options;
    options.x = x;
    options.y = y;
    options.delimiterMode = DelimiterModeOf(mode);
    options.lineBreakFlag = LineBreakFlagOf(lineBreak);
    options.replacement = r;
    return options;
}

// One table row: the input and options, the middles CollectMiddles must find in collection order,
// and the text both engines must produce from them.
struct RemovalCase {
    const char* name;
    QString text;
    QString x;
    QString y;
    int mode;
    int lineBreak;
    QString replacement;
    QStringList middles;
    QString expected;
};

// Makes gtest print a failing parameter by its name alone instead of dumping every field.
void PrintTo(const RemovalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RemovalCases : public ::testing::TestWithParam<RemovalCase>
{
};

// Modes as the expectations show them: 0 keeps X and Y and drops the middle ("Spn"), 1 drops the
// whole stretch ("S"), 2 leaves the stretches. In "ab1bab2ba" the search for the next X restarts
// one unit after the start of Y (offset 4), so it finds middles "1" and "2". Mode 0 then gives
// "abbabba", while mode 1 removes "ab1ba" first, and "ab2ba" then no longer appears whole, leaving
// "b2ba".
const RemovalCase kCases[] = {
    { "workedExampleMode1", kRain, "p", "n", 1, 0, "", { "ai", "lai" },
        "The rain in S falls mainly on the ." },
    { "workedExampleMode0", kRain, "p", "n", 0, 0, "", { "ai", "lai" },
        "The rain in Spn falls mainly on the pn." },
    { "workedExampleReplacement", kRain, "p", "n", 0, 0, "*", { "ai", "lai" },
        "The rain in Sp*n falls mainly on the p*n." },
    { "workedExampleLineBreakWithoutCrLfUsesLf", kRain, "p", "n", 0, 1, "", { "ai", "lai" },
        "The rain in Sp\nn falls mainly on the p\nn." },
    { "workedExampleLineBreakInCrLfTextUsesCrLf", QString(kRain) + "\r\n", "p", "n", 0, 1, "",
        { "ai", "lai" }, "The rain in Sp\r\nn falls mainly on the p\r\nn.\r\n" },
    { "restartOneUnitAfterStartOfYMode0", "ab1bab2ba", "ab", "ba", 0, 0, "", { "1", "2" }, "abbabba" },
    { "restartOneUnitAfterStartOfYMode1", "ab1bab2ba", "ab", "ba", 1, 0, "", { "1", "2" }, "b2ba" },
    { "nestedStartsAreNotCounted", "[a[b]c]", "[", "]", 1, 0, "", { "a[b" }, "c]" },
    { "unvisitedStretchIsReplacedToo", "[x][[x]", "[", "]", 1, 0, "", { "x", "[x" }, "[" },
    { "yBeforeXIsIgnored", "]x[y]", "[", "]", 1, 0, "", { "y" }, "]x" },
    { "xWithoutYEndsCollecting", "[a]b[c", "[", "]", 0, 0, "", { "a" }, "[]b[c" },
    { "noYAfterAnyXGivesNoMiddle", "]a[b", "[", "]", 1, 0, "", {}, "]a[b" },
    { "xEqualToYPairsFirstWithSecond", "|a|b|c|", "|", "|", 1, 0, "", { "a", "c" }, "b" },
    { "repeatedMiddleReplacesAllAtFirstPass", "[a]x[a]", "[", "]", 1, 0, "", { "a", "a" }, "x" },
    { "emptyMiddleMode0StaysInPlace", "[]", "[", "]", 0, 0, "", { "" }, "[]" },
    { "emptyMiddleWithLineBreak", "[]", "[", "]", 0, 1, "", { "" }, "[\n]" },
    { "mode1WithLineBreakAddsNothing", "[a]", "[", "]", 1, 1, "", { "a" }, "" },
    { "mode2LeavesStretches", "[a]b", "[", "]", 2, 0, "", { "a" }, "[a]b" },
    { "mode2StillRunsLineBreakStep", "[a]b[]", "[", "]", 2, 1, "", { "a", "" }, "[a]b[\n]" },
    { "lineBreakFlagOtherThanOneIsOff", "[a]", "[", "]", 0, 2, "", { "a" }, "[]" },
    { "multiUnitDelimitersAndReplacement", "<b>bold</b> and <b>x</b>", "<b>", "</b>", 0, 0, "**",
        { "bold", "x" }, "<b>**</b> and <b>**</b>" },
    { "replacementWholeStretch", "a<!--c-->b", "<!--", "-->", 1, 0, " ", { "c" }, "a b" },
    { "surrogatePairsCountAsTwoUnits", QString::fromUtf8("x😀[😀]y"), "[", "]", 1, 0, "",
        { QString::fromUtf8("😀") }, QString::fromUtf8("x😀y") },
    { "nulCodeUnitsAreOrdinaryText", QString::fromUtf16(u"a[\0]b", 5), "[", "]", 1, 0, "",
        { QString(QChar(0)) }, "ab" },
};

} // namespace

// The same middles are fed to both engines, and each must match the expected text, so the engines
// also agree with each other.
TEST_P(RemovalCases, collectsMiddlesAndRewritesAsWorded)
{
    const RemovalCase& c = GetParam();
    const MiddleList middles = collect(c.text, c.x, c.y);
    EXPECT_EQ(middlesOf(middles), c.middles);
    const RemovalOptions options = optionsFor(c.x, c.y, c.mode, c.lineBreak, c.replacement);
    EXPECT_EQ(RewriteText(c.text, options, middles, RewriteEngine::Literal), c.expected);
    EXPECT_EQ(RewriteText(c.text, options, middles, RewriteEngine::Fast), c.expected);
}

// Test names come from the case names, which therefore must stay distinct identifiers of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Removal, RemovalCases, ::testing::ValuesIn(kCases),
    [](const auto& param) { return std::string(param.param.name); });

// Each delimiter is looked for on its own: Y may come before X ("]x[") and the two may overlap
// ("abba").
TEST(ContainsBoth, searchesXAndYIndependentlyAndExactly)
{
    EXPECT_TRUE(ContainsBoth(u"]x[", u"[", u"]"));
    EXPECT_TRUE(ContainsBoth(u"abba", u"ab", u"ba"));
    EXPECT_FALSE(ContainsBoth(u"plain", u"P", u"n")); // case matters
    EXPECT_FALSE(ContainsBoth(u"[a", u"[", u"]"));
    EXPECT_FALSE(ContainsBoth(u"", u"[", u"]"));
}

// The shared list holds "k" from an earlier text ahead of "x[k". Removing "[k]" first turns
// "[x[k]]" into "[x]", and "[x[k]" is then gone, whereas a fresh list removes "[x[k]" and leaves
// "]".
TEST(RewriteText, carriedOverMiddlesRunFirst)
{
    const RemovalOptions options = optionsFor("[", "]", 1);
    MiddleList run;
    CollectMiddles(u"[k]", u"[", u"]", run);
    CollectMiddles(u"[x[k]]", u"[", u"]", run);
    EXPECT_EQ(middlesOf(run), QStringList({ "k", "x[k" }));
    EXPECT_EQ(RewriteText("[x[k]]", options, run, RewriteEngine::Literal), "[x]");

    const MiddleList fresh = collect("[x[k]]", "[", "]");
    EXPECT_EQ(RewriteText("[x[k]]", options, fresh, RewriteEngine::Literal), "]");
}

// The second text has an X but no Y after it, so it adds no middle, yet the earlier "a" still
// removes its "[a]".
TEST(RewriteText, textWithoutMiddlesOfItsOwnUsesEarlierOnes)
{
    MiddleList run;
    CollectMiddles(u"[a]", u"[", u"]", run);
    CollectMiddles(u"]a[b", u"[", u"]", run); // adds nothing
    EXPECT_EQ(run.size(), 1);
    EXPECT_EQ(RewriteText("]a[b [a]", optionsFor("[", "]", 1), run, RewriteEngine::Literal), "]a[b ");
}

// "aaa" gives "ba", since matches are taken left to right without overlap. "ab" gives "aab",
// because the inserted "aa" is not searched again. An empty pattern leaves the text as it is.
TEST(ReplaceAll, isLeftToRightNonOverlappingAndDoesNotRescanInsertedText)
{
    EXPECT_EQ(LiteralRewrite::replaceAll("aaaa", u"aa", u"b"), "bb");
    EXPECT_EQ(LiteralRewrite::replaceAll("aaa", u"aa", u"b"), "ba");
    EXPECT_EQ(LiteralRewrite::replaceAll("ab", u"a", u"aa"), "aab");
    EXPECT_EQ(LiteralRewrite::replaceAll("xyz", u"q", u"r"), "xyz");
    EXPECT_EQ(LiteralRewrite::replaceAll("", u"q", u"r"), "");
    EXPECT_EQ(LiteralRewrite::replaceAll("abc", u"", u"r"), "abc");
}

// Only a "\r\n" pair selects CRLF; a lone "\r", a lone "\n" or an empty text all give "\n".
TEST(LineBreakOf, isCrLfOnlyWhenTheTextHoldsOne)
{
    EXPECT_EQ(LineBreakOf(u"a\r\nb"), "\r\n");
    EXPECT_EQ(LineBreakOf(u"a\nb\r"), "\n");
    EXPECT_EQ(LineBreakOf(u"a\rb"), "\n");
    EXPECT_EQ(LineBreakOf(u""), "\n");
}
