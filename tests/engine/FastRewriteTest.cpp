// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FastRewrite.h"

#include <gtest/gtest.h>

#include <random>

using namespace fastrewrite;

namespace
{

// The rewriting as plainly as it can be written: one replace-all pass per
// middle in list order, then the line-break pass.
template <class Unit>
Text<Unit> literal(Text<Unit> text, const RewriteParams<Unit>& p, const std::vector<Text<Unit>>& middles)
{
    for (const Text<Unit>& m : middles) {
        if (p.middlesActive)
            replaceAll<Unit>(text, p.x + m + p.y, p.middleReplacement);
        if (p.lineBreak)
            replaceAll<Unit>(text, p.x + p.y, p.breakReplacement);
    }
    return text;
}

template <class Unit>
void collect(View<Unit> text, View<Unit> x, View<Unit> y, std::vector<Text<Unit>>& middles)
{
    size_t pos = 0;
    for (;;) {
        const size_t xAt = text.find(x, pos);
        if (xAt == View<Unit>::npos)
            return;
        const size_t after = xAt + x.size();
        const size_t yAt = text.find(y, after);
        if (yAt == View<Unit>::npos)
            return;
        middles.emplace_back(text.substr(after, yAt - after));
        pos = yAt + 1;
    }
}

template <class Unit>
RewriteParams<Unit> params(Text<Unit> x, Text<Unit> y, int mode, Text<Unit> r, bool lineBreak, Text<Unit> nl)
{
    return RewriteParams<Unit>::make(x, y, DelimiterModeOf(mode), r, lineBreak, nl);
}

// Runs one batch of texts through both engines with one middle list, as a run does.
template <class Unit>
void expectSameRun(const std::vector<Text<Unit>>& texts, const RewriteParams<Unit>& p, RewriteTuning tuning,
    const std::string& label)
{
    std::vector<Text<Unit>> middles;
    MiddleIndex<Unit> index;
    for (size_t f = 0; f < texts.size(); ++f) {
        const Text<Unit>& text = texts[f];
        if (text.find(p.x) == Text<Unit>::npos || text.find(p.y) == Text<Unit>::npos)
            continue;
        const size_t before = middles.size();
        collect<Unit>(text, p.x, p.y, middles);
        for (size_t i = before; i < middles.size(); ++i) {
            const View<Unit> v(middles[i]);
            index.append(&v);
        }
        const Text<Unit> expected = literal(text, p, middles);
        Rewriter<Unit> rewriter(p, index, tuning);
        const Text<Unit> actual = rewriter.run(text);
        ASSERT_EQ(actual, expected) << label << " file " << f;
    }
}

RewriteTuning simulationOnly()
{
    RewriteTuning t;
    t.literalBelow = 0;
    t.shortRoundLimit = std::numeric_limits<int>::max();
    t.together = false;
    t.denseOccurrences = std::numeric_limits<size_t>::max();
    return t;
}

RewriteTuning tooFewPassesAreSimulatedToo()
{
    RewriteTuning t;
    t.literalBelow = 0;
    return t;
}

// Runs texts through the fast engine (simulating even a few passes) with one
// growing middle list, checks each against the literal passes, and adds up
// how the rounds were run.
void expectLiteralResults(
    const std::vector<std::string>& texts, const RewriteParams<char>& p, RewriteStats& total, int iteration)
{
    std::vector<std::string> middles;
    MiddleIndex<char> index;
    for (const std::string& text : texts) {
        collect<char>(text, p.x, p.y, middles);
        while (index.size() < middles.size()) {
            const std::string_view v(middles[index.size()]);
            index.append(&v);
        }
        RewriteStats stats;
        const std::string actual = Rewriter<char>(p, index, tooFewPassesAreSimulatedToo()).run(text, &stats);
        ASSERT_EQ(actual, literal<char>(text, p, middles)) << "it=" << iteration << " text=" << text;
        total.roundsTogether += stats.roundsTogether;
        total.rounds += stats.rounds;
    }
}

std::string randomText(std::mt19937& rng, const std::string& alphabet, size_t maxLength)
{
    std::uniform_int_distribution<size_t> len(0, maxLength);
    std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
    std::string s(len(rng), ' ');
    for (char& c : s)
        c = alphabet[pick(rng)];
    return s;
}

} // namespace

