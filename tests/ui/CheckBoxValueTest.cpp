// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/CheckBoxValue.h"

#include <gtest/gtest.h>

#include <QCheckBox>

TEST(CheckBoxValue, storedText_readsAsZeroOneOrTwo_anythingElseAsZero)
{
    // Surrounding spaces are ignored and decimals round to the nearest whole number ("1.5" gives
    // 2, "2.4" gives 2, "0.4" gives 0); text that is not a number or lies outside 0 to 2 reads as
    // 0.
    const std::pair<QString, int> cases[] = {
        { "0", 0 },
        { "1", 1 },
        { "2", 2 },
        { " 1 ", 1 },
        { "1.0", 1 },
        { "2.4", 2 },
        { "1.5", 2 },
        { "", 0 },
        { "junk", 0 },
        { "1x", 0 },
        { "3", 0 },
        { "-1", 0 },
        { "99999999999", 0 },
        { "nan", 0 },
        { "inf", 0 },
        { "0.4", 0 },
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(CheckBoxValue::fromText(text), value) << text.toStdString();
}

TEST(CheckBoxValue, values_mapToCheckStates_andGrayedGoesBackToTwoStatesOnceMovedOn)
{
    QCheckBox box;
    // The loop ends on 2, leaving the box partially checked for the click below.
    for (const int value : { 1, 0, 2 }) {
        CheckBoxValue::set(box, value);
        EXPECT_EQ(CheckBoxValue::of(box), value);
    }
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    box.click(); // the user moves the grayed box on
    // Once the user has moved the box off the grayed state, settle turns tristate off, so later
    // clicks only toggle between 1 and 0.
    CheckBoxValue::settle(box);
    EXPECT_EQ(CheckBoxValue::of(box), 1);
    EXPECT_FALSE(box.isTristate());
    box.click();
    EXPECT_EQ(CheckBoxValue::of(box), 0);
    box.click();
    EXPECT_EQ(CheckBoxValue::of(box), 1);
}
