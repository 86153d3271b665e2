// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FolderScan.h"

#include "filelist/TempTree.h"
#include "platform/FileNameCodec.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>

#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QStringList prefixed(const QString& folder, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << folder + "/" + name;
    return paths;
}

} // namespace

TEST(FolderScan, answers_selectByPatternStarDotAnswer)
{
    TempTree tree;
    const QByteArray names[] = { "a.txt", "B.TXT", "c.log", "noext", ".hidden.txt", "d..txt", "e.txt.bak" };
    for (const QByteArray& name : names)
        tree.file(name);
    // Each answer is what a user types for the extension. The expected lists show three rules:
    // case is ignored, "?" stands for one character, and "*" takes every name. An answer that
    // starts with a dot still gets a dot of its own before it, so ".txt" matches only "d..txt".
    struct {
        const char* answer;
        QStringList expected;
    } cases[] = {
        { "*", { "a.txt", "B.TXT", "c.log", "noext", ".hidden.txt", "d..txt", "e.txt.bak" } },
        { "txt", { "a.txt", "B.TXT", ".hidden.txt", "d..txt" } },
        { "TXT", { "a.txt", "B.TXT", ".hidden.txt", "d..txt" } },
        { ".txt", { "d..txt" } },
        { "log", { "c.log" } },
        { "doc", {} },
        { "t?t", { "a.txt", "B.TXT", ".hidden.txt", "d..txt" } },
    };
    for (const auto& c : cases) {
        const ScanResult result = FolderScan::addAllFilesInFolder(tree.root(), c.answer);
        EXPECT_EQ(asSet(result.paths), asSet(prefixed(tree.root(), c.expected))) << c.answer;
        // Comparing the sizes as well as the sets catches a file listed twice, which the set
        // comparison alone would hide.
        EXPECT_EQ(result.paths.size(), c.expected.size()) << c.answer;
        EXPECT_TRUE(result.failures.isEmpty());
    }
}

TEST(FolderScan, tildeAtStart_leftOutOfWalks)
{
    TempTree tree;
    tree.file("~a.txt");
    tree.file("a~.txt");
    tree.file("sub/~b.txt");
    // Names starting with "~" are left out at every level, both by addAllFilesInFolder and by
    // droppedItem on a folder. A "~" anywhere else in the name does not count.
    EXPECT_EQ(
        FolderScan::addAllFilesInFolder(tree.root(), "txt").paths, QStringList({ tree.path("a~.txt") }));
    EXPECT_EQ(FolderScan::droppedItem(tree.root()).paths, QStringList({ tree.path("a~.txt") }));
}

TEST(FolderScan, levelOrder_folderThenChildrenThenGrandchildren)
{
    TempTree tree;
    for (const char* file : { "A/a.txt", "A/x/x.txt", "A/y/y.txt", "A/x/z/z.txt" })
        tree.file(file);
    const QStringList paths = FolderScan::addAllFilesInFolder(tree.path("A"), "txt").paths;
    // Files come out level by level: first the chosen folder's own files, then those one level
    // down, then two levels down. The siblings x and y may come in either order, so they are
    // compared as a set.
    ASSERT_EQ(paths.size(), 4);
    EXPECT_EQ(paths[0], tree.path("A/a.txt"));
    EXPECT_EQ(asSet(paths.mid(1, 2)), asSet({ tree.path("A/x/x.txt"), tree.path("A/y/y.txt") }));
    EXPECT_EQ(paths[3], tree.path("A/x/z/z.txt"));
}

TEST(FolderScan, hiddenFolderNotEntered_hiddenFilesListed)
{
    TempTree tree;
    tree.file(".git/config.txt");
    tree.file("sub/.secret.txt");
    tree.file(".top.txt");
    // ".git" is never entered, so its file is missing. Hidden files inside walked folders are
    // still listed under "*".
    EXPECT_EQ(asSet(FolderScan::addAllFilesInFolder(tree.root(), "*").paths),
        asSet({ tree.path(".top.txt"), tree.path("sub/.secret.txt") }));
}

