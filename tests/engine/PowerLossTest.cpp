// SPDX-License-Identifier: GPL-3.0-or-later
// vellumine-cli over files on an ext4 file system in a loop-mounted image, cut
// off as a power loss would: the run is killed and at once the image is cloned
// (a reflink on XFS, which takes the file whole at one instant). The clone
// holds what had reached the disk and nothing the page cache still held.
// Mounted, it must show every file with its original bytes or its complete
// result, and after a run that ended, every result. Another program keeps
// flushing a file of its own meanwhile, so the journal commits the run's
// renames at any moment, as it would on a busy machine. Needs root, loop
// devices and mkfs.xfs; skipped otherwise.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <thread>
#include <unistd.h>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

// Three groups of results, so that cuts fall between group syncs as well.
constexpr int kRunFiles = 300;
constexpr int kCuts = 12;

// Writes and flushes a file of its own until destroyed: each flush commits
// the journal, and with it every rename made so far, but (data=writeback)
// writes no other file's data.
class BusyNeighbour
{
public:
    explicit BusyNeighbour(const QString& path)
        : m_path(path.toLocal8Bit())
        , m_thread([this] { run(); })
    {
    }
    ~BusyNeighbour()
    {
        m_stop = true;
        m_thread.join();
    }
    BusyNeighbour(const BusyNeighbour&) = delete;
    BusyNeighbour& operator=(const BusyNeighbour&) = delete;

private:
    void run()
    {
        while (!m_stop) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (fd >= 0 && (::write(fd, "x", 1) != 1 || ::fsync(fd) != 0))
                ADD_FAILURE() << "the neighbour could not flush its file";
            if (fd >= 0)
                ::close(fd);
            QThread::msleep(2);
        }
    }

    QByteArray m_path;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

class PowerLossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "loop mounts need root: power loss is not simulated";
        for (const char* folder : { "ram", "expected" })
            ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
        if (::mount("tmpfs", ram().toLocal8Bit().constData(), "tmpfs", 0, "size=400m") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno) << ")";
        // The least ext4 promises: data written back in any order, freed
        // blocks reused at once, and no flush of a file renamed over another,
        // so only the program's own syncs keep results whole.
        const QString failed = shell(
            "mkdir outer disk clone && truncate -s 300m outer.img"
            " && mkfs.xfs -q outer.img && mount -o loop outer.img outer"
            " && truncate -s 64m outer/disk.img && mkfs.ext4 -q -F outer/disk.img"
            " && mount -o loop,data=writeback,noauto_da_alloc outer/disk.img disk && mkdir disk/work");
        if (!failed.isEmpty())
            GTEST_SKIP() << "no XFS image with an ext4 image inside: " << failed.toStdString();
    }

    void TearDown() override
    {
        for (const char* mounted : { "clone", "disk", "outer", "" })
            ::umount2(ram(mounted).toLocal8Bit().constData(), MNT_DETACH);
    }

    QString ram(const QString& name = {}) const
    {
        return dir.filePath("ram") + (name.isEmpty() ? "" : "/" + name);
    }

    // Runs a command line in ram/; what it printed when it failed.
    QString shell(const QString& command) const
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setWorkingDirectory(ram());
        process.start("sh", { "-c", command });
        if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0)
            return {};
        return QString::fromLocal8Bit(process.readAll()).trimmed() + " ";
    }

    QStringList paths(const QString& folder) const
    {
        QStringList list;
        for (const QString& name : names)
            list << folder + "/" + name;
        return list;
    }

    static QStringList arguments(const QStringList& rest)
    {
        return QStringList { "-q", "-x", "[", "-y", "]", "-d" } + rest;
    }

    // What the disk held at this instant, mounted (the journal replayed) at clone/.
    void cutPower()
    {
        ASSERT_EQ(
            shell(
                "cp --reflink=always outer/disk.img outer/clone.img && mount -o loop outer/clone.img clone"),
            QString());
    }

    void restorePower() { ASSERT_EQ(shell("umount clone && rm outer/clone.img"), QString()); }

    // How many files of `folder` on the clone hold their result; fails the
    // test for a file that holds anything but that or (`originalAllowed`) its
    // original bytes.
    int resultsOnDisk(const QString& folder, bool originalAllowed, int cut)
    {
        int done = 0;
        for (const QString& name : names) {
            const QString path = ram("clone/" + folder + "/" + name);
            const QByteArray now = QFile::exists(path) ? readBytes(path) : QByteArray("(missing)");
            if (now == expected.value(name))
                ++done;
            else if (!originalAllowed || now != original.value(name))
                ADD_FAILURE() << "after cut " << cut << ", " << folder.toStdString() << "/"
                              << name.toStdString()
                              << (now == original.value(name)
                                         ? " still holds its original bytes"
                                         : " holds neither its original bytes nor its result");
        }
        return done;
    }

    QTemporaryDir dir;
    QStringList names;
    QHash<QString, QByteArray> original;
    QHash<QString, QByteArray> expected;
};

} // namespace

