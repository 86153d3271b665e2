// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/SplashLayout.h"

#include <gtest/gtest.h>

namespace
{

// One picture size and the rectangles expected for the window, the check box and the four lines.
struct LayoutCase {
    const char* name;
    QSize picture;
    QSize window;
    QRect checkBox;
    QRect left, top, right, bottom;
};

// 10000 twips make 667 pixels: the lines keep that length however big the picture.
const LayoutCase layoutCases[] = {
    { "small", { 200, 100 }, { 200, 120 }, { 8, 94, 281, 25 }, { 0, 0, 1, 667 }, { 0, 0, 667, 1 },
        { 199, 0, 1, 667 }, { 0, 119, 667, 1 } },
    { "wide", { 800, 300 }, { 800, 320 }, { 8, 294, 281, 25 }, { 0, 0, 1, 667 }, { 0, 0, 667, 1 },
        { 799, 0, 1, 667 }, { 0, 319, 667, 1 } },
    { "tall", { 300, 900 }, { 300, 920 }, { 8, 894, 281, 25 }, { 0, 0, 1, 667 }, { 0, 0, 667, 1 },
        { 299, 0, 1, 667 }, { 0, 919, 667, 1 } },
};

} // namespace

TEST(SplashLayout, placesControlsForPictureSize)
{
    for (const auto& c : layoutCases) {
        SCOPED_TRACE(c.name);
        const SplashLayout layout(c.picture);
        EXPECT_EQ(layout.window(), c.window);
        // The image covers the whole window, including the 20 extra rows below the picture.
        EXPECT_EQ(layout.image(), QRect(QPoint(0, 0), c.window));
        // The check box keeps 281×25 and sits 8 from the left and 6 above the picture's bottom
        // edge: for the small picture, 100 − 6 = 94.
        EXPECT_EQ(layout.checkBox(), c.checkBox);
        EXPECT_EQ(layout.lines()[0], c.left);
        EXPECT_EQ(layout.lines()[1], c.top);
        // The right and bottom lines lie on the last column and row of the window: 200 wide gives
        // x 199, and 120 high gives y 119.
        EXPECT_EQ(layout.lines()[2], c.right);
        EXPECT_EQ(layout.lines()[3], c.bottom);
    }
}