TEST(FolderScan, linkLoop_listsEveryFileOnce)
{
    TempTree tree;
    tree.file("A/a.txt");
    tree.file("A/x/b.txt");
    // "back" leads from A/x to A again, so a walk that followed it blindly would never end. The
    // call returning, with just these two files, shows the loop is cut.
    tree.link("A/x/back", "..");
    EXPECT_EQ(asSet(FolderScan::addAllFilesInFolder(tree.path("A"), "*").paths),
        asSet({ tree.path("A/a.txt"), tree.path("A/x/b.txt") }));
}

TEST(FolderScan, rootPaths_haveOneSeparatorAfterRoot)
{
    // A root seed keeps its "/" and gains one more, giving "//". entryPath squeezes a leading "//"
    // down to one "/", but keeps doubled separators further in. seedFolder ends any other folder
    // with exactly one separator, so "rel//" becomes "rel/".
    EXPECT_EQ(FolderScan::seedFolder("/"), "//");
    // chopped(1) drops the seed's trailing separator, so the trace runs "//" to "/" to "/a.txt".
    EXPECT_EQ(FolderScan::entryPath(FolderScan::seedFolder("/").chopped(1), "a.txt"), "/a.txt");
    EXPECT_EQ(FolderScan::entryPath("//usr", "b.txt"), "/usr/b.txt");
    EXPECT_EQ(FolderScan::entryPath("/home/u", "c.txt"), "/home/u/c.txt");
    EXPECT_EQ(FolderScan::entryPath("/home/u//v", "d.txt"), "/home/u//v/d.txt");
    EXPECT_EQ(FolderScan::seedFolder("/home/u"), "/home/u/");
    EXPECT_EQ(FolderScan::seedFolder("/home/u/"), "/home/u/");
    EXPECT_EQ(FolderScan::seedFolder("rel//"), "rel/");
}

TEST(FolderScan, walkFromDoubledRoot_repairsEveryEntry)
{
    // A folder reached through "//" walks exactly as the root does, without
    // walking the whole machine.
    TempTree tree;
    tree.file("top.txt");
    tree.file("sub/inner.txt");
    // Putting "/" before the absolute root gives a path starting with "//" that names the same
    // folder. The listed paths must still come out in single-slash form.
    const QString viaRoot = "/" + tree.root();
    for (const ScanResult& result :
        { FolderScan::addAllFilesInFolder(viaRoot, "txt"), FolderScan::droppedItem(viaRoot) }) {
        EXPECT_EQ(result.paths, QStringList({ tree.path("top.txt"), tree.path("sub/inner.txt") }));
    }
    const ScanResult missing = FolderScan::addAllFilesInFolder("/" + tree.path("missing"), "txt");
    ASSERT_EQ(missing.failures.size(), 1);
    // Even a failure reached through "//" names the folder in repaired form, with one trailing
    // separator.
    EXPECT_EQ(missing.failures[0].folder, tree.path("missing/"));
}

TEST(FolderScan, folderWithTrailingSeparator_givesSingleSeparators)
{
    TempTree tree;
    tree.file("sub/a.txt");
    // A trailing "/" on the chosen folder must not produce "//" in the listed paths.
    EXPECT_EQ(FolderScan::addAllFilesInFolder(tree.root() + "/", "txt").paths,
        QStringList({ tree.path("sub/a.txt") }));
}

TEST(FolderScan, runTwice_listsEveryFileTwice)
{
    TempTree tree;
    tree.file("a.txt");
    tree.file("x/b.txt");
    QStringList list;
    // Two scans of an unchanged tree append the same paths in the same order, so nothing left over
    // from the first run affects the second.
    for (int run = 0; run < 2; ++run)
        list += FolderScan::addAllFilesInFolder(tree.root(), "txt").paths;
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.mid(0, 2), list.mid(2, 2));
}