TEST_F(PowerLossTest, cutAtRandomMoments_everyFileOriginalOrComplete_andEveryResultOnDiskWhenDone)
{
    QRandomGenerator random(11);
    for (int i = 0; i < kRunFiles; ++i) {
        const QString name = QString("f%1.txt").arg(i, 3, 10, QChar('0'));
        QByteArray text;
        for (int s = 0; s < 4; ++s)
            text
                += QByteArray(int(random.bounded(8000)), char('a' + s)) + "[" + QByteArray::number(i) + "]\n";
        writeBytes(ram("disk/work/" + name), text);
        writeBytes(dir.filePath("expected/" + name), text);
        original.insert(name, text);
        names << name;
    }
    const testfiles::CliOutcome reference
        = testfiles::runCli(arguments(QStringList { "--in-place" } + paths(dir.filePath("expected"))));
    ASSERT_EQ(reference.exitCode, 0) << reference.err.toStdString();
    for (const QString& name : names)
        expected.insert(name, readBytes(dir.filePath("expected/" + name)));
    ASSERT_EQ(shell("sync"), QString());

    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(QDir().mkpath(ram("disk/results")));
    const testfiles::CliOutcome intoFolder
        = testfiles::runCli(arguments(QStringList { "-o", ram("disk/results") } + paths(ram("disk/work"))));
    ASSERT_EQ(intoFolder.exitCode, 0) << intoFolder.err.toStdString();
    const qint64 fullRun = timer.elapsed();
    cutPower();
    EXPECT_EQ(resultsOnDisk("results", false, 0), kRunFiles)
        << "a run into a folder said it was done too early";
    restorePower();

    int done = 0;
    int restarts = 0;
    for (int cut = 1; cut <= kCuts; ++cut) {
        QProcess process;
        {
            const BusyNeighbour neighbour(ram("disk/neighbour"));
            process.start(testfiles::binaryPath("vellumine-cli"),
                arguments(QStringList { "--in-place" } + paths(ram("disk/work"))));
            ASSERT_TRUE(process.waitForStarted());
            QThread::msleep(random.bounded(quint32(fullRun + 20)));
            process.kill();
            ASSERT_TRUE(process.waitForFinished(10000));
            cutPower();
        }
        done = resultsOnDisk("work", true, cut);
        restorePower();
        // A run that got to the end leaves the next nothing to do: start again.
        if (done == kRunFiles) {
            for (const QString& name : names)
                writeBytes(ram("disk/work/" + name), original.value(name));
            ++restarts;
        }
        // Each cut judges one run: what the killed one left reaches the disk
        // before the next starts, as the journal's own commits would put it there.
        ASSERT_EQ(shell("sync"), QString());
    }
    std::printf("%d of %d in-place results on disk after the last cut, %d restarts (full run %lld ms)\n",
        done, kRunFiles, restarts, static_cast<long long>(fullRun));

    ASSERT_LE(
        testfiles::runCli(arguments(QStringList { "--in-place" } + paths(ram("disk/work")))).exitCode, 1);
    cutPower();
    EXPECT_EQ(resultsOnDisk("work", false, kCuts + 1), kRunFiles)
        << "an in-place run said it was done too early";
    restorePower();
}
