// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FolderWalk.h"

#include "filelist/TempTree.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{

// Runs one collectSubfolders from a single seed and returns the collection: the seed first, with
// every folder found appended after it.
QStringList subfoldersOf(const QString& seed, bool recurse, const FolderWalk::Yield& yield = {})
{
    FolderWalk walk(yield);
    QStringList collection { seed };
    walk.collectSubfolders(collection, recurse);
    return collection;
}

} // namespace

TEST(FolderWalk, collectSubfolders_levelOrderGroupedByParent)
{
    TempTree tree;
    for (const char* dir : { "A/x/z", "A/y/w", "A/x/z/deep" })
        tree.folder(dir);
    const QString a = tree.path("A/");

    // Folder paths end in "/", and the seed keeps first place.
    const QStringList folders = subfoldersOf(a, true);

    ASSERT_EQ(folders.size(), 6);
    EXPECT_EQ(folders[0], a);
    // Siblings come in the file system's order, so x and y may be either way
    // round; their children must follow in the same order, after both.
    EXPECT_EQ(asSet(folders.mid(1, 2)), asSet({ a + "x/", a + "y/" }));
    // The grandchildren follow the order in which their parents were listed, so whichever sibling
    // came first decides their order.
    const bool xFirst = folders[1] == a + "x/";
    EXPECT_EQ(folders.mid(3, 2),
        xFirst ? QStringList({ a + "x/z/", a + "y/w/" }) : QStringList({ a + "y/w/", a + "x/z/" }));
    EXPECT_EQ(folders[5], a + "x/z/deep/");
}

TEST(FolderWalk, collectSubfolders_withoutRecurse_givesFirstLevelOnly)
{
    TempTree tree;
    tree.folder("A/x/z");
    // Without recursion only the seed's direct subfolders are added, so "A/x/z" is not.
    EXPECT_EQ(subfoldersOf(tree.path("A/"), false), QStringList({ tree.path("A/"), tree.path("A/x/") }));
}

TEST(FolderWalk, collectSubfolders_keepsSeedsAndAppendsBelowThem)
{
    TempTree tree;
    tree.folder("A/a1");
    tree.folder("B/b1");
    FolderWalk walk;
    // With two seeds, their children come after both of them, A's before B's: the seeds form the
    // first level together.
    QStringList collection { tree.path("A/"), tree.path("B/") };
    walk.collectSubfolders(collection, true);
    EXPECT_EQ(collection,
        QStringList({ tree.path("A/"), tree.path("B/"), tree.path("A/a1/"), tree.path("B/b1/") }));
}

TEST(FolderWalk, hiddenFoldersAndFiles_foldersSkippedFilesListed)
{
    TempTree tree;
    tree.file("A/.hidden/inside.txt");
    tree.file("A/x/.h.txt");
    tree.file("A/.top.txt");

    // ".hidden" is not collected. listFolderFiles returns bare names rather than paths, and it
    // includes hidden files.
    EXPECT_EQ(subfoldersOf(tree.path("A/"), true), QStringList({ tree.path("A/"), tree.path("A/x/") }));
    FolderWalk walk;
    EXPECT_EQ(walk.listFolderFiles(tree.path("A"), WildcardPattern("*.txt")), QStringList({ ".top.txt" }));
}

TEST(FolderWalk, linkLoop_endsAndEntersEveryFolderOnce)
{
    TempTree tree;
    tree.folder("A/x");
    tree.folder("outside/o");
    tree.link("A/x/up", "..");
    tree.link("A/x/self", ".");
    // "up" and "self" lead back into folders already entered, while "out" leads outside the tree.
    // The exact count of 4 shows no folder is entered twice.
    tree.link("A/out", "../outside");

    const QStringList folders = subfoldersOf(tree.path("A/"), true);

    // The link to a folder outside the tree is entered like a folder.
    EXPECT_EQ(asSet(folders),
        asSet({ tree.path("A/"), tree.path("A/x/"), tree.path("A/out/"), tree.path("A/out/o/") }));
    EXPECT_EQ(folders.size(), 4);
}

TEST(FolderWalk, linkReachingSameFolderTwice_entersItOnce)
{
    TempTree tree;
    tree.folder("A/x");
    tree.link("A/alias", "x");
    // "alias" names the same folder as "x", so only A and one of the two are collected.
    EXPECT_EQ(subfoldersOf(tree.path("A/"), true).size(), 2);
}