TEST(FolderScan, unusualNames_pathsOpenTheSameFiles)
{
    TempTree tree;
    // The names hold a space, a newline, raw non-ASCII bytes, a non-ASCII folder name and a "?"
    // that could be mistaken for a wildcard.
    const QByteArray names[] = { "with space.txt", "new\nline.txt", "bad\xFF\xFE.txt", "caf\xE9/inner.txt",
        "r\xC3\xA9sum\xC3\xA9.txt", "what?.txt" };
    for (const QByteArray& name : names)
        tree.file(name, name);

    const ScanResult result = FolderScan::addAllFilesInFolder(tree.root(), "txt");

    ASSERT_EQ(result.paths.size(), std::size(names));
    for (const QByteArray& name : names) {
        const QString path = tree.path(name);
        EXPECT_TRUE(result.paths.contains(path)) << name.constData();
        // Reopening through FileNameCodec::encode checks that the listed QString maps back to the
        // exact bytes on disk.
        const int fd = ::open(FileNameCodec::encode(path).constData(), O_RDONLY);
        ASSERT_GE(fd, 0) << name.constData();
        char buffer[64] = {};
        // The buffer holds 64 bytes, more than any name here, so one read gets the whole content.
        EXPECT_EQ(QByteArray(buffer, ::read(fd, buffer, sizeof buffer)), name);
        ::close(fd);
    }
}

TEST(FolderScan, yieldMayRunCode_walkStaysCorrect)
{
    TempTree tree;
    for (const char* file : { "a.txt", "x/b.txt", "x/z/c.txt", "y/d.txt" })
        tree.file(file);
    const QStringList expected = FolderScan::addAllFilesInFolder(tree.root(), "txt").paths;

    QStringList fileList { "earlier entry" };
    int calls = 0;
    // The yield callback runs during the walk. This one edits an unrelated list and starts a
    // nested scan of the same tree, and the outer result must still equal the plain scan.
    const ScanResult result = FolderScan::addAllFilesInFolder(tree.root(), "txt", [&] {
        // What a user may do while the walk lets events through: edit the list,
        // or start another scan.
        ++calls;
        fileList.removeFirst();
        fileList += FolderScan::addAllFilesInFolder(tree.root(), "txt").paths;
        return true;
    });
    EXPECT_GT(calls, 0);
    EXPECT_EQ(result.paths, expected);
}

TEST(FolderScan, yieldSayingStop_endsTheWalkAtOnce_andNothingIsHandedOnAfter)
{
    TempTree tree;
    for (const char* file : { "a.txt", "x/b.txt", "x/z/c.txt", "y/d.txt" })
        tree.file(file);
    const QStringList expected = FolderScan::addAllFilesInFolder(tree.root(), "txt").paths;

    // goOns is how many yield calls return true before one returns false. With 0 the walk stops at
    // the first check, with 6 it stops partway, and 1000 is more than this small tree needs.
    for (const int goOns : { 0, 6, 1000 }) {
        int calls = 0;
        QStringList handed;
        const ScanResult result = FolderScan::addAllFilesInFolder(
            tree.root(), "txt", [&] { return ++calls <= goOns; },
            [&](const QStringList& paths) {
                EXPECT_LE(calls, goOns);
                handed += paths;
            });
        if (goOns < 1000) {
            EXPECT_TRUE(result.stopped);
            // Never asked again once it said stop, and only what came before went on.
            EXPECT_EQ(calls, goOns + 1);
            EXPECT_LT(handed.size(), expected.size());
            // What was handed on before the stop is a prefix of the full scan, in the same order.
            EXPECT_EQ(handed, expected.mid(0, handed.size())) << goOns;
        } else {
            EXPECT_FALSE(result.stopped);
            EXPECT_EQ(handed, expected);
        }
    }
}

TEST(FolderScan, folderVanishingDuringWalk_isPassedOverQuietly)
{
    TempTree tree;
    tree.file("a.txt");
    tree.file("gone/b.txt");
    tree.file("stay/c.txt");
    // The yield deletes "gone" before it is listed. Its disappearance must leave neither its file
    // nor a failure behind.
    const ScanResult result = FolderScan::addAllFilesInFolder(tree.root(), "txt", [&] {
        QDir(tree.path("gone")).removeRecursively();
        return true;
    });
    EXPECT_EQ(asSet(result.paths), asSet({ tree.path("a.txt"), tree.path("stay/c.txt") }));
    EXPECT_TRUE(result.failures.isEmpty());
}

