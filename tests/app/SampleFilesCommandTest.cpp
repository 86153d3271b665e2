// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SampleFilesCommand.h"
#include "app/CommandFixture.h"
#include "filelist/TempTree.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace
{

class SampleFilesCommandTest : public CommandFixture
{
protected:
    // Root passed to the command as the program folder; the files in its Samples subfolder are
    // what get listed.
    TempTree program;

    void run(PlatformUi::Answer answer)
    {
        // The answer is queued before the command runs, because the command asks its Yes/No
        // question during run().
        ui.messageBoxAnswers.push_back(answer);
        SampleFilesCommand(ui, *form.ListView1, *form.Text1, *form.Text2, program.root()).run();
    }
    QStringList samples(const QList<QByteArray>& names) const
    {
        QStringList result;
        // Turns bare names into the full paths the command adds to the list.
        for (const QByteArray& name : names)
            result << program.path("Samples/" + name);
        return result;
    }
};

} // namespace

TEST_F(SampleFilesCommandTest, yes_listsTopLevelEveryName_opensTheFolder_setsStrings)
{
    // Covers a name starting with ~, a hidden dot file and a file one folder down.
    for (const char* file :
        { "Samples/one.txt", "Samples/~two.txt", "Samples/.hidden", "Samples/sub/inner.txt" })
        program.file(file);
    form.ListView1->addItem("earlier");
    run(PlatformUi::Answer::Yes);

    const QStringList list = entries();
    // Four entries: the earlier one, kept because the list is added to rather than replaced, plus
    // the three top-level files; sub/inner.txt is not listed.
    ASSERT_EQ(list.size(), 4) << QStringList(list).join(" | ").toStdString();
    EXPECT_EQ(list[0], "earlier");
    // Compared as sets because the order in which the folder is read is not fixed.
    EXPECT_EQ(asSet(list.mid(1)), asSet(samples({ "one.txt", "~two.txt", ".hidden" })));
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].prompt,
        "Would you like this software to open the folder where these sample files are stored (so that you "
        "can view them before working with them)?");
    EXPECT_EQ(ui.messageBoxes[0].buttons, PlatformUi::Buttons::YesNo);
    EXPECT_EQ(ui.messageBoxes[0].title, "");
    // The location opened is the Samples folder with a trailing slash.
    EXPECT_EQ(ui.openedUrls, std::vector<QUrl> { QUrl::fromLocalFile(program.root() + "/Samples/") });
    EXPECT_EQ(form.Text1->text(), "<removeme>");
    EXPECT_EQ(form.Text2->text(), "</removeme>");
    EXPECT_EQ(stored("Text1"), "<removeme>");
    EXPECT_EQ(stored("Text2"), "</removeme>");
}

TEST_F(SampleFilesCommandTest, no_opensNothing_stillSetsStrings_twiceListsTwice)
{
    program.file("Samples/one.txt");
    run(PlatformUi::Answer::No);
    run(PlatformUi::Answer::No);
    // Running twice appends the same file twice, so the list keeps duplicates.
    EXPECT_EQ(entries(), samples({ "one.txt", "one.txt" }));
    EXPECT_TRUE(ui.openedUrls.empty());
    EXPECT_EQ(stored("Text1"), "<removeme>");
    EXPECT_EQ(stored("Text2"), "</removeme>");
}

TEST_F(SampleFilesCommandTest, missingSamplesFolder_addsNothing_quietly_stillAsks)
{
    // With no Samples folder nothing is added and no error box is shown, yet the Yes/No question
    // is still asked and the strings are still set.
    run(PlatformUi::Answer::No);
    EXPECT_TRUE(entries().isEmpty());
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].buttons, PlatformUi::Buttons::YesNo);
    EXPECT_EQ(form.Text1->text(), "<removeme>");
}

TEST_F(SampleFilesCommandTest, button_usesTheProgramFolder)
{
    // The button lists the Samples folder beside the running program.
    EXPECT_EQ(form.programFolder(), QCoreApplication::applicationDirPath());
    // The queued No stops the button's run from opening anything.
    ui.messageBoxAnswers.push_back(PlatformUi::Answer::No);
    form.PushButton3->click();
    EXPECT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(form.Text2->text(), "</removeme>");
}
