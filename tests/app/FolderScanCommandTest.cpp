// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandFixture.h"
#include "filelist/TempTree.h"

#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Tests the folder scan behind PushButton5: an input box asks for an extension, a chooser asks for
// a folder, and a walk of a temporary tree appends the matching files to the list. scan queues the
// scripted answers before clicking. A chooser answer is queued only for a non-empty extension,
// because an empty one ends the command before the chooser appears. The tests check the prompts,
// the stored "Extension" value, the order of entries across folder levels, link loops, the pointer
// while the walk yields to the event loop, and the single error box for unreadable folders.
class FolderScanCommandTest : public CommandFixture
{
protected:
    // A fresh temporary tree for each test; its root is the folder that the one-argument scan
    // picks.
    TempTree tree;

    // Presses "Add All Files In Folder" with the answer and, unless the answer
    // ends the command first, the folder the chooser returns.
    void scan(const QString& answer, const QString& folder)
    {
        ui.inputBoxAnswers.push_back(answer);
        if (!answer.isEmpty())
            ui.chooseFolderAnswers.push_back(folder);
        form.PushButton5->click();
    }
    void scan(const QString& answer) { scan(answer, tree.root()); }
    // Turns tree-relative names into the full paths the list should hold, keeping their order.
    QStringList paths(const QList<QByteArray>& relative) const
    {
        QStringList result;
        for (const QByteArray& path : relative)
            result << tree.path(path);
        return result;
    }
    // Folders nested past the longest path the system opens below `top`: the
    // walk reaches them but cannot read the deepest one.
    void tooDeepBelow(const QByteArray& top) { tree.tooDeepBelow(top); }
};

} // namespace

TEST_F(FolderScanCommandTest, asksForExtensionThenFolder_withExactTexts_andStoresTheAnswer)
{
    tree.file("a.txt");
    scan("txt");
    ASSERT_EQ(ui.inputBoxes.size(), 1u);
    EXPECT_EQ(ui.inputBoxes[0].prompt,
        "Enter file extension to load:\r\r(* for all files, txt for all txt files, doc for all doc files, "
        "etc.)");
    EXPECT_EQ(ui.inputBoxes[0].title, "Vellumine");
    EXPECT_EQ(ui.inputBoxes[0].proposed, "txt");
    ASSERT_EQ(ui.folderChoosers.size(), 1u);
    EXPECT_EQ(ui.folderChoosers[0].owner, &form);
    EXPECT_EQ(ui.folderChoosers[0].title, "Please select folder:");
    // The extension is asked before the folder.
    EXPECT_EQ(ui.callOrder, QStringList({ "inputBox", "chooseFolder" }));
    EXPECT_EQ(stored("Extension"), "txt");
    EXPECT_EQ(entries(), paths({ "a.txt" }));

    // The proposal never comes from the stored answer.
    scan("*");
    EXPECT_EQ(ui.inputBoxes[1].proposed, "txt");
    // The second run's answer replaces the stored "txt".
    EXPECT_EQ(stored("Extension"), "*");
}

TEST_F(FolderScanCommandTest, answers_selectByStarDotAnswerAsTyped)
{
    // "~a.txt" appears in no expected set below: a name starting with a tilde is skipped, while
    // "a~.txt", with its tilde elsewhere, is kept.
    for (const char* file :
        { "a.txt", "B.TXT", "c.log", "noext", ".hidden.txt", "d..txt", "a~.txt", "~a.txt" })
        tree.file(file);
    struct Case {
        const char* answer;
        QList<QByteArray> expected;
    };
    // "*" takes every file, even "noext"; "txt" also matches "B.TXT" and ".hidden.txt"; ".txt"
    // matches only "d..txt", the one name with a dot before ".txt"; "doc" matches nothing.
    const Case cases[] = {
        { "*", { "a.txt", "B.TXT", "c.log", "noext", ".hidden.txt", "d..txt", "a~.txt" } },
        { "txt", { "a.txt", "B.TXT", ".hidden.txt", "d..txt", "a~.txt" } },
        { ".txt", { "d..txt" } },
        { "log", { "c.log" } },
        { "doc", {} },
    };
    for (const Case& c : cases) {
        // Clearing before each case means each comparison sees only that run's entries; comparing
        // as sets ignores listing order.
        form.ListView1->clear();
        scan(c.answer);
        EXPECT_EQ(asSet(entries()), asSet(paths(c.expected))) << c.answer;
        EXPECT_EQ(stored("Extension"), c.answer);
    }
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FolderScanCommandTest, cancelAtEitherPrompt_addsNothing)
{
    tree.file("a.txt");
    // An empty answer cancels at the first prompt, so no chooser opens and "Extension" reads back
    // as "<missing>", never written.
    scan("");
    EXPECT_TRUE(ui.folderChoosers.empty());
    EXPECT_EQ(stored("Extension"), "<missing>");

    // An empty folder cancels at the second prompt, after the extension was already stored; the
    // pointer is back to the arrow and nothing is listed.
    scan("txt", "");
    EXPECT_EQ(ui.folderChoosers.size(), 1u);
    EXPECT_EQ(stored("Extension"), "txt");
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_EQ(form.MousePointer(), Form1::Arrow);
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FolderScanCommandTest, walk_levelOrder_tildeRule_hiddenFoldersNotEntered)
{
    // Of these ten files six are listed: "~a.txt" and "x/z/~e.txt" are dropped by the tilde rule,
    // and the hidden folders ".hid" and "y/.hid" are never entered, while the hidden file ".h.txt"
    // in the root is kept.
    for (const char* file : { "a.txt", "~a.txt", "a~.txt", ".h.txt", "x/b.txt", "y/c.txt", "x/z/d.txt",
             "x/z/~e.txt", ".hid/f.txt", "y/.hid/g.txt" })
        tree.file(file);
    scan("txt");
    const QStringList list = entries();
    ASSERT_EQ(list.size(), 6) << QStringList(list).join(" | ").toStdString();
    // Each folder's own files come in listing order; the folders in level order.
    EXPECT_EQ(asSet(list.mid(0, 3)), asSet(paths({ "a.txt", "a~.txt", ".h.txt" })));
    // Level order: x and y, one level down, come before x/z, two levels down.
    EXPECT_EQ(list.mid(3), paths({ "x/b.txt", "y/c.txt", "x/z/d.txt" }));
}

