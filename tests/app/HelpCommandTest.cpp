// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowFixture.h"

#include <QPushButton>

TEST_F(WindowTest, help_showsTheWorkedExampleInOnePlainBox_andChangesNothing)
{
    // Text1 gets a value first so the test can show that opening help leaves it as typed.
    form->Text1->setText("x");
    form->PushButton2->click();
    // The help box separates its lines with lone carriage returns, so the expected text is built
    // from this string rather than from newlines.
    const QString cr = "\r";
    EXPECT_EQ(boxes(),
        QStringList { "|0|If one of the files has this for content:" + cr + cr
            + "The rain in Spain falls mainly on the plain." + cr + cr + "and your input is: " + cr + "p" + cr
            + "n" + cr + cr + "then contents between p and n will be deleted." + cr + cr
            + "So the results will be" + cr + cr + "The rain in S falls mainly on the ." });
    EXPECT_EQ(form->Text1->text(), "x");
    EXPECT_EQ(form->MousePointer(), Form1::Arrow);
}
