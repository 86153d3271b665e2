// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AddFilesCommand.h"
#include "app/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

// Drives the main window's file list through key presses, double clicks and the add and clear
// buttons, then checks the entries left, the selected row and that no message box appeared. The
// fixture gives the list its single column before each test. fill and select set up the list
// directly, with no commands involved. addFiles queues the paths the scripted open-files dialog
// will return and then clicks PushButton1, so each queued answer serves exactly one click.
class FileListCommandsTest : public WindowTest
{
protected:
    void SetUp() override { form->ListView1->addColumn("File(s)", 7000); }

    void fill(const QStringList& entries) { list().addItems(entries); }
    // Selection goes through the model index in column 0, so row must lie within the filled
    // entries.
    void select(int row) { list().setCurrentIndex(list().listModel().index(row, 0)); }
    void addFiles(const QStringList& picked)
    {
        // The answer is queued before the click so that the dialog the click opens has it ready to
        // return.
        ui.openFilesAnswers.push_back(picked);
        form->PushButton1->click();
    }
};

} // namespace

TEST_F(FileListCommandsTest, deleteKeyWithAnyModifiers_removesTheCurrentEntry_otherKeysDoNot)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool removes;
    };
    // Every case starts from "/a", "/b", "/c" with row 1 current, so a removing key leaves "/a",
    // "/c" and any other key leaves all three.
    const Case cases[] = {
        { Qt::Key_Delete, Qt::NoModifier, true },
        { Qt::Key_Delete, Qt::ShiftModifier, true },
        { Qt::Key_Delete, Qt::ControlModifier, true },
        { Qt::Key_Delete, Qt::AltModifier, true },
        { Qt::Key_Delete, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, true },
        { Qt::Key_Backspace, Qt::NoModifier, false },
        { Qt::Key_Period, Qt::NoModifier, false }, // the same number as the Windows Delete key code
        { Qt::Key_Insert, Qt::NoModifier, false },
        { Qt::Key_D, Qt::NoModifier, false },
    };
    // The list is cleared and refilled on each pass so that a removal in one case cannot shift the
    // rows of the next.
    for (const Case& c : cases) {
        list().clear();
        fill({ "/a", "/b", "/c" });
        select(1);
        QTest::keyClick(&list(), c.key, c.modifiers);
        const QStringList expected
            = c.removes ? QStringList { "/a", "/c" } : QStringList { "/a", "/b", "/c" };
        // Streaming the key name and modifier bits makes a failure name its own case.
        EXPECT_EQ(list().items(), expected) << QTest::toString(c.key) << " " << int(c.modifiers);
    }
    // Checked once after all cases: no key, whether it removed or not, may raise a box.
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FileListCommandsTest, removingAnEntry_movesTheLaterOnesUp_andSelectsTheOneInItsPlace)
{
    // The doubled "/b" shows that Delete removes only the current row, not every entry with the
    // same path.
    fill({ "/a", "/b", "/b", "/c" });
    select(1);
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(list().items(), (QStringList { "/a", "/b", "/c" }));
    EXPECT_EQ(list().selectedRow(), 1);
    // After the first press the list is "/a", "/b", "/c" with "/b" current; these two presses
    // remove "/b" and then "/c", which moved into its place.
    QTest::keyClick(&list(), Qt::Key_Delete);
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(list().items(), QStringList { "/a" });
    EXPECT_EQ(list().selectedRow(), 0); // the last one went: the new last is selected
    QTest::keyClick(&list(), Qt::Key_Delete);
    EXPECT_EQ(list().count(), 0);
    // -1 is the row reported once the list is empty and nothing is current.
    EXPECT_EQ(list().selectedRow(), -1);
}

