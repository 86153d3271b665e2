// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ProgressBar.h"

#include <gtest/gtest.h>

TEST(ProgressBar, lineShowsFilesDoneOutOfAllAndTheRate)
{
    // The bar has 24 cells, filled in proportion, so 5 of 10 fills 12. The rate is files done over
    // elapsed seconds: 5 in 2000 ms and 10 in 4000 ms both give 2.5.
    EXPECT_EQ(ProgressBar::line(0, 10, 1000), "[........................] 0/10 files, 0.0 files/s");
    EXPECT_EQ(ProgressBar::line(5, 10, 2000), "[############............] 5/10 files, 2.5 files/s");
    EXPECT_EQ(ProgressBar::line(10, 10, 4000), "[########################] 10/10 files, 2.5 files/s");
    // Never as wide as the terminal: a line that wraps cannot be taken back.
    EXPECT_EQ(ProgressBar::line(5, 10, 2000, 40), "[######.......] 5/10 files, 2.5 files/s");
    // At width 25 the bar no longer fits beside the 23 characters of counts and is dropped. At
    // width 10 the text is cut to 9 characters.
    EXPECT_EQ(ProgressBar::line(5, 10, 2000, 25), "5/10 files, 2.5 files/s");
    EXPECT_EQ(ProgressBar::line(5, 10, 2000, 10), "5/10 file");
}

TEST(ProgressBar, drawsOnlyAfterTheFirstSecondAndAtMostTenTimesASecond)
{
    ProgressBar bar(stderr, true);
    EXPECT_TRUE(bar.due(1, 100, 0).isEmpty());
    EXPECT_TRUE(bar.due(50, 100, 999).isEmpty());
    // Nothing is drawn before 1000 ms. After a draw, the next comes only 100 ms later, so 1050
    // gives nothing and 1100 draws.
    EXPECT_FALSE(bar.due(51, 100, 1000).isEmpty());
    EXPECT_TRUE(bar.due(52, 100, 1050).isEmpty());
    EXPECT_FALSE(bar.due(53, 100, 1100).isEmpty());
}

TEST(ProgressBar, disabledBarNeverDraws)
{
    ProgressBar bar(stderr, false);
    EXPECT_TRUE(bar.due(1, 2, 60000).isEmpty());
}
