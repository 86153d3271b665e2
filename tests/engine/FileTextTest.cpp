// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileText.h"
#include "engine/GuardedCommand.h"
#include "engine/ResultFile.h"
#include "platform/TemporaryName.h"
#include "support/TestFiles.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

// The share of a file's pages in the page cache, after asking the system to
// drop them (`drop`).
double cachedShare(const QString& path, bool drop = false)
{
    // Dirty pages are flushed with fdatasync before POSIX_FADV_DONTNEED, because the kernel drops
    // only clean pages from the cache; without a drop, POSIX_FADV_NORMAL just opens the way to
    // mapping the file. An empty file cannot be mapped, so it yields -1 like any other failed
    // step.
    QFile file(path);
    const auto bytes = std::size_t(file.size());
    void* const mapped = file.open(QIODevice::ReadOnly) && (!drop || ::fdatasync(file.handle()) == 0)
            && ::posix_fadvise(file.handle(), 0, 0, drop ? POSIX_FADV_DONTNEED : POSIX_FADV_NORMAL) == 0
        ? ::mmap(nullptr, bytes, PROT_READ, MAP_SHARED, file.handle(), 0)
        : MAP_FAILED;
    // One entry per 4096-byte page, rounded up: a 5000-byte file gives 2 entries, a 68 MiB file
    // 17408.
    std::vector<unsigned char> pages((bytes + 4095) / 4096);
    // A negative share tells the caller the measurement could not be made, not that nothing is
    // cached.
    if (mapped == MAP_FAILED)
        return -1;
    // mincore fills one byte per page and sets its lowest bit when that page is resident; the
    // mapping is not needed once the bytes are filled in.
    const bool asked = ::mincore(mapped, bytes, pages.data()) == 0;
    ::munmap(mapped, bytes);
    const auto cached
        = std::count_if(pages.begin(), pages.end(), [](unsigned char page) { return page & 1; });
    // For example, 8704 resident pages out of 17408 gives 0.5.
    return asked ? double(cached) / double(pages.size()) : -1;
}

// The whole file as text, as a run reads it.
FileText ReadWholeFile(const QString& path)
{
    // The format and source identity travel with the text, so a later WriteResultFile can encode
    // the same way and recognise an unchanged input.
    FileBytes raw = ReadWholeFileBytes(path);
    return FileText { TextOfFile(raw), raw.format, raw.source };
}

// A result created, written and closed in one go, as a run writes it.
void WriteResultFile(
    const QString& outputPath, QStringView text, const TextFormat& format, const FileIdentity& source = {})
{
    // The steps must come in this order: write needs the descriptor that create opens, and a
    // failed create leaves write with none.
    ResultFile file(text, format, source);
    file.create(outputPath);
    file.write();
    file.close();
}

// Each test gets a fresh temporary folder, removed with its contents when the fixture is
// destroyed.
class FileTextTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Returns the description of a CommandError thrown by the action, or an empty string when it
    // finishes; any other exception propagates to the test.
    static QString failureOf(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const CommandError& error) {
            return error.description();
        }
        return {};
    }

    // Hidden entries are included because temporary names start with a dot, so tests can see
    // whether one was left behind.
    QStringList entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    // A folder "locked" holding "a.txt" with `contents`, which an unprivileged
    // user may read but not write into. It is unlocked again at the end.
    void makeLockedFolder(const QByteArray& contents)
    {
        // The unprivileged user must be able to search the test folder to reach anything inside
        // it.
        ASSERT_TRUE(
            QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
        QDir(dir.path()).mkdir("locked");
        writeBytes(path("locked/a.txt"), contents);
        // The file itself stays writable by others, so a refusal can come only from the folder's
        // missing write permission.
        QFile::setPermissions(
            path("locked/a.txt"), kReadOnly | QFileDevice::WriteOwner | QFileDevice::WriteOther);
        QFile::setPermissions(path("locked"), kReadOnly);
        locked = true;
    }

    void TearDown() override
    {
        // The owner gets write permission back so the folder and its file can be removed with the
        // temporary folder.
        if (locked)
            QFile::setPermissions(path("locked"), kReadOnly | QFileDevice::WriteOwner);
    }

    // Read and search for owner and others, nothing for the group, and write for no one.
    static constexpr QFileDevice::Permissions kReadOnly
        = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QTemporaryDir dir;
    // Set by makeLockedFolder so TearDown knows there is a folder to unlock.
    bool locked = false;
};