TEST_F(FileListCommandsTest, deleteOrDoubleClick_withoutCurrentEntryOrOnAnEmptyList_doNothingQuietly)
{
    // Both handlers run on an empty list with no current entry and must return without removing
    // anything or showing a box.
    form->ListView1_KeyDown(Qt::Key_Delete);
    form->ListView1_DblClick();
    fill({ "/a", "/b" });
    // The list now holds entries but none is current, so Delete has nothing to remove.
    QTest::keyClick(&list(), Qt::Key_Delete);
    // (5, 90) lies below both rows, so the double click falls on no entry.
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, QPoint(5, 90)); // below the entries
    EXPECT_EQ(list().items(), (QStringList { "/a", "/b" }));
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FileListCommandsTest, doubleClick_removesTheCurrentEntry_whereverTheClickFalls)
{
    // Resizing to the client size gives the rows real geometry, so visualRect yields a point
    // inside the second row.
    form->resize(Form1Ui::ClientWidth, Form1Ui::ClientHeight);
    fill({ "/a", "/b", "/c" });
    const QRect second = list().visualRect(list().listModel().index(1, 0));
    QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(list().items(), (QStringList { "/a", "/c" }));
    select(0);
    // Calling the handler directly after select(0) shows that removal follows the current entry,
    // not where a click falls.
    form->ListView1_DblClick();
    EXPECT_EQ(list().items(), QStringList { "/c" });
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FileListCommandsTest, clearList_emptiesTheList_andOnAnEmptyListShowsNothing)
{
    // Clearing a list that is already empty does nothing and shows no box.
    form->PushButton7->click();
    EXPECT_EQ(list().count(), 0);
    fill({ "/a", "/a", "/b" });
    select(2);
    form->PushButton7->click();
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(list().selectedRow(), -1);
    EXPECT_TRUE(ui.messageBoxes.empty());

    form->Text1->setText("[");
    form->Text2->setText("]");
    // On the emptied list PushButton8 shows exactly one box, with the no-files text.
    form->PushButton8->click();
    EXPECT_EQ(boxes(), QStringList { "|0|No files in list." });
}

TEST_F(FileListCommandsTest, addFiles_asksWithTitleAndAllFilesFilter_andAppendsThePicksInOrder)
{
    fill({ "/first" });
    addFiles({ "/dir/one.txt" });
    // Picks are appended in the order the dialog returns them, unsorted; a tilde name, a name
    // without an extension and a path that does not exist are all kept.
    addFiles({ "/dir/b.txt", "/dir/a.txt", "/dir/~tmp", "/dir/no extension", "/dir/not there.txt" });
    // Picking the same file again appends a second copy.
    addFiles({ "/dir/one.txt" });
    EXPECT_EQ(list().items(),
        (QStringList { "/first", "/dir/one.txt", "/dir/b.txt", "/dir/a.txt", "/dir/~tmp", "/dir/no extension",
            "/dir/not there.txt", "/dir/one.txt" }));
    // Each of the three clicks opens one dialog, recorded with its owner, title and filter.
    ASSERT_EQ(ui.openFilesDialogs.size(), 3u);
    for (const auto& dialog : ui.openFilesDialogs) {
        EXPECT_EQ(dialog.owner, form.get());
        EXPECT_EQ(dialog.title, "Add File(s) - Hold Ctrl to select multiple files");
        EXPECT_EQ(dialog.filter, "All Files (*)");
    }
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FileListCommandsTest, addFiles_cancelled_appendsNothingAndShowsNothing)
{
    fill({ "/a" });
    addFiles({});
    EXPECT_EQ(list().items(), QStringList { "/a" });
    // Cancelling is an empty answer; the call order shows the dialog was the only platform call,
    // so no box followed it.
    EXPECT_EQ(ui.callOrder, QStringList { "openFiles" });
}

TEST_F(FileListCommandsTest, addFiles_collapsesADoubledRootSeparatorOnlyInAChoiceOfSeveral)
{
    // In a choice of several files, a leading "//" becomes "/" and a doubled separator inside the
    // path stays; the single pick below keeps "//" as given.
    addFiles({ "//a.txt", "//b.txt", "/dir//c.txt" });
    addFiles({ "//single.txt" });
    EXPECT_EQ(list().items(), (QStringList { "/a.txt", "/b.txt", "/dir//c.txt", "//single.txt" }));
}

TEST_F(FileListCommandsTest, addFiles_aChoiceOfManyFiles_isAppendedWhole)
{
    QStringList many;
    // Twenty thousand picks check that a large choice arrives whole and in order.
    for (int i = 0; i < 20000; ++i)
        many << QStringLiteral("/big/file%1").arg(i);
    addFiles(many);
    EXPECT_EQ(list().items(), many);
}