TEST(FolderScan, missingChosenFolder_isReported)
{
    TempTree tree;
    const ScanResult result = FolderScan::addAllFilesInFolder(tree.path("missing"), "txt");
    EXPECT_TRUE(result.paths.isEmpty());
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].folder, tree.path("missing/"));
    // A missing chosen folder is reported with errno ENOENT, and the folder is written with a
    // trailing separator added.
    EXPECT_EQ(result.failures[0].error, ENOENT);
}

TEST(FolderScan, unreadableSubfolder_isSkippedAndReported)
{
    TempTree tree;
    tree.file("a.txt");
    tree.file("locked/b.txt");
    tree.file("open/c.txt");
    // The root gets known permissions and "locked" loses all of its own, so listing "locked" fails
    // with EACCES.
    ASSERT_EQ(::chmod(tree.root().toLocal8Bit().constData(), 0755), 0);
    ASSERT_EQ(::chmod(tree.path("locked").toLocal8Bit().constData(), 0), 0);

    // Permissions do not bind the superuser, so as root the scan runs in a child
    // process that has given up its privileges.
    const bool ok = unprivileged::run([&] {
        const ScanResult result = FolderScan::addAllFilesInFolder(tree.root(), "txt");
        // The whole check is folded into one returned bool, so its outcome reaches this test even
        // when it runs in the child process. A failure holds the folder, the errno and its
        // strerror text.
        return asSet(result.paths) == asSet({ tree.path("a.txt"), tree.path("open/c.txt") })
            && result.failures
            == QList<WalkFailure>({ { tree.path("locked/"), EACCES, std::strerror(EACCES) } });
    });
    EXPECT_TRUE(ok);
}

TEST(FolderScan, folderTooDeepToOpen_isSkippedAndReported)
{
    // Folders nested past the longest path the system opens: the walk keeps the
    // files above and names the first folder it could not open.
    TempTree tree;
    // An empty relative path puts the deep chain straight under the root.
    tree.tooDeepBelow(QByteArray(), "deep.txt");
    tree.file("top.txt");

    const ScanResult result = FolderScan::addAllFilesInFolder(tree.root(), "txt");

    // Only top.txt is listed. The deep file is never reached, and exactly one failure with
    // ENAMETOOLONG is reported.
    EXPECT_EQ(result.paths, QStringList({ tree.path("top.txt") }));
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_EQ(result.failures[0].error, ENAMETOOLONG);
}

TEST(FolderScan, droppedItems_filesAsGivenFoldersWalked)
{
    TempTree tree;
    tree.file("f.log");
    tree.file("~kept.txt");
    tree.file("D/noext");
    tree.file("D/~skip.txt");
    tree.file("D/sub/.h");
    tree.file(".hid/inside.txt");

    // A dropped file is taken as given, even with a "~" name or an extension that would not match.
    // A dropped folder is walked for every file, with the "~" rule and hidden folders still in
    // force.
    EXPECT_EQ(FolderScan::droppedItem(tree.path("f.log")).paths, QStringList({ tree.path("f.log") }));
    EXPECT_EQ(FolderScan::droppedItem(tree.path("~kept.txt")).paths, QStringList({ tree.path("~kept.txt") }));
    EXPECT_EQ(FolderScan::droppedItem(tree.path("D")).paths,
        QStringList({ tree.path("D/noext"), tree.path("D/sub/.h") }));
    // A dropped hidden folder is not walked: its own path comes back as the single result.
    EXPECT_EQ(FolderScan::droppedItem(tree.path(".hid")).paths, QStringList({ tree.path(".hid") }));
}

TEST(FolderScan, droppedItemUnreadable_addsNothing)
{
    TempTree tree;
    // A named pipe is neither a regular file nor a folder. Dropping it, like dropping a missing
    // path, gives no paths and one failure.
    ASSERT_EQ(::mkfifo(tree.path("pipe").toLocal8Bit().constData(), 0644), 0);
    for (const QString& path : { tree.path("missing"), tree.path("pipe") }) {
        const ScanResult result = FolderScan::droppedItem(path);
        EXPECT_TRUE(result.paths.isEmpty()) << path.toStdString();
        EXPECT_EQ(result.failures.size(), 1);
    }
}

