// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace
{

using ResultsFolderCommandTest = CommandFixture;

} // namespace

TEST_F(ResultsFolderCommandTest, chosenFolder_endsInOneSlash_andIsStoredAtOnce)
{
    struct Case {
        QString chosen;
        QString expected;
    };
    // A slash is added only when the chosen path lacks one, so "/" stays a single slash and spaces
    // are kept.
    const Case cases[] = {
        { "/home/user/Documents", "/home/user/Documents/" },
        { "/home/user/Documents/", "/home/user/Documents/" },
        { "/", "/" },
        { "/tmp/with space", "/tmp/with space/" },
    };
    for (const Case& c : cases) {
        // Each answer is queued before its click, and the scripted chooser hands it back as the
        // chosen folder.
        ui.chooseFolderAnswers.push_back(c.chosen);
        form.PushButton4->click();
        EXPECT_EQ(form.Text3->text(), c.expected) << c.chosen.toStdString();
        // The setting is written as soon as the folder is chosen, not later.
        EXPECT_EQ(stored("Text3"), c.expected);
    }
    // Four clicks open four choosers, each owned by the form and showing the same title.
    ASSERT_EQ(ui.folderChoosers.size(), 4u);
    EXPECT_EQ(ui.folderChoosers[0].owner, &form);
    EXPECT_EQ(ui.folderChoosers[0].title, "Please select folder:");
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(ResultsFolderCommandTest, cancel_leavesText3AndItsSettingAlone)
{
    form.Text3->setText("/kept/");
    // An empty answer stands for a cancelled chooser.
    ui.chooseFolderAnswers.push_back("");
    form.PushButton4->click();
    EXPECT_EQ(form.Text3->text(), "/kept/");
    EXPECT_EQ(stored("Text3"), "/kept/");
    EXPECT_EQ(ui.folderChoosers.size(), 1u);
}
