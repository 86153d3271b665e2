// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HelpText.h"
#include "engine/RemovalAlgorithm.h"

#include <QStringList>

#include <gtest/gtest.h>

TEST(HelpText, exampleResult_isWhatTheRemovalGivesForTheExample_withEitherEngine)
{
    // The options are taken from the help text's own example, with the delimiters removed.
    RemovalOptions options;
    options.x = HelpText::exampleStart();
    options.y = HelpText::exampleEnd();
    options.delimiterMode = DelimiterMode::RemoveDelimiters;
    for (const RewriteEngine engine : { RewriteEngine::Fast, RewriteEngine::Literal }) {
        // A fresh list for each engine, so middles collected in one run do not carry into the
        // next.
        MiddleList middles;
        CollectMiddles(HelpText::exampleInput(), options.x, options.y, middles);
        EXPECT_EQ(RewriteText(HelpText::exampleInput(), options, middles, engine), HelpText::exampleResult());
    }
}

TEST(HelpText, prompt_breaksLinesWithSingleCrs_andKeepsTheBlankAfterTheInputLabel)
{
    const QString prompt = HelpText::prompt();
    // Lines are separated by a lone CR; no LF appears anywhere.
    EXPECT_FALSE(prompt.contains(QLatin1Char('\n')));
    // The label line keeps its trailing blank before the CR.
    EXPECT_TRUE(prompt.contains(QStringLiteral("and your input is: \rp\rn\r\r")));
    // Eight lines of text, an empty line after the 1st, 2nd, 5th, 6th and 7th.
    EXPECT_EQ(prompt.split(QLatin1Char('\r')),
        (QStringList { "If one of the files has this for content:", "",
            "The rain in Spain falls mainly on the plain.", "", "and your input is: ", "p", "n", "",
            "then contents between p and n will be deleted.", "", "So the results will be", "",
            "The rain in S falls mainly on the ." }));
}
