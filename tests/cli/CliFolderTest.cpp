// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FolderScan.h"
#include "filelist/TempTree.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QProcess>

namespace
{

using Outcome = testfiles::CliOutcome;

Outcome cli(const QStringList& arguments)
{
    return testfiles::runCli(arguments);
}

// The files in the order the run took them: none holds the strings, so each
// gets its own "String not found in: " line.
QStringList filesRun(const QString& err)
{
    QStringList files;
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts)) {
        // Everything after the prefix is taken as the path.
        if (line.startsWith("String not found in: "))
            files << line.mid(int(qstrlen("String not found in: ")));
    }
    return files;
}

class CliFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Names with a leading or trailing ~, another extension, an upper-case extension, a hidden
        // folder and nesting, so the scan's choices show in the result.
        for (const char* file : { "A/a.txt", "A/~a.txt", "A/a~.txt", "A/b.log", "A/x/c.TXT", "A/y/d.txt",
                 "A/x/z/e.txt", "A/.hid/f.txt", "B/g.log", "loose.txt" })
            tree.file(file);
        tree.folder("out");
    }
    QStringList run(const QStringList& arguments) const
    {
        // Every run gets the same X, Y and output folder ahead of the test's own arguments.
        return QStringList { "-x", "[", "-y", "]", "-o", tree.path("out") } + arguments;
    }

    TempTree tree;
};

} // namespace

TEST_F(CliFolderTest, folderFilesComeFirst_exactlyAsTheWindowFindsThem_thenTheFiles)
{
    const Outcome outcome = cli(run({ "--folder", tree.path("A"), "--ext", "txt", tree.path("loose.txt") }));
    // Status 1 goes with files in which the strings were not found, which is every file here.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    // The expected files come from FolderScan itself, so the CLI must run exactly what the
    // window's folder scan finds, in the same order.
    const QStringList expected = FolderScan::addAllFilesInFolder(tree.path("A"), "txt").paths;
    EXPECT_EQ(expected.size(), 5);
    // Folder files come first even though the loose file is named after the folder options.
    EXPECT_EQ(filesRun(outcome.err), expected + QStringList { tree.path("loose.txt") });
}

TEST_F(CliFolderTest, repeatedFolders_pairWithTheirExtensionsInOrder)
{
    const Outcome outcome = cli(run({ "--folder", tree.path("B"), "--ext", "log", "--folder", tree.path("A"),
        "--ext", ".log", "--folder", tree.path("A/x"), "--ext", "*" }));
    EXPECT_EQ(outcome.exitCode, 1) << outcome.err.toStdString();
    // Each folder takes the --ext that follows it; "*" takes every file under A/x, including the
    // nested one and the upper-case name, while ".log" yields nothing from A.
    EXPECT_EQ(filesRun(outcome.err),
        QStringList({ tree.path("B/g.log"), tree.path("A/x/c.TXT"), tree.path("A/x/z/e.txt") }));
}

TEST_F(CliFolderTest, unreadableFolder_isReported_theRestStillRuns_statusThree)
{
    const Outcome outcome = cli(run(
        { "--folder", tree.path("missing"), "--ext", "txt", "--folder", tree.path("B"), "--ext", "log" }));
    // A folder that cannot be read gives status 3 and a message with its path and the system's
    // reason, yet B is still run.
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_TRUE(outcome.err.startsWith(
        "vellumine-cli: " + tree.path("missing/") + ": cannot read folder: No such file or directory\n"))
        << outcome.err.toStdString();
    EXPECT_EQ(filesRun(outcome.err), QStringList { tree.path("B/g.log") });
}

TEST_F(CliFolderTest, unpairedOrEmptyFolderOptions_areUsageErrors)
{
    // A folder without an extension, an extension without a folder, an empty extension, an empty
    // folder, and no files at all each end with status 2.
    const QStringList cases[] = {
        { "--folder", tree.path("A") },
        { "--ext", "txt", tree.path("loose.txt") },
        { "--folder", tree.path("A"), "--ext", "" },
        { "--folder", "", "--ext", "txt" },
        {},
    };
    for (const QStringList& arguments : cases) {
        const Outcome outcome = cli(run(arguments));
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.startsWith("vellumine-cli: ")) << outcome.err.toStdString();
    }
}
