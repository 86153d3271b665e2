// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Main.h"
#include "settings/SettingsStore.h"
#include "ui/ScriptedPlatformUi.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

TEST(Main, centeredPosition_isTheMiddleOfTheWholeScreen_neverOffItsCorner)
{
    // The corner is half the leftover space, rounded down: (1280 - 536) / 2 = 372 and (1024 - 533)
    // / 2 = 245.
    EXPECT_EQ(Main::CenteredPosition({ 1280, 1024 }, { 536, 533 }), QPoint(372, 245));
    EXPECT_EQ(Main::CenteredPosition({ 1920, 1080 }, { 536, 533 }), QPoint(692, 273));
    EXPECT_EQ(Main::CenteredPosition({ 536, 533 }, { 536, 533 }), QPoint(0, 0));
    // A window as large as the screen or larger goes to the corner: (400 - 536) / 2 would be -68,
    // but the result is 0.
    EXPECT_EQ(Main::CenteredPosition({ 400, 300 }, { 536, 533 }), QPoint(0, 0));
}

TEST(Main, homePage_opensOnlyWhenTheDrawIsSeven)
{
    for (const int n : { 1, 6, 7, 8, 100 }) {
        ScriptedPlatformUi ui;
        // The draw is injected, so each value is tried with no chance involved, and only 7 opens a
        // page.
        Main::OpenHomePageByChance(ui, [n] { return n; });
        if (n == 7) {
            ASSERT_EQ(ui.openedUrls.size(), 1u);
            EXPECT_EQ(ui.openedUrls[0], QUrl("https://www.quillmark.example/"));
        } else {
            EXPECT_TRUE(ui.openedUrls.empty()) << n;
        }
    }
}

TEST(Main, homePageAtStart_isOnUnlessTheStoreTurnsItOff)
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Vellumine.conf"));
    // A new store with no HomePageAtStart key counts as on; "0", "false" and "False" turn it off,
    // and "1" turns it back on.
    EXPECT_TRUE(Main::homePageAtStart(store));
    for (const char* off : { "0", "false", "False" }) {
        store.write("HomePageAtStart", off);
        EXPECT_FALSE(Main::homePageAtStart(store)) << off;
    }
    store.write("HomePageAtStart", "1");
    EXPECT_TRUE(Main::homePageAtStart(store));
}

TEST(Main, systemDraw_staysWithinOneToAHundred)
{
    const auto draw = Main::systemRandomDraw();
    bool sawLow = false, sawHigh = false;
    // If each of the 100 values is equally likely, the chance of never drawing 1 in 20000 tries is
    // 0.99^20000, about e^-201, so the final check does not fail by chance.
    for (int i = 0; i < 20000; ++i) {
        const int n = draw();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 100);
        sawLow |= n == 1;
        sawHigh |= n == 100;
    }
    EXPECT_TRUE(sawLow && sawHigh);
}
