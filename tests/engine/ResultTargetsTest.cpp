// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultTargets.h"
#include "engine/ResultGroup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A folder reached through a link or through ".." is the same folder: the
// second result of one name into it is refused, and a dropped claim frees
// only its own target.
TEST(ResultTargets, claimsOneTargetOnceWhateverTheFolderIsCalled)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(real + "/sub"));
    ASSERT_TRUE(QFile::link(real, dir.filePath("link")));
    ResultTargets targets;
    EXPECT_TRUE(targets.claimFile(real + "/a.txt"));
    EXPECT_FALSE(targets.claimFile(dir.filePath("link/a.txt")));
    EXPECT_FALSE(targets.claimFile(real + "/sub/../a.txt"));
    EXPECT_FALSE(targets.claimPath(dir.filePath("link/a.txt")));
    EXPECT_TRUE(targets.claimFile(real + "/b.txt"));
    targets.dropClaim();
    EXPECT_TRUE(targets.claimPath(dir.filePath("link/b.txt")));
    EXPECT_FALSE(targets.claimFile(real + "/a.txt"));
}

// An input whose file a result of the run replaced is read again; a file not
// there when read is read again once the run makes new files.
TEST(ResultTargets, readTooEarlyOnlyWhereTheRunChangedTheFile)
{
    const FileIdentity read { true, 1, 7, 0, 0, 0 };
    const FileIdentity other { true, 1, 8, 0, 0, 0 };
    const FileIdentity missing;
    ResultGroup waiting;
    ResultTargets targets;
    targets.inputRead(read);
    EXPECT_FALSE(targets.readTooEarly(read, waiting));
    EXPECT_FALSE(targets.readTooEarly(missing, waiting));
    targets.resultPlaced(read);
    EXPECT_TRUE(targets.readTooEarly(read, waiting));
    EXPECT_FALSE(targets.readTooEarly(other, waiting));
    targets.createsFile();
    EXPECT_TRUE(targets.readTooEarly(missing, waiting));
}
