// SPDX-License-Identifier: GPL-3.0-or-later
// Faults of the file system met by a whole batch run: a full disk,
// permissions, unreachable paths and unusual names. Whatever happens, every
// failure is reported with its step, the run goes on, and no file is lost or
// written anywhere but at its own path.
#include "engine/BatchRun.h"
#include "engine/RecordingHost.h"
#include "filelist/FolderScan.h"
#include "platform/FileNameCodec.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

// Files addressed by the raw bytes of their paths, so names may hold any byte.
QByteArray raw(const QString& path)
{
    // The bytes are handed to POSIX calls below, which take paths as plain bytes and not as
    // QString.
    return FileNameCodec::encode(path);
}

// Writes through open and write rather than through Qt, so the name's bytes reach the file system
// as given; it returns void because the gtest ASSERT macros return from the enclosing function.
void writeRaw(const QByteArray& path, const QByteArray& bytes)
{
    // O_TRUNC empties a file that already exists; a new one gets mode 0644 as masked by the umask.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.constData() << ": " << std::strerror(errno);
    // A single write call must take every byte; a short write fails the test.
    ASSERT_EQ(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
    ::close(fd);
}

// Yields "<missing>" when the file cannot be opened, so a later comparison fails with a readable
// value instead of matching an empty file.
QByteArray readRaw(const QByteArray& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    char buffer[4096];
    // Reads in 4096-byte chunks until read returns 0 at the end or -1 on error; on error the bytes
    // got so far are returned.
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    ::close(fd);
    return bytes;
}

// Every name in a folder, as bytes, hidden ones included.
QSet<QByteArray> namesIn(const QByteArray& folder)
{
    QSet<QByteArray> names;
    // A folder that cannot be opened gives an empty set, which then fails the comparison with the
    // expected names.
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        // "." and ".." are skipped so that only real entries are compared with the expected names.
        if (name != "." && name != "..")
            names.insert(name);
    }
    ::closedir(dir);
    return names;
}

// Each call gets its own RecordingHost, so events never mix between runs; the events are returned
// after withoutBusy has filtered them.
QStringList runBatch(const RemovalOptions& options, const QStringList& paths, bool inPlace = false)
{
    RecordingHost host;
    BatchRun(host, BatchRun::Config { RewriteEngine::Fast, inPlace }).run(options, paths);
    return host.withoutBusy();
}

// Removing "[" and "]" together with the middle turns "[x]s" into "s"; an empty results folder is
// what the in-place runs pass.
RemovalOptions bracketOptions(const QString& resultsFolder = {})
{
    RemovalOptions options;
    options.x = "[";
    options.y = "]";
    options.delimiterMode = DelimiterMode::RemoveDelimiters;
    options.resultsFolder = resultsFolder;
    return options;
}

const QString kDone = "message: Done. The files have been modified.";
// For example, doneFailing(1, 2) gives "message: Done. 1 of 2 files could not be processed; the
// messages above say why."
QString doneFailing(int failed, int count)
{
    return QString("message: Done. %1 of %2 files could not be processed; the messages above say why.")
        .arg(failed)
        .arg(count);
}