TEST_F(FolderScanCommandTest, linkLoop_endsTheDescent_eachFileOnce)
{
    tree.file("a.txt");
    tree.file("x/b.txt");
    // "x/up" points back to the root and "x/self" to x itself; the expected list shows that
    // neither link makes the walk visit any file twice.
    tree.link("x/up", "..");
    tree.link("x/self", ".");
    scan("*");
    EXPECT_EQ(entries(), paths({ "a.txt", "x/b.txt" }));
}

TEST_F(FolderScanCommandTest, chosenFolderEndingInSlash_givesSingleSeparators)
{
    tree.file("a.txt");
    tree.file("x/b.txt");
    // A trailing slash on the chosen folder does not produce doubled separators in the joined
    // paths.
    scan("txt", tree.root() + "/");
    EXPECT_EQ(entries(), paths({ "a.txt", "x/b.txt" }));
}

TEST_F(FolderScanCommandTest, twoRuns_listEveryFileTwice_afterWhatTheListHeld)
{
    tree.file("a.txt");
    tree.file("x/b.txt");
    form.ListView1->addItem("earlier");
    scan("txt");
    scan("txt");
    // A second run appends every match again, even files the list already holds.
    EXPECT_EQ(entries(), QStringList { "earlier" } + paths({ "a.txt", "x/b.txt", "a.txt", "x/b.txt" }));
}

TEST_F(FolderScanCommandTest, duringWalk_hourglassShows_windowEventsRun_andAppendsGoToTheEnd)
{
    tree.file("a.txt");
    tree.file("x/b.txt");
    form.ListView1->addItem("old");
    int pointerDuringWalk = -1;
    // Runs from the walk's first yield, like a user editing the list meanwhile.
    QTimer::singleShot(0, &form, [&] {
        pointerDuringWalk = form.MousePointer();
        form.ListView1->removeItem(0);
        form.ListView1->addItem("typed meanwhile");
    });
    scan("txt");
    EXPECT_EQ(pointerDuringWalk, Form1::Hourglass);
    EXPECT_EQ(form.MousePointer(), Form1::Arrow);
    // "old" was removed and "typed meanwhile" added, and the walk's matches still land after
    // whatever the list held by then.
    EXPECT_EQ(entries(), QStringList { "typed meanwhile" } + paths({ "a.txt", "x/b.txt" }));
}

TEST_F(FolderScanCommandTest, windowClosedDuringWalk_stopsTheWalk)
{
    // Fifty subfolders give the walk many steps, so the close from its first yield comes before
    // any match is appended.
    for (int i = 0; i < 50; ++i)
        tree.file("d" + QByteArray::number(i) + "/f.txt");
    QTimer::singleShot(0, &form, [&] { form.close(); });
    scan("txt");
    EXPECT_TRUE(entries().isEmpty()) << QStringList(entries()).join(" | ").toStdString();
    EXPECT_TRUE(ui.messageBoxes.empty());
}

TEST_F(FolderScanCommandTest, unreadableChosenFolder_oneErrorBoxAtTheWalkStep)
{
    scan("txt", tree.path("missing"));
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].title, "Application Error");
    // The text starts with the system message for a missing file, then the path with a trailing
    // slash, then a fixed line naming the click handler.
    EXPECT_TRUE(ui.messageBoxes[0].prompt.startsWith(QString::fromLocal8Bit(std::strerror(ENOENT)) + ": "
        + tree.path("missing/") + "\r\n" + "in Krandel11/7/2013.Form1.PushButton5_Click at line 114\r\r"))
        << ui.messageBoxes[0].prompt.toStdString();
    EXPECT_EQ(form.MousePointer(), Form1::Arrow);
}

TEST_F(FolderScanCommandTest, unreadableSubfolders_oneErrorBox_entriesFoundElsewhereKept)
{
    tree.file("a.txt");
    tree.file("x/b.txt");
    // With two unreadable folders there is still only one box, which counts the second as "1
    // more"; the files found elsewhere stay listed.
    tooDeepBelow("deep1");
    tooDeepBelow("deep2");
    scan("txt");
    EXPECT_EQ(entries(), paths({ "a.txt", "x/b.txt" }));
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_TRUE(ui.messageBoxes[0].prompt.contains("(and 1 more folder could not be read)\r\n"))
        << ui.messageBoxes[0].prompt.toStdString();
    EXPECT_TRUE(ui.messageBoxes[0].prompt.contains("at line 114"));
}
