// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/WildcardPattern.h"

#include <gtest/gtest.h>

namespace
{

// One table row: a pattern, a file name, and whether the pattern is expected to accept that name.
struct MatchCase {
    const char* pattern;
    const char* name;
    bool matches;
};

} // namespace

TEST(WildcardPattern, matchesLikeFileNameWildcards)
{
    // The rows expect case to be ignored ("A.TXT", "a.Txt"), '?' to stand for exactly one
    // character, "*.*" to accept names without any dot, and text after the last star to have to
    // end the name.
    const MatchCase cases[] = {
        { "*.*", "a.txt", true },
        { "*.*", "noext", true },
        { "*.*", ".hidden", true },
        { "*.*", "~a.txt", true },
        { "*.txt", "a.txt", true },
        { "*.txt", "A.TXT", true },
        { "*.txt", "a.Txt", true },
        { "*.txt", ".txt", true },
        { "*.txt", "a.txt.bak", false },
        { "*.txt", "atxt", false },
        { "*.txt", "a..txt", true },
        { "*..txt", "a..txt", true },
        { "*..txt", "a.txt", false },
        { "*.t?t", "a.tXt", true },
        { "*.t?t", "a.tt", false },
        { "*.?", "a.\xC3\xA9", true },
        { "*.\xC3\x89T\xC3\xA9", "x.\xC3\xA9t\xC3\x89", true },
        { "*.\xF0\x9F\x98\x80", "x.\xF0\x9F\x98\x80", true },
        { "*.?", "x.\xF0\x9F\x98\x80", true },
        { "*.a*b*c", "x.aXbYbZc", true },
        { "*.a*b*c", "x.aXbYbZ", false },
        { "*.doc*", "notes", false },
        { "*.doc*", "notes.docx", true },
        { "*.doc*", "notes.txt", false },
        { "*.*txt", "a?b.txt", true },
    };
    for (const MatchCase& c : cases) {
        // Both strings go through QString::fromUtf8, so the byte escapes reach the matcher as
        // characters; that is why "*.?" accepts a four-byte sequence as its one character.
        const WildcardPattern pattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(pattern.matches(QString::fromUtf8(c.name)), c.matches) << c.pattern << " vs " << c.name;
    }
}

TEST(WildcardPattern, starDotStarAndStarsAlone_matchEverything)
{
    for (const char* pattern : { "*.*", "*", "**.*" })
        for (const char16_t* name : { u"a.txt", u"noDot", u".hidden", u"x." })
            EXPECT_TRUE(WildcardPattern(pattern).matches(name)) << pattern;
    EXPECT_FALSE(WildcardPattern("*.txt").matches(u"noDot"));
    // "*." asks for a name that ends right after a dot, so "a.txt" fails.
    EXPECT_FALSE(WildcardPattern("*.").matches(u"a.txt"));
}

TEST(WildcardPattern, manyStars_stayFast)
{
    // A backtracking matcher would take exponential time here.
    const WildcardPattern pattern("*.*a*a*a*a*a*a*a*a*a*a*b");
    // With no 'b' in the name the match can never succeed, so the matcher has to rule out every
    // way of spreading the 2000 letters over the stars before it can return false.
    EXPECT_FALSE(pattern.matches(QString(".") + QString(2000, 'a')));
}