// Each test gets a fresh QTemporaryDir, which removes its whole tree when the fixture is
// destroyed.
class FileFaultTest : public ::testing::Test
{
protected:
    // QTemporaryDir creates its folder for the owner only, so without this chmod every
    // unprivileged case would already fail at the top folder.
    void SetUp() override
    {
        // "nobody" must reach into the tree for the permission cases.
        ASSERT_EQ(::chmod(raw(dir.path()).constData(), 0755), 0);
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    // mkpath creates any missing parents, but its mode follows the umask, so the mode is set
    // afterwards; 0700 on "in/closed" keeps "nobody" from searching it.
    void folder(const QString& relative, mode_t mode = 0755)
    {
        ASSERT_TRUE(QDir(dir.path()).mkpath(relative));
        ASSERT_EQ(::chmod(raw(path(relative)).constData(), mode), 0);
    }

    QTemporaryDir dir;
};

// A results folder on a tmpfs of 256 KiB, mounted for the test; it needs root.
class DiskFullTest : public FileFaultTest
{
protected:
    // GTEST_SKIP in SetUp skips the test body; mounted is set only after the mount succeeds, so
    // TearDown never unmounts a folder that was not mounted.
    void SetUp() override
    {
        FileFaultTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "mounting a small tmpfs needs root: the full-disk case is not tested";
        folder("small");
        if (::mount("tmpfs", raw(small()).constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here (" << std::strerror(errno)
                         << "): the full-disk case is not tested";
        mounted = true;
    }
    void TearDown() override
    {
        // MNT_DETACH detaches the tmpfs even if something still holds it, and this runs before the
        // temporary folder's tree is removed.
        if (mounted)
            ::umount2(raw(small()).constData(), MNT_DETACH);
    }
    // With no name, this gives the mount point itself.
    QString small(const QString& name = {}) const
    {
        return path("small") + (name.isEmpty() ? "" : "/" + name);
    }

    bool mounted = false;
};

} // namespace

TEST_F(DiskFullTest, resultTooBigForTheDisk_reportsNoSpaceAtItsStep_keepsTheOldFile_andGoesOn)
{
    folder("in");
    // The 400 KiB of 'b' that survive the rewrite cannot fit in a 256 KiB tmpfs, while the
    // four-byte small.txt still can.
    writeBytes(path("in/big.txt"), "[x]" + QByteArray(qsizetype(400) * 1024, 'b'));
    writeBytes(path("in/small.txt"), "[x]s");
    writeBytes(small("big.txt"), "old result");

    const QStringList events
        = runBatch(bracketOptions(small()), { path("in/big.txt"), path("in/small.txt") });

    EXPECT_EQ(events,
        QStringList(
            { "failure 160: No space left on device | " + small("big.txt"), doneFailing(1, 2), "idle" }));
    // The earlier result at the same path survives the failed write.
    EXPECT_EQ(readBytes(small("big.txt")), "old result");
    EXPECT_EQ(readBytes(small("small.txt")), "s");
    // Only the two result names remain, so no partial or temporary file is left behind.
    EXPECT_EQ(QDir(small()).entryList(QDir::Files | QDir::Hidden), QStringList({ "big.txt", "small.txt" }));
}

TEST_F(DiskFullTest, inPlaceOnAFullDisk_leavesTheInputWhole)
{
    // The new text needs room beside the old until it replaces it.
    const QByteArray input = "[x]" + QByteArray(qsizetype(150) * 1024, 'a');
    writeBytes(small("a.txt"), input);
    writeBytes(small("b.txt"), "[y]b");

    const QStringList events = runBatch(bracketOptions(), { small("a.txt"), small("b.txt") }, true);

    EXPECT_EQ(events,
        QStringList(
            { "failure 160: No space left on device | " + small("a.txt"), doneFailing(1, 2), "idle" }));
    EXPECT_EQ(readBytes(small("a.txt")), input);
    EXPECT_EQ(readBytes(small("b.txt")), "b");
    EXPECT_EQ(QDir(small()).entryList(QDir::Files | QDir::Hidden), QStringList({ "a.txt", "b.txt" }));
}

TEST_F(DiskFullTest, inPlaceOnANearlyFullDisk_succeedsWhereEachFileAloneWould)
{
    // Three files of 64 KiB fill three quarters of the disk; each result,
    // 28 KiB, fits beside its own input once the files replaced before it
    // are let go of, but not beside them all.
    QStringList paths;
    for (const char* name : { "a.txt", "b.txt", "c.txt" }) {
        // Each input is 1 + (36 KiB - 2) + 1 + 28 KiB = 64 KiB; three make 192 KiB, and 192 + 28 =
        // 220 KiB fits.
        writeBytes(small(name),
            "[" + QByteArray(qsizetype(36) * 1024 - 2, 'x') + "]" + QByteArray(qsizetype(28) * 1024, 'a'));
        paths << small(name);
    }
    const QStringList events = runBatch(bracketOptions(), paths, true);

    EXPECT_EQ(events, QStringList({ kDone, "idle" }));
    for (const QString& path : paths)
        EXPECT_EQ(readBytes(path), QByteArray(qsizetype(28) * 1024, 'a'));
}

TEST_F(FileFaultTest, permissionFaults_eachReportedAtItsStep_nothingLost)
{
    // Run as "nobody": unreadable input, input in a folder that may not be
    // searched, a results folder that may not be written, a file that may not
    // be replaced, between files that work.
    folder("in");
    folder("in/closed", 0700);
    folder("out", 0777);
    folder("readonly", 0555);
    writeBytes(path("in/ok.txt"), "[1]ok");
    writeBytes(path("in/secret.txt"), "[2]secret");
    // Mode 0200 lets the owner write but not read, so "nobody" cannot read the input.
    ASSERT_EQ(::chmod(raw(path("in/secret.txt")).constData(), 0200), 0);
    writeBytes(path("in/closed/hidden.txt"), "[3]hidden");
    writeBytes(path("out/fixed.txt"), "keep me");
    // Mode 0444 keeps the earlier result at out/fixed.txt from being replaced.
    ASSERT_EQ(::chmod(raw(path("out/fixed.txt")).constData(), 0444), 0);
    writeBytes(path("in/fixed.txt"), "[4]fixed");
    const QStringList paths
        = { path("in/ok.txt"), path("in/secret.txt"), path("in/closed/hidden.txt"), path("in/fixed.txt") };

    const QString intoOut
        = unprivileged::text([&] { return runBatch(bracketOptions(path("out")), paths).join('\n'); });
    // out/fixed.txt is reported twice, at steps 158 and 160, yet the count is 3 of 4, so failures
    // are counted per file.
    EXPECT_EQ(intoOut.split('\n'),
        QStringList({ "failure 114: Permission denied | " + path("out/secret.txt"),
            "failure 114: Permission denied | " + path("out/hidden.txt"),
            "failure 158: Permission denied | " + path("out/fixed.txt"),
            "failure 160: Bad file descriptor | " + path("out/fixed.txt"), doneFailing(3, 4), "idle" }));
    EXPECT_EQ(readBytes(path("out/ok.txt")), "ok");
    EXPECT_EQ(readBytes(path("out/fixed.txt")), "keep me");
    // No result is created for an input that could not be read.
    EXPECT_FALSE(QFile::exists(path("out/secret.txt")));

    const QString intoReadOnly = unprivileged::text(
        [&] { return runBatch(bracketOptions(path("readonly")), { paths[0] }).join('\n'); });
    EXPECT_EQ(intoReadOnly.split('\n'),
        QStringList({ "failure 158: Permission denied | " + path("readonly/ok.txt"),
            "failure 160: Bad file descriptor | " + path("readonly/ok.txt"), doneFailing(1, 1), "idle" }));
    // A refused results folder is left holding no entries at all, hidden ones included.
    EXPECT_TRUE(QDir(path("readonly")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    // Modes are reset before the inputs are read back, so the check sees their bytes and not their
    // permissions.
    for (const QString& input : paths)
        ASSERT_EQ(::chmod(raw(input).constData(), 0644), 0);
    EXPECT_EQ(readBytes(path("in/secret.txt")), "[2]secret");
    EXPECT_EQ(readBytes(path("in/closed/hidden.txt")), "[3]hidden");
}

TEST_F(FileFaultTest, readOnlyFileInPlace_isReportedAndKept)
{
    // Mode 0777 lets "nobody" create a new file beside ro.txt, so the failure comes only from
    // ro.txt's own mode 0444.
    folder("shared", 0777);
    writeBytes(path("shared/ro.txt"), "[x]read only");
    ASSERT_EQ(::chmod(raw(path("shared/ro.txt")).constData(), 0444), 0);
    writeBytes(path("shared/rw.txt"), "[x]writable");
    ASSERT_EQ(::chmod(raw(path("shared/rw.txt")).constData(), 0666), 0);

    const QString events = unprivileged::text([&] {
        return runBatch(bracketOptions(), { path("shared/ro.txt"), path("shared/rw.txt") }, true).join('\n');
    });
    EXPECT_EQ(events.split('\n'),
        QStringList({ "failure 158: Permission denied | " + path("shared/ro.txt"),
            "failure 160: Bad file descriptor | " + path("shared/ro.txt"), doneFailing(1, 2), "idle" }));
    EXPECT_EQ(readBytes(path("shared/ro.txt")), "[x]read only");
    EXPECT_EQ(readBytes(path("shared/rw.txt")), "writable");
    // Exactly the two inputs remain, with nothing left from the failed replacement.
    EXPECT_EQ(
        QDir(path("shared")).entryList(QDir::Files | QDir::Hidden), QStringList({ "ro.txt", "rw.txt" }));
}

TEST_F(FileFaultTest, pathsTooLong_areReportedNotTakenForMissingFiles)
{
    folder("out");
    // One path component of NAME_MAX + 1 units is longer than the file system allows.
    const QString tooLongName = path(QString(NAME_MAX + 1, 'n'));
    QString tooLongPath = path("");
    // Components of 200 units are appended until the length exceeds PATH_MAX, so each component
    // stays short but the whole path is too long.
    while (tooLongPath.size() <= PATH_MAX)
        tooLongPath += QString(200, 'p') + "/";
    tooLongPath += "a.txt";

    const QStringList events = runBatch(bracketOptions(path("out")), { tooLongName, tooLongPath });

    // Both failures are reported at step 114 as "File name too long", under the results-folder
    // path built from each file name.
    EXPECT_EQ(events,
        QStringList({ "failure 114: File name too long | " + path("out/" + QString(NAME_MAX + 1, 'n')),
            "failure 114: File name too long | " + path("out/a.txt"), doneFailing(2, 2), "idle" }));
}

TEST_F(FileFaultTest, longestNameAllowed_isRewrittenInPlace)
{
    // The temporary name beside it cannot be longer than the longest name.
    folder("in");
    // NAME_MAX - 4 units plus ".txt" make a name of exactly NAME_MAX units.
    const QString longest = path("in/" + QString(NAME_MAX - 4, 'l') + ".txt");
    writeBytes(longest, "[x]kept");
    EXPECT_EQ(runBatch(bracketOptions(), { longest }, true), QStringList({ kDone, "idle" }));
    EXPECT_EQ(readBytes(longest), "kept");
    // After the rewrite only one file remains in the folder, so no temporary name is left behind.
    EXPECT_EQ(QDir(path("in")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(FileFaultTest, unusualNames_walkedReadAndWrittenUnderTheirOwnBytes)
{
    // The names hold spaces, quotes, a newline, a leading dash, a backslash, wildcards and bytes
    // outside ASCII, some of them not valid UTF-8.
    const QByteArray names[] = { "with space.txt", "quote\"s.txt", "single'q.txt", "new\nline.txt",
        "-dash.txt", "caf\xC3\xA9 \xE2\x98\x83.txt", "bad\xFF\xFE.txt", "latin\xE9.txt", "back\\slash.txt",
        "*star?.txt" };
    // The folders' own names carry non-ASCII bytes as well, so the raw paths are built by
    // appending bytes.
    const QByteArray in = raw(path("in\xE9"));
    const QByteArray out = raw(path("out")) + "\xFF";
    ASSERT_EQ(::mkdir(in.constData(), 0755), 0);
    ASSERT_EQ(::mkdir(out.constData(), 0755), 0);
    QSet<QByteArray> expectedNames;
    for (const QByteArray& name : names) {
        // Each input's text is "[gone]" followed by its name, so the result equals the name only
        // if every output came from its own input.
        writeRaw(in + '/' + name, "[gone]" + name);
        expectedNames.insert(name);
    }

    // The folder scan must find all ten files by the extension "txt", passing the decoded folder
    // name.
    const ScanResult scan = FolderScan::addAllFilesInFolder(FileNameCodec::decode(in), "txt");
    ASSERT_EQ(scan.paths.size(), std::size(names));

    EXPECT_EQ(
        runBatch(bracketOptions(FileNameCodec::decode(out)), scan.paths), QStringList({ kDone, "idle" }));
    // Names are compared as bytes, so a single changed byte in any output name fails the test.
    EXPECT_EQ(namesIn(out), expectedNames);
    for (const QByteArray& name : names)
        EXPECT_EQ(readRaw(out + '/' + name), name) << name.constData();

    // The in-place run reuses the scanned paths, whose inputs still hold "[gone]", because the
    // first run wrote only into the results folder.
    EXPECT_EQ(runBatch(bracketOptions(), scan.paths, true), QStringList({ kDone, "idle" }));
    EXPECT_EQ(namesIn(in), expectedNames);
    for (const QByteArray& name : names)
        EXPECT_EQ(readRaw(in + '/' + name), name) << name.constData();
}