// Uses lstat, so for a symbolic link the link's own inode and mode are returned, not those of its
// target.
struct stat statOf(const QString& path)
{
    struct stat info = {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

TEST_F(FileTextTest, readWholeFile_readsMissingAndEmptyFilesAsEmptyText)
{
    // A missing file does not fail the read; it gives the same empty text as a zero-byte file.
    EXPECT_EQ(ReadWholeFile(path("missing.txt")).text, QString());
    writeBytes(path("empty.txt"), {});
    const FileText empty = ReadWholeFile(path("empty.txt"));
    EXPECT_EQ(empty.text, QString());
    EXPECT_TRUE(empty.text.isEmpty());
}

TEST_F(FileTextTest, readWholeFile_decodesAndRemembersTheEncoding)
{
    // FF FE is the UTF-16LE byte order mark, followed by the code units for "AB".
    writeBytes(path("le.txt"), QByteArray("\xFF\xFE\x41\x00\x42\x00", 6));
    const FileText le = ReadWholeFile(path("le.txt"));
    // The mark is kept in the text as U+FEFF, so a write-back can reproduce it.
    EXPECT_EQ(le.text, QStringView(u"\uFEFFAB").toString());
    EXPECT_EQ(le.format.encoding, TextEncoding::Utf16LE);

    // A lone E9 is not valid UTF-8, so detection falls back to Windows-1252, where it is é; the CR
    // LF is kept unchanged.
    writeBytes(path("ansi.txt"), "a\r\n\xE9");
    const FileText ansi = ReadWholeFile(path("ansi.txt"));
    EXPECT_EQ(ansi.text, QStringView(u"a\r\n\u00E9").toString());
    EXPECT_EQ(ansi.format.encoding, TextEncoding::Windows1252);
    // The source identity is recorded for an existing file.
    EXPECT_TRUE(ansi.source.valid);
}

TEST_F(FileTextTest, aFileLeftUnread_hasTheEncodingItsWholeBytesGive_readWholeAfterAll_theBytes)
{
    // A character, or a broken one, across the edge of the pieces of four
    // megabytes it is checked in.
    const QByteArray endings[] = { "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC3", "\xE2\x82z" };
    for (int before = 1; before <= 3; ++before) {
        for (const QByteArray& ending : endings) {
            // With before = 1 and the three-byte "€", the first byte sits at offset 4194303 and
            // the other two start the next piece; the last two endings are broken sequences
            // ("\xC3" before "b", "\xE2\x82" before "z").
            const QByteArray bytes = QByteArray((4 << 20) - before, 'a') + ending + "b";
            writeBytes(path("big.txt"), bytes);
            // With 0 as the second argument the content is left unread, as the next line checks,
            // yet the format must still be decided.
            FileBytes raw = ReadWholeFileBytes(path("big.txt"), 0);
            ASSERT_TRUE(raw.unread && raw.bytes.empty());
            // Checking piece by piece must reach the same verdict as detecting over all the bytes
            // at once.
            EXPECT_EQ(raw.format, TextCodec::detect(bytes)) << before << " " << ending.toHex().toStdString();
            ASSERT_TRUE(ReadUnreadWhole(raw));
            // After the deferred read, the bytes must match those written exactly, including the
            // broken sequences.
            EXPECT_TRUE(BytesOfFile(raw) == bytes);
        }
    }
    // A stop asked while its encoding is decided ends the read.
    EXPECT_THROW(ReadWholeFileBytes(path("big.txt"), 0, [] { return true; }), ReadGivenUp);
}

TEST_F(FileTextTest, aBigFileReadWhole_isCheckedAsItArrives_toItsLastByte)
{
    // Over 16 MB, checked on a thread that trails the read: a character
    // across the edge of two reads, and a last byte that decides.
    QByteArray bytes = QByteArray((17 << 20) + 3, 'a');
    // Writes C3 A9 at offsets 1048575 and 1048576, keeping the length at 17825795 bytes.
    bytes.replace((1 << 20) - 1, 2, "\xC3\xA9");
    writeBytes(path("big.txt"), bytes);
    // Plain ASCII plus one valid é is read as UTF-8.
    EXPECT_EQ(ReadWholeFileBytes(path("big.txt")).format.encoding, TextEncoding::Utf8);
    // A single E9 after more than 17 MB makes the whole file invalid UTF-8, so the encoding can
    // only be settled at the very last byte.
    writeBytes(path("big.txt"), bytes + "\xE9");
    EXPECT_EQ(ReadWholeFileBytes(path("big.txt")).format.encoding, TextEncoding::Windows1252);
}

TEST_F(FileTextTest, aBigFileReadWhole_leavesThePageCacheAsItFoundIt)
{
    writeBytes(path("big.txt"), QByteArray(68 << 20, 'a'));
    // If more than a tenth of the pages stay resident after the drop, or the measurement fails,
    // the check cannot tell anything.
    const double kept = cachedShare(path("big.txt"), /*drop=*/true);
    if (kept < 0 || kept > 0.1)
        GTEST_SKIP() << "the file system keeps its files' pages (tmpfs)";
    ASSERT_EQ(ReadWholeFileBytes(path("big.txt")).bytes.size(), std::size_t(68 << 20));
    // Reading the file whole must not leave most of its pages behind in the cache.
    EXPECT_LT(cachedShare(path("big.txt")), 0.6);
    // Read once more after the system read it whole: it stays.
    readBytes(path("big.txt"));
    ASSERT_EQ(ReadWholeFileBytes(path("big.txt")).bytes.size(), std::size_t(68 << 20));
    // Pages that were already cached before the read must still be there afterwards.
    EXPECT_GT(cachedShare(path("big.txt")), 0.99);
}

TEST_F(FileTextTest, aBigFileReadWhole_failsWithWhatItsFollowerThrew)
{
    // Thrown on the thread that trails the read, it must fail the read.
    writeBytes(path("big.txt"), QByteArray(17 << 20, 'a'));
    // Leaves the content unread so ReadUnreadWhole can be given a follower.
    FileBytes file = ReadWholeFileBytes(path("big.txt"), /*unreadFrom=*/1);
    // The follower sees the prefix filled so far and throws once it passes 1 MiB, well before the
    // 17 MiB end.
    const ReadFollower follow = [](std::string_view filled, bool) {
        if (filled.size() > (1 << 20))
            throw std::runtime_error("no room");
    };
    // The follower's exception type must reach the caller of ReadUnreadWhole unchanged.
    EXPECT_THROW((void)ReadUnreadWhole(file, follow), std::runtime_error);
}

TEST_F(FileTextTest, readWholeFile_failsOnAFolderWithThePlatformText)
{
    // The expected description is the platform's text for EISDIR.
    EXPECT_EQ(failureOf([&] { ReadWholeFile(dir.path()); }), "Is a directory");
}

TEST_F(FileTextTest, readWholeFile_failsWhenPermissionIsDenied)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
    writeBytes(path("secret.txt"), "x");
    // The owner may only write, so nobody may read; root ignores permission bits, so the read is
    // made through unprivileged::text and its returned description compared.
    QFile::setPermissions(path("secret.txt"), QFileDevice::WriteOwner);
    EXPECT_EQ(unprivileged::text([&] { return failureOf([&] { ReadWholeFile(path("secret.txt")); }); }),
        "Permission denied");
}

TEST_F(FileTextTest, writeResultFile_writesEachEncodingBackAsRead)
{
    // UTF-16LE with mark, UTF-16BE with mark, Windows-1252 and UTF-8 with mark; the 11-byte
    // big-endian input ends in a lone byte after its last full code unit.
    const QByteArray inputs[] = {
        QByteArray("\xFF\xFE[\0a\0]\0b\0", 10),
        QByteArray("\xFE\xFF\0[\0a\0]\0b\x7A", 11),
        QByteArray("[a]b \xE9"),
        QByteArray("\xEF\xBB\xBF[a]b \xC3\xA9"),
    };
    // Each expected output is its input without the "a", still carrying the same mark, the same
    // encoding of é and, for big-endian, the same trailing lone byte.
    const QByteArray expected[] = {
        QByteArray("\xFF\xFE[\0]\0b\0", 8),
        QByteArray("\xFE\xFF\0[\0]\0b\x7A", 9),
        QByteArray("[]b \xE9"),
        QByteArray("\xEF\xBB\xBF[]b \xC3\xA9"),
    };
    for (int i = 0; i < 4; ++i) {
        writeBytes(path("in.txt"), inputs[i]);
        FileText file = ReadWholeFile(path("in.txt"));
        file.text.replace("[a]", "[]");
        WriteResultFile(path("out.txt"), file.text, file.format, file.source);
        EXPECT_EQ(readBytes(path("out.txt")), expected[i]) << i;
    }
}

TEST_F(FileTextTest, resultFileOfBytes_writesThemAll_aMegabyteAtATimeWithTheLastShort)
{
    // 3145733 bytes: three whole megabytes and a short last piece of 5 bytes.
    QByteArray bytes((3 << 20) + 5, Qt::Uninitialized);
    // The prime period 251 never lines up with a megabyte, so a repeated, dropped or shifted piece
    // would change the bytes compared.
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    ResultFile file(bytes);
    file.create(path("out.txt"));
    file.write();
    file.close();
    EXPECT_TRUE(readBytes(path("out.txt")) == bytes);
}

TEST_F(FileTextTest, writeResultFile_writesTheEmptyTextAsAnEmptyFile)
{
    // Empty text with a default format must still create the file, with zero bytes.
    WriteResultFile(path("out.txt"), QString(), TextFormat());
    EXPECT_TRUE(QFileInfo::exists(path("out.txt")));
    EXPECT_EQ(readBytes(path("out.txt")), QByteArray());
}

TEST_F(FileTextTest, writeResultFile_reportsWhyTheOutputCannotBeCreated)
{
    writeBytes(path("plain"), "x");
    QDir(dir.path()).mkdir("folder");
    struct Case {
        QString output;
        const char* description;
    };
    // A missing parent folder, a parent that is a plain file, and an output that is itself a
    // folder, each with the platform's text.
    const Case cases[] = {
        { path("missing/out.txt"), "No such file or directory" },
        { path("plain/out.txt"), "Not a directory" },
        { path("folder"), "Is a directory" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { WriteResultFile(c.output, u"text", TextFormat()); }), c.description)
            << c.output.toStdString();
}

TEST_F(FileTextTest, writeResultFile_intoAReadOnlyFolderIsPermissionDeniedAndKeepsTheOldFile)
{
    makeLockedFolder("old");
    EXPECT_EQ(unprivileged::text([&] {
        return failureOf([&] { WriteResultFile(path("locked/a.txt"), u"new", TextFormat()); });
    }),
        "Permission denied");
    // The refused write leaves the old contents in place.
    EXPECT_EQ(readBytes(path("locked/a.txt")), "old");
}

TEST_F(FileTextTest, writeResultFile_overAWriteProtectedFileIsPermissionDenied)
{
    // Others may also write into the folder, so only the file's own read-only mode can refuse.
    ASSERT_TRUE(QFile::setPermissions(
        dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther | QFileDevice::WriteOther));
    writeBytes(path("a.txt"), "old");
    QFile::setPermissions(path("a.txt"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // Though the folder would allow another file to be created and renamed over a.txt, the write
    // must still be refused and the old bytes kept.
    EXPECT_EQ(unprivileged::text(
                  [&] { return failureOf([&] { WriteResultFile(path("a.txt"), u"new", TextFormat()); }); }),
        "Permission denied");
    EXPECT_EQ(readBytes(path("a.txt")), "old");
}

TEST_F(FileTextTest, writeResultFile_shortWriteKeepsTheOldFileAndReportsNoSpace)
{
    // A file size limit makes writes stop short as a full disk does.
    writeBytes(path("a.txt"), "old contents");
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // 4096 bytes cannot hold the 100000-character text, so the write stops short.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString big(100000, QChar('x'));
    const QString failure = failureOf([&] { WriteResultFile(path("a.txt"), big, TextFormat()); });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // The expected description is the full-disk text, not a file-size one.
    EXPECT_EQ(failure, "No space left on device");
    EXPECT_EQ(readBytes(path("a.txt")), "old contents");
    EXPECT_EQ(entries(), QStringList({ "a.txt" })); // no temporary file left behind
}

TEST_F(FileTextTest, writeResultFile_keepsPermissionBitsAndOwner)
{
    writeBytes(path("a.txt"), "old");
    // Mode 0640 differs from the usual default, so a replacement made with default permissions
    // would be noticed.
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.txt")).constData(), 0640), 0);
    // Only root can give the file another owner and group, which makes keeping them a real check.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path("a.txt")).constData(), 12345, 23456), 0);
    }
    const struct stat before = statOf(path("a.txt"));
    WriteResultFile(path("a.txt"), u"new", TextFormat());
    const struct stat after = statOf(path("a.txt"));
    EXPECT_EQ(readBytes(path("a.txt")), "new");
    // 07777 also covers the setuid, setgid and sticky bits, so none may appear or vanish.
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
}

TEST_F(FileTextTest, writeResultFile_throughASymbolicLinkReplacesItsTarget)
{
    QDir(dir.path()).mkdir("real");
    writeBytes(path("real/a.txt"), "old");
    // link.txt points at real/a.txt; dangling.txt points at real/new.txt, which does not exist
    // yet.
    ASSERT_TRUE(QFile::link(path("real/a.txt"), path("link.txt")));
    ASSERT_TRUE(QFile::link(path("real/new.txt"), path("dangling.txt")));

    WriteResultFile(path("link.txt"), u"new", TextFormat());
    // The link stays a link, and the file it points to gets the new contents.
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(readBytes(path("real/a.txt")), "new");

    WriteResultFile(path("dangling.txt"), u"made", TextFormat());
    EXPECT_TRUE(QFileInfo(path("dangling.txt")).isSymLink());
    // A link whose target is missing gets that target created.
    EXPECT_EQ(readBytes(path("real/new.txt")), "made");
}

TEST_F(FileTextTest, writeResultFile_leavesAnUnchangedInputUntouched)
{
    writeBytes(path("a.txt"), "same \xE9 bytes");
    const struct stat before = statOf(path("a.txt"));
    ::usleep(20000);
    const FileText file = ReadWholeFile(path("a.txt"));
    ResultFile out(file.text, file.format, file.source);
    out.create(path("a.txt"));
    out.write();
    out.close();
    // The same bytes written back to their own source are detected, and the file is not replaced.
    EXPECT_TRUE(out.leftUntouched());
    const struct stat after = statOf(path("a.txt"));
    // Same inode and same modification time to the nanosecond: the file was neither replaced nor
    // written.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(entries(), QStringList({ "a.txt" }));
}

TEST_F(FileTextTest, writeResultFile_writesAChangedInputOrAnIdenticalOtherFile)
{
    writeBytes(path("a.txt"), "text");
    writeBytes(path("copy.txt"), "text");
    const FileText file = ReadWholeFile(path("a.txt"));
    // copy.txt holds the same bytes but is not the source, so it must still be replaced, as its
    // new inode shows.
    const ino_t copyInode = statOf(path("copy.txt")).st_ino;
    WriteResultFile(path("copy.txt"), file.text, file.format, file.source);
    EXPECT_NE(statOf(path("copy.txt")).st_ino, copyInode); // another file: always written

    const ino_t inputInode = statOf(path("a.txt")).st_ino;
    // Changed text replaces the input, which also gets a new inode.
    WriteResultFile(path("a.txt"), u"text!", file.format, file.source);
    EXPECT_EQ(readBytes(path("a.txt")), "text!");
    EXPECT_NE(statOf(path("a.txt")).st_ino, inputInode);

    // A prefix of the old bytes is a change too.
    const FileText longer = ReadWholeFile(path("a.txt"));
    // "text" is a prefix of the current "text!", yet it must still count as a change and be
    // written.
    WriteResultFile(path("a.txt"), u"text", longer.format, longer.source);
    EXPECT_EQ(readBytes(path("a.txt")), "text");
}

TEST_F(FileTextTest, resultFile_writeWithoutCreateIsBadFileDescriptor)
{
    ResultFile out(u"x", TextFormat());
    // Creating fails because the parent folder is missing.
    EXPECT_EQ(failureOf([&] { out.create(path("missing/a.txt")); }), "No such file or directory");
    // With no file created, write has no descriptor to use.
    EXPECT_EQ(failureOf([&] { out.write(); }), "Bad file descriptor");
    // Closing after a failed create reports nothing.
    EXPECT_EQ(failureOf([&] { out.close(); }), QString());
}

TEST_F(FileTextTest, pipesAreNeitherReadNorReplaced)
{
    // Opening a FIFO for reading would block until a writer appears; both the read and the write
    // must refuse it first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    EXPECT_EQ(failureOf([&] { ReadWholeFile(path("pipe")); }), "not a regular file");
    EXPECT_EQ(failureOf([&] { WriteResultFile(path("pipe"), u"x", TextFormat()); }), "not a regular file");
    // The pipe is still a FIFO, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(statOf(path("pipe")).st_mode));
}

TEST_F(FileTextTest, unchangedInputInAReadOnlyFolderNeedsNoWriting)
{
    // The folder cannot be written into, yet reading and writing back the same contents needs no
    // write, so no failure is expected.
    makeLockedFolder("same");
    EXPECT_EQ(unprivileged::text([&] {
        return failureOf([&] {
            const FileText file = ReadWholeFile(path("locked/a.txt"));
            WriteResultFile(path("locked/a.txt"), file.text, file.format, file.source);
        });
    }),
        QString());
}

TEST_F(FileTextTest, temporaryNameLookAlikes_areNeverTouchedByAWrite_oneInUseIsLeftAlone)
{
    writeBytes(path("a.txt"), "old");
    // A user's file that merely looks like a temporary name.
    writeBytes(path(".a.txt.vellumine-new"), "someone's own file");
    // The temporary name for inode 1, held under an exclusive flock below to show it is in use.
    const QString held = path(QString::fromLatin1(TemporaryName::of("a.txt", 1)));
    writeBytes(held, "being written");
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // The write must go ahead while both look-alikes stay untouched.
    WriteResultFile(path("a.txt"), u"new", TextFormat());
    ::close(fd);
    EXPECT_EQ(readBytes(path("a.txt")), "new");
    EXPECT_EQ(readBytes(path(".a.txt.vellumine-new")), "someone's own file");
    EXPECT_EQ(readBytes(held), "being written");
    // a.txt, the look-alike and the held file; the write leaves no temporary of its own.
    EXPECT_EQ(entries().size(), 3);
}

TEST_F(FileTextTest, strayTemporaryFiles_provablyOursAndUnheld_areRemoved_lookAlikesAreNot)
{
    // Ours: named after its own inode, as only its writer could name it.
    const auto stray = [&](const QString& target) {
        writeBytes(path("x"), "half a result");
        // Renaming keeps the inode, so the new name matches the file's own inode, as only its
        // writer could produce it.
        QString name = QString::fromLatin1(TemporaryName::of(target.toLatin1(), statOf(path("x")).st_ino));
        EXPECT_TRUE(QFile::rename(path("x"), path(name)));
        return name;
    };
    // Ours and unheld, so it must be removed.
    const QString old = stray("old.txt");
    // Ours, but locked below, so it must stay.
    const QString held = stray("held.txt");
    writeBytes(path(".precious.txt.vellumine-new"), "a user's file");
    // Carries the temporary name for inode 1, which is not its own inode, so it must stay.
    writeBytes(path(QString::fromLatin1(TemporaryName::of("copy.txt", 1))), "not its inode");
    const int fd = ::open(QFile::encodeName(path(held)).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    RemoveStrayTemporaries(dir.path());
    ::close(fd);
    EXPECT_FALSE(QFileInfo::exists(path(old)));
    EXPECT_EQ(entries(),
        QStringList(
            { QString::fromLatin1(TemporaryName::of("copy.txt", 1)), held, ".precious.txt.vellumine-new" }));
}