TEST(FastRewrite, workedExamples_matchTheKnownResults)
{
    struct Case {
        std::string text, x, y;
        int mode;
        std::string r;
        bool lineBreak;
        std::string expected;
    };
    const std::vector<Case> cases = {
        { "The rain in Spain falls mainly on the plain.", "p", "n", 1, "", false,
            "The rain in S falls mainly on the ." },
        { "The rain in Spain falls mainly on the plain.", "p", "n", 0, "", false,
            "The rain in Spn falls mainly on the pn." },
        { "The rain in Spain falls mainly on the plain.", "p", "n", 0, "*", false,
            "The rain in Sp*n falls mainly on the p*n." },
        { "The rain in Spain falls mainly on the plain.", "p", "n", 0, "", true,
            "The rain in Sp\r\nn falls mainly on the p\r\nn." },
        { "ab1bab2ba", "ab", "ba", 0, "", false, "abbabba" },
        { "ab1bab2ba", "ab", "ba", 1, "", false, "b2ba" },
        { "[a[b]c]", "[", "]", 1, "", false, "c]" },
        { "[x][[x]", "[", "]", 1, "", false, "[" },
        { "]x[y]", "[", "]", 1, "", false, "]x" },
        { "[a]b[c", "[", "]", 0, "", false, "[]b[c" },
        { "|a|b|c|", "|", "|", 1, "", false, "b" },
        { "[]", "[", "]", 0, "", true, "[\r\n]" },
        { "[a]", "[", "]", 1, "", true, "" },
        { "[a]", "[", "]", 2, "", true, "[a]" },
    };
    for (const Case& c : cases) {
        for (const RewriteTuning& tuning : { RewriteTuning {}, simulationOnly() }) {
            std::vector<std::string> middles;
            collect<char>(c.text, c.x, c.y, middles);
            MiddleIndex<char> index;
            for (const auto& m : middles) {
                const std::string_view v(m);
                index.append(&v);
            }
            const auto p = params<char>(c.x, c.y, c.mode, c.r, c.lineBreak, "\r\n");
            EXPECT_EQ(Rewriter<char>(p, index, tuning).run(c.text), c.expected)
                << c.text << " " << c.x << c.y;
        }
    }
}

TEST(FastRewrite, carriedOverMiddles_applyBeforeTheFilesOwn)
{
    const auto p = params<char>("[", "]", 1, "", false, "\n");
    expectSameRun<char>({ "[k]", "[x[k]]" }, p, simulationOnly(), "carried");
    // The known result of the second file when it follows the first.
    MiddleIndex<char> index;
    for (std::string_view m : { std::string_view("k"), std::string_view("x[k") })
        index.append(&m);
    EXPECT_EQ(Rewriter<char>(p, index, simulationOnly()).run("[x[k]]"), "[x]");
}

TEST(FastRewrite, absentMiddles_neverMatchButKeepTheirLineBreakPasses)
{
    auto p = params<char>("a", "b", 0, "", true, "\n");
    MiddleIndex<char> index;
    index.append(nullptr);
    index.append(nullptr);
    // X = "a", Y = "b" with "ab" adjacent: the line-break passes still run.
    EXPECT_EQ(Rewriter<char>(p, index, simulationOnly()).run("xaby"), "xa\nby");
}