TEST(FolderWalk, sameWalkUsedTwice_findsEverythingBothTimes)
{
    TempTree tree;
    tree.folder("A/x");
    FolderWalk walk;
    for (int run = 0; run < 2; ++run) {
        // A fresh collection each run: the second run must find A/x again, so the folders a walk
        // remembers entering do not carry over between calls.
        QStringList collection { tree.path("A/") };
        walk.collectSubfolders(collection, true);
        EXPECT_EQ(collection.size(), 2) << "run " << run;
    }
}

TEST(FolderWalk, listFolderFiles_onlyFilesAndLinksToFiles)
{
    TempTree tree;
    tree.file("A/a.txt");
    tree.folder("A/sub.txt");
    tree.link("A/link.txt", "a.txt");
    tree.link("A/dangling.txt", "missing");
    tree.link("A/dirlink.txt", "sub.txt");
    ASSERT_EQ(::mkfifo(tree.path("A/pipe.txt").toLocal8Bit().constData(), 0644), 0);

    FolderWalk walk;
    EXPECT_EQ(
        asSet(walk.listFolderFiles(tree.path("A/"), WildcardPattern("*.*"))), asSet({ "a.txt", "link.txt" }));
    EXPECT_TRUE(walk.failures().isEmpty());
}

TEST(FolderWalk, listFolderFiles_leavesOutTheTemporaryFilesOfResultWriting)
{
    // What a killed run may leave beside its target is never listed as input.
    TempTree tree;
    for (const char* name : { "a.txt", ".hidden.txt", ".a.txt.vellumine-new",
             ".vellumine-new-0123456789abcdef", "b.vellumine-new" })
        tree.file(QByteArray("A/") + name);
    FolderWalk walk;
    // Hidden names built around the temporary-write suffix are left out, whether the suffix ends
    // the name or is followed by more. A visible name with the same ending is still listed.
    EXPECT_EQ(asSet(walk.listFolderFiles(tree.path("A/"), WildcardPattern("*.*"))),
        asSet({ "a.txt", ".hidden.txt", "b.vellumine-new" }));
}

TEST(FolderWalk, listFolderFiles_missingFolder_isEmptyWithFailure)
{
    TempTree tree;
    FolderWalk walk;
    EXPECT_TRUE(walk.listFolderFiles(tree.path("missing"), WildcardPattern("*.*")).isEmpty());
    ASSERT_EQ(walk.failures().size(), 1);
    // The failure names the folder with a trailing separator added, even though the call was given
    // none.
    EXPECT_EQ(walk.failures()[0].folder, tree.path("missing/"));
    EXPECT_EQ(walk.failures()[0].error, ENOENT);
}

TEST(FolderWalk, yield_isCalledWhileScanning)
{
    TempTree tree;
    tree.file("A/x/one.txt");
    tree.file("A/y/two.txt");
    int calls = 0;
    subfoldersOf(tree.path("A/"), true, [&] {
        ++calls;
        return true;
    });
    // At least once per listing, once per entry looked at, once per folder appended.
    EXPECT_GE(calls, 3 + 4 + 2);
}

TEST(FolderWalk, yieldRunningAnotherWalk_leavesThisWalkIntact)
{
    TempTree tree;
    for (const char* dir : { "A/x/z", "A/y", "A/x/q" })
        tree.folder(dir);
    const QStringList expected = subfoldersOf(tree.path("A/"), true);

    int nested = 0;
    bool inside = false;
    const QStringList folders = subfoldersOf(tree.path("A/"), true, [&] {
        // The guard keeps the nested walk from yielding into yet another walk, so the nesting goes
        // only one deep.
        if (inside)
            return true;
        inside = true;
        // Code run by the event loop may start its own walk of the same tree.
        EXPECT_EQ(subfoldersOf(tree.path("A/"), true), expected);
        ++nested;
        inside = false;
        return true;
    });
    EXPECT_EQ(folders, expected);
    // The tree has five folders (A, x, y, z, q), and the outer walk yields more often than that.
    EXPECT_GT(nested, 5);
}

TEST(FolderWalk, yieldChangingTheCollection_stillWalksTheSeedsGivenAtStart)
{
    TempTree tree;
    tree.folder("A/x/z");
    QStringList collection { tree.path("A/") };
    // Each yield appends a junk entry. The walk must still start from the collection as it was
    // when called, and append A/x last.
    FolderWalk walk([&] {
        collection.append("added while walking");
        return true;
    });

    walk.collectSubfolders(collection, false);

    ASSERT_GT(collection.size(), 2);
    EXPECT_EQ(collection.first(), tree.path("A/"));
    EXPECT_EQ(collection.last(), tree.path("A/x/"));
    // Every entry besides the seed and A/x is junk, so the junk was never walked as a folder and
    // nothing else was added.
    EXPECT_EQ(collection.count("added while walking"), collection.size() - 2);
}
