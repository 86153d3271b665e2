// SPDX-License-Identifier: GPL-3.0-or-later
// vellumine-cli --in-place killed at random moments: after every kill each
// file holds exactly its original bytes or exactly its complete result, and
// at most one temporary file is left, which the next run removes.
#include "engine/ResultFile.h"
#include "platform/TemporaryName.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

constexpr int kFiles = 300;
constexpr int kKills = 30;

// Text with removable stretches whose middles occur in no other file, so that
// a run resumed after a kill gives the same results as one uninterrupted run.
QByteArray makeInput(int index, QRandomGenerator& random)
{
    QByteArray text;
    const int stretches = 1 + int(random.bounded(8));
    const int fill = 2000 + int(random.bounded(120000));
    for (int s = 0; s < stretches; ++s) {
        text += QByteArray(fill / stretches, char('a' + random.bounded(26)));
        text += "\n[" + QByteArray::number(index) + "-" + QByteArray::number(s) + "]\n";
    }
    return text;
}

class CrashConsistencyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* folder : { "orig", "work", "expected" })
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        QRandomGenerator random(20261207);
        for (int i = 0; i < kFiles; ++i) {
            const QString name = QString("f%1.txt").arg(i, 3, 10, QChar('0'));
            const QByteArray input = makeInput(i, random);
            writeBytes(dir.filePath("orig/" + name), input);
            writeBytes(dir.filePath("work/" + name), input);
            names << name;
        }
    }

    QStringList paths(const QString& folder) const
    {
        QStringList list;
        for (const QString& name : names)
            list << dir.filePath(folder + "/" + name);
        return list;
    }

    static QStringList arguments(const QStringList& target)
    {
        return QStringList { "-q", "-x", "[", "-y", "]", "-d" } + target;
    }

    // Runs to the end; returns how long it took in milliseconds.
    qint64 runToEnd(const QStringList& args)
    {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(testfiles::binaryPath("vellumine-cli"), args);
        EXPECT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_LE(process.exitCode(), 1) << process.readAllStandardError().constData();
        return timer.elapsed();
    }

    QStringList temporaryFiles() const
    {
        QStringList found;
        for (const QString& name : QDir(dir.filePath("work")).entryList(QDir::Files | QDir::Hidden)) {
            if (!names.contains(name))
                found << name;
        }
        return found;
    }

    // How many files hold their result; fails the test for any other content.
    int checkEveryFileWhole(int kill)
    {
        int done = 0;
        for (const QString& name : names) {
            const QByteArray now = readBytes(dir.filePath("work/" + name));
            if (now == expected.value(name))
                ++done;
            else
                EXPECT_EQ(now, original.value(name)) << "after kill " << kill << ": " << name.toStdString();
        }
        return done;
    }

    // In memory where the system offers it: the kills test renames, not the
    // disk, and syncing 300 files to a busy disk would only make the test slow.
    static QString baseFolder()
    {
        const QFileInfo shm("/dev/shm");
        return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    }

    QTemporaryDir dir { baseFolder() + "/vellumine-crash-XXXXXX" };
    QStringList names;
    QHash<QString, QByteArray> original;
    QHash<QString, QByteArray> expected;
};

} // namespace

TEST_F(CrashConsistencyTest, killedInPlaceRuns_leaveEveryFileOriginalOrComplete)
{
    const qint64 fullRun
        = runToEnd(arguments(QStringList { "-o", dir.filePath("expected") } + paths("orig")));
    for (const QString& name : names) {
        original.insert(name, readBytes(dir.filePath("orig/" + name)));
        expected.insert(name, readBytes(dir.filePath("expected/" + name)));
        ASSERT_NE(original.value(name), expected.value(name));
    }

    // Each run is killed after a small part of the whole work on average, so the
    // kills fall at start-up, between files, while writing and at renames.
    QRandomGenerator random(8);
    int killsWithTemporary = 0;
    int done = 0;
    int restarts = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        QProcess process;
        process.start(
            testfiles::binaryPath("vellumine-cli"), arguments(QStringList { "--in-place" } + paths("work")));
        ASSERT_TRUE(process.waitForStarted());
        QThread::msleep(random.bounded(quint32(fullRun / 20 + 30)));
        process.kill();
        ASSERT_TRUE(process.waitForFinished(10000));

        done = checkEveryFileWhole(kill);
        const QStringList temporaries = temporaryFiles();
        ASSERT_LE(temporaries.size(), 1) << temporaries.join(", ").toStdString();
        for (const QString& name : temporaries)
            EXPECT_TRUE(TemporaryName::matches(name)) << name.toStdString();
        killsWithTemporary += int(temporaries.size());
        // Once every file holds its result a further run has nothing to write,
        // so the next kills would test nothing: start again from the originals.
        if (done == kFiles) {
            for (const QString& name : names)
                writeBytes(dir.filePath("work/" + name), original.value(name));
            ++restarts;
        }
    }
    RecordProperty("filesDoneBeforeTheLastRun", done);
    RecordProperty("killsLeavingATemporaryFile", killsWithTemporary);
    std::printf("%d kills, %d left a temporary file, %d restarts from the originals; %d of %d files done "
                "before the last run (full run %lld ms)\n",
        kKills, killsWithTemporary, restarts, done, kFiles, static_cast<long long>(fullRun));

    runToEnd(arguments(QStringList { "--in-place" } + paths("work")));
    EXPECT_EQ(checkEveryFileWhole(kKills), kFiles);
    EXPECT_EQ(temporaryFiles(), QStringList());
}