TEST(FastRewrite, randomRuns_matchTheLiteralRewriting_bytes)
{
    std::mt19937 rng(20261207);
    const std::vector<std::string> alphabets = { "ab", "abc", "a|b" };
    for (int iteration = 0; iteration < 4000; ++iteration) {
        const std::string& alphabet = alphabets[iteration % alphabets.size()];
        std::string x = randomText(rng, alphabet, 3);
        std::string y = randomText(rng, alphabet, 3);
        if (x.empty())
            x = alphabet.substr(0, 1);
        if (y.empty())
            y = iteration % 5 == 0 ? x : alphabet.substr(alphabet.size() - 1);
        const int mode = static_cast<int>(rng() % 3);
        const std::string r = randomText(rng, alphabet, 3);
        const bool lineBreak = rng() % 2;
        const auto p = params<char>(x, y, mode, r, lineBreak, rng() % 2 ? "\n" : "\r\n");
        std::vector<std::string> texts;
        const size_t files = 1 + rng() % 4;
        for (size_t f = 0; f < files; ++f)
            texts.push_back(randomText(rng, alphabet, 40));
        const std::string label = std::string("x=")
                                      .append(x)
                                      .append(" y=")
                                      .append(y)
                                      .append(" r=")
                                      .append(r)
                                      .append(" mode=")
                                      .append(std::to_string(mode))
                                      .append(" lb=")
                                      .append(std::to_string(lineBreak))
                                      .append(" it=")
                                      .append(std::to_string(iteration));
        expectSameRun<char>(texts, p, simulationOnly(), label);
        expectSameRun<char>(texts, p, RewriteTuning {}, label);
        if (HasFatalFailure())
            return;
    }
}

TEST(FastRewrite, randomRuns_matchTheLiteralRewriting_utf16)
{
    std::mt19937 rng(7);
    for (int iteration = 0; iteration < 1500; ++iteration) {
        auto widen = [](const std::string& s) { return std::u16string(s.begin(), s.end()); };
        std::string x = randomText(rng, "xy", 2);
        std::string y = randomText(rng, "xy", 2);
        if (x.empty())
            x = "x";
        if (y.empty())
            y = "y";
        const auto p = params<char16_t>(widen(x), widen(y), static_cast<int>(rng() % 2),
            widen(randomText(rng, "xyz", 2)), rng() % 2, u"\n");
        std::vector<std::u16string> texts;
        texts.reserve(3);
        for (int f = 0; f < 3; ++f)
            texts.push_back(widen(randomText(rng, "xyz", 30)));
        expectSameRun<char16_t>(texts, p, simulationOnly(), "utf16 it=" + std::to_string(iteration));
        if (HasFatalFailure())
            return;
    }
}

// Stretches far apart in longer texts, so that most rounds are applied in one
// sweep; replacements that recreate stretches and neighbours that come close
// must still send the round to the step-by-step simulation.
TEST(FastRewrite, sparseRuns_appliedInOneSweepGiveTheLiteralResult)
{
    // With X and Y of two units, a lone "<" or ">" beside a replacement can
    // make an X or a Y across its edge, which only the straddle check sees.
    struct Kind {
        const char* x;
        const char* y;
        const char* gaps;
    };
    for (const Kind& d : { Kind { "<", ">", "xyz " }, Kind { "<<", ">>", "xyz <>" } }) {
        std::mt19937 rng(99);
        RewriteStats total;
        for (int iteration = 0; iteration < 1500; ++iteration) {
            const auto p = params<char>(d.x, d.y, static_cast<int>(rng() % 3), randomText(rng, "ab<>", 2),
                rng() % 2, rng() % 2 ? "\n" : "\r\n");
            std::vector<std::string> texts;
            for (int f = 0; f < 3; ++f) {
                std::string text;
                const size_t stretches = rng() % 6;
                for (size_t i = 0; i < stretches; ++i)
                    text += randomText(rng, d.gaps, 3 + rng() % 12) + d.x + randomText(rng, "ab", 3) + d.y;
                texts.push_back(text + randomText(rng, "xyz", 4));
            }
            expectLiteralResults(texts, p, total, iteration);
        }
        // Both ways of running a round were taken.
        EXPECT_GT(total.roundsTogether, 500u) << d.x;
        EXPECT_LT(total.roundsTogether, total.rounds) << d.x;
    }
}

