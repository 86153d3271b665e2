// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileLock.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <thread>
#include <unistd.h>

// A second writer is busy at once, told who holds the file; waiting, it gets
// the lock once the first lets go, on the file the first left under the name.
TEST(FileLock, aWriterWaitsForAnother_thenLocksTheFileNowUnderTheName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    testfiles::writeBytes(path, "old");
    const QByteArray name = QFile::encodeName(path);
    FileLock first;
    ASSERT_EQ(first.acquire(name, std::chrono::milliseconds(0)), FileLock::Outcome::Locked);

    FileLock second;
    EXPECT_EQ(second.acquire(name, std::chrono::milliseconds(0)), FileLock::Outcome::Busy);
    EXPECT_EQ(second.holder(), qint64(::getpid()));

    std::thread holder([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        testfiles::writeBytes(path + ".new", "new");
        EXPECT_EQ(::rename(QFile::encodeName(path + ".new").constData(), name.constData()), 0);
        first.release();
    });
    EXPECT_EQ(second.acquire(name, std::chrono::seconds(10)), FileLock::Outcome::Locked);
    holder.join();
    char content[8] = {};
    EXPECT_EQ(::pread(second.descriptor(), content, sizeof content, 0), 3);
    EXPECT_STREQ(content, "new");
}