TEST(FolderScan, sampleFiles_topLevelEveryNameNoTildeRule)
{
    TempTree tree;
    for (const char* file :
        { "bin/Samples/one.txt", "bin/Samples/~two.txt", "bin/Samples/.h", "bin/Samples/sub/no.txt" })
        tree.file(file);
    // sampleFiles is given the program's folder and reads only the top level of its "Samples"
    // subfolder. It takes every name there, "~" and hidden ones included.
    const ScanResult result = FolderScan::sampleFiles(tree.path("bin"));
    EXPECT_EQ(
        asSet(result.paths), asSet(prefixed(tree.path("bin/Samples"), { "one.txt", "~two.txt", ".h" })));
    EXPECT_EQ(result.paths.size(), 3);
}

TEST(FolderScan, sampleFiles_missingFolder_givesNothingQuietly)
{
    TempTree tree;
    // Without a Samples folder the result is empty and no failure is reported.
    const ScanResult result = FolderScan::sampleFiles(tree.root());
    EXPECT_TRUE(result.paths.isEmpty());
    EXPECT_TRUE(result.failures.isEmpty());
}

TEST(FolderScan, isHiddenPath_looksAtLastName)
{
    // Only the last name counts, and a trailing separator is ignored. "/" has no last name, so it
    // is not hidden.
    EXPECT_TRUE(FolderScan::isHiddenPath("/home/u/.config"));
    EXPECT_TRUE(FolderScan::isHiddenPath("/home/u/.config/"));
    EXPECT_FALSE(FolderScan::isHiddenPath("/home/.u/config"));
    EXPECT_FALSE(FolderScan::isHiddenPath("/"));
}

TEST(FolderScan, sink_receivesEachFolderAsRead_inTheOrderOfTheWholeScan)
{
    TempTree tree;
    for (const char* file : { "a.txt", "b.txt", "x/c.txt", "y/~d.txt", "y/e.txt", "x/z/f.txt" })
        tree.file(file);
    const QStringList whole = FolderScan::addAllFilesInFolder(tree.root(), "txt").paths;
    QList<QStringList> groups;
    const ScanResult result = FolderScan::addAllFilesInFolder(
        tree.root(), "txt", {}, [&](const QStringList& paths) { groups << paths; });
    EXPECT_TRUE(result.paths.isEmpty());
    ASSERT_EQ(groups.size(), 4); // no call for a folder without matching files
    QStringList joined;
    for (const QStringList& group : groups)
        joined += group;
    EXPECT_EQ(joined, whole);
    EXPECT_EQ(groups[0].size(), 2);

    QList<QStringList> dropped;
    const auto collect = [&](const QStringList& paths) { dropped << paths; };
    // A dropped file goes to the sink as a group of its own and is not put in result.paths. A
    // dropped folder gives one group per folder with files, here x and then x/z.
    EXPECT_TRUE(FolderScan::droppedItem(tree.path("a.txt"), {}, collect).paths.isEmpty());
    FolderScan::droppedItem(tree.path("x"), {}, collect);
    EXPECT_EQ(dropped,
        (QList<QStringList> {
            { tree.path("a.txt") }, { tree.path("x/c.txt") }, { tree.path("x/z/f.txt") } }));
}

TEST(FolderScan, failureDescription_namesTheFirstFolderAndCountsTheRest)
{
    const WalkFailure a { "/a/", EACCES, "Permission denied" };
    const WalkFailure b { "/b/", EIO, "Input/output error" };
    // No failures give an empty string. One failure gives its message, then the folder; more
    // failures add a count of the rest.
    EXPECT_EQ(FolderScan::failureDescription({}), "");
    EXPECT_EQ(FolderScan::failureDescription({ a }), "Permission denied: /a/");
    EXPECT_EQ(FolderScan::failureDescription({ a, b, b }),
        "Permission denied: /a/ (and 2 more folders could not be read)");
}