TEST(FastRewrite, closeStretches_inOneSweepUnlessSomeStateOfTheirPassesCreatesOne)
{
    // Stretches a unit or two apart form clusters; replacements drawn from
    // X, Y and middle letters sometimes make new stretches with a neighbour,
    // sometimes only while the neighbour is still unreplaced.
    std::mt19937 rng(123);
    RewriteStats total;
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const auto p = params<char>(
            "<", ">", static_cast<int>(rng() % 2), randomText(rng, "ab<>", 3), rng() % 4 == 0, "\n");
        // Middles carried over from earlier texts put passes out of text order.
        std::vector<std::string> texts;
        for (int f = 0; f < 3; ++f) {
            std::string text;
            const size_t stretches = 1 + rng() % 5;
            for (size_t i = 0; i < stretches; ++i)
                text += randomText(rng, "x>", 2) + "<" + randomText(rng, "ab<", 2) + ">";
            texts.push_back(text);
        }
        expectLiteralResults(texts, p, total, iteration);
    }
    EXPECT_GT(total.roundsTogether, 1000u);
    EXPECT_LT(total.roundsTogether + 300, total.rounds);
}

// The layouts users bring, with delimiters of several units: stretches back to
// back or a unit or two apart (replacements' edges meet), far apart, long
// middles, nested starts and stray delimiters; replacements made of pieces of
// X and Y, equal to a middle, or empty; each batch's second file is the
// first one's result run again. Most rounds must take the one sweep.
TEST(FastRewrite, everyLayout_givesTheLiteralResultMostlyInOneSweep)
{
    struct Delimiters {
        std::string x, y;
    };
    const std::vector<Delimiters> delimiters
        = { { "<t>", "</t>" }, { "ab", "ba" }, { "[[", "]" }, { "<!", "!>" } };
    std::mt19937 rng(1207);
    RewriteStats total;
    for (int iteration = 0; iteration < 2000; ++iteration) {
        const Delimiters& d = delimiters[iteration % delimiters.size()];
        const std::string pieces = "ab \n" + d.x + d.y;
        const std::vector<std::string> replacements = { "", "a", d.x, d.y, "b" + d.y, d.x + "a" };
        const auto p = params<char>(d.x, d.y, static_cast<int>(rng() % 3),
            replacements[rng() % replacements.size()], rng() % 3 == 0, "\n");
        // A replacement holding X or Y inside can grow the text exponentially
        // with the passes, in both engines alike.
        const auto feeds = [&](const std::string& kept) {
            return kept.find(d.x, 1) != std::string::npos
                || kept.substr(0, kept.size() - 1).find(d.y) != std::string::npos;
        };
        if ((p.keepsDelimiters && feeds(p.middleReplacement))
            || (!p.keepsDelimiters
                && (p.r.find(d.x) != std::string::npos || p.r.find(d.y) != std::string::npos))
            || (p.lineBreak && feeds(p.breakReplacement)))
            continue;
        std::string text;
        const size_t stretches = 1 + rng() % 8;
        for (size_t i = 0; i < stretches; ++i) {
            const size_t gap = rng() % 4 == 0 ? 20 : rng() % 4;
            text += randomText(rng, rng() % 8 == 0 ? pieces : "ab \n", gap);
            const size_t middle = rng() % 10 == 0 ? 200 : rng() % 3;
            text += d.x + randomText(rng, rng() % 8 == 0 ? d.x + "ab" : "ab\n", middle) + d.y;
        }
        std::vector<std::string> middles;
        collect<char>(text, p.x, p.y, middles);
        std::vector<std::string> texts = { text, literal<char>(text, p, middles) };
        expectLiteralResults(texts, p, total, iteration);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(total.roundsTogether * 10, total.rounds * 7);
}
