// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <sys/xattr.h>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

using Outcome = testfiles::CliOutcome;

class CliUnixTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    Outcome cli(const QStringList& arguments, const QByteArray& input = {}) const
    {
        return testfiles::runCli(QStringList { "-x", "[", "-y", "]" } + arguments, dir.path(), input);
    }
    // Exit status of a shell line run in the folder, with vellumine-cli as $CLI.
    int shell(const QString& line) const
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CLI", testfiles::binaryPath("vellumine-cli"));
        process.setProcessEnvironment(environment);
        process.start("bash", { "-c", line });
        process.waitForFinished(60000);
        return process.exitCode();
    }

    QTemporaryDir dir;
};

} // namespace

// A message's placeholders are filled once: a name may hold "%2" itself.
TEST_F(CliUnixTest, nameHoldingAPlaceholder_isListedAsItIs)
{
    writeBytes(path("%2 %1.txt"), "[k]");
    EXPECT_EQ(cli({ "--dry-run", "%2 %1.txt" }).out, "would change %2 %1.txt (1 stretch)\n");
}

TEST_F(CliUnixTest, diffAppliedByPatchGivesTheBytesOfARealRun_andPreviewsWriteNothing)
{
    // Middles carry over between files, CR LF, a last line without a break,
    // a name with a space, changes far apart (two hunks), an unchanged file.
    QByteArray long_;
    for (int i = 0; i < 20; ++i)
        long_ += "line " + QByteArray::number(i) + (i == 3 || i == 15 ? " [k] x\r\n" : "\r\n");
    writeBytes(path("real/a.txt"), long_ + "end [gone");
    writeBytes(path("real/b c.txt"), "keep\n[k]\n[multi\nline]\nno break at the end [k]");
    writeBytes(path("real/same.txt"), "][");
    // A patch is bytes: these apply to the files as they lie on disk.
    writeBytes(path("real/w.txt"), "caf\xE9 [k]\r\n\xA9\n");
    writeBytes(path("real/u.txt"), QByteArray("\xFF\xFEk\0\n\0[\0k\0]\0\xE9\0\n\0", 16));
    const QStringList files = { "real/a.txt", "real/b c.txt", "real/same.txt", "real/w.txt", "real/u.txt" };
    ASSERT_EQ(shell("mkdir copy && cp -r real copy/"), 0);

    const Outcome diff = cli(QStringList { "-d", "--diff" } + files);
    EXPECT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    EXPECT_EQ(diff.out.count("@@ -"), 5) << diff.out.toStdString();
    const Outcome list = cli(QStringList { "-d", "--dry-run" } + files);
    EXPECT_TRUE(list.out.startsWith(
        "would change real/a.txt (2 stretches)\nwould change real/b c.txt (3 stretches)\n"));
    EXPECT_EQ(list.err, "5 files: 4 would change, 1 unchanged, 0 lacked the strings, 0 failed\n");
    EXPECT_EQ(cli({ "--dry-run", "-o", "nowhere", "real/a.txt" }).exitCode, 3); // the run would fail
    EXPECT_EQ(readBytes(path("real/b c.txt")).left(5), "keep\n");

    ASSERT_EQ(shell("$CLI -x '[' -y ']' -d --diff real/a.txt 'real/b c.txt' real/same.txt real/w.txt "
                    "real/u.txt > changes.diff"),
        0);
    ASSERT_EQ(shell("cd copy && patch -s -p1 < ../changes.diff"), 0);
    ASSERT_EQ(cli(QStringList { "-d", "--in-place" } + files).exitCode, 0);
    for (const char* name : { "a.txt", "b c.txt", "same.txt", "w.txt", "u.txt" })
        EXPECT_EQ(readBytes(path(QString("copy/real/") + name)), readBytes(path(QString("real/") + name)))
            << name;

    writeBytes(path("real/a.txt"), "[x]y");
    EXPECT_TRUE(cli({ "--diff", "--color=always", "real/a.txt" }).out.contains("\033[31m-[x]y"));
}

TEST_F(CliUnixTest, backupsKeepEachReplacedFile_noneForAnUnchangedOne)
{
    writeBytes(path("a.txt"), "a[1]");
    writeBytes(path("b.txt"), "b[]");
    const QByteArray a = QFile::encodeName(path("a.txt"));
    ASSERT_EQ(::setxattr(a.constData(), "user.note", "kept", 4, 0), 0);
    ASSERT_EQ(cli({ "--in-place", "--backup", "a.txt", "b.txt" }).exitCode, 0);
    EXPECT_EQ(readBytes(path("a.txt")), "a[]");
    char note[8] = {};
    EXPECT_EQ(::getxattr(a.constData(), "user.note", note, sizeof note), 4);
    EXPECT_STREQ(note, "kept");
    EXPECT_EQ(readBytes(path("a.txt~")), "a[1]");
    EXPECT_FALSE(QFileInfo::exists(path("b.txt~")));

    writeBytes(path("a.txt"), "a[2]");
    ASSERT_EQ(cli({ "--in-place", "--backup=.orig", "a.txt" }).exitCode, 0);
    EXPECT_EQ(readBytes(path("a.txt.orig")), "a[2]");
    EXPECT_EQ(readBytes(path("a.txt~")), "a[1]");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4); // no temporary left
    EXPECT_EQ(cli({ "-o", dir.path(), "--backup", "a.txt" }).exitCode, 2);
    EXPECT_EQ(cli({ "--in-place", "--backup=", "a.txt" }).exitCode, 2);

    // A look-alike of a temporary name is someone's own file, however old.
    ASSERT_EQ(
        shell("echo data > .precious.txt.vellumine-new && touch -d '2 hours ago' .precious.txt.vellumine-new"
              " && $CLI -x '[' -y ']' --in-place b.txt"),
        0);
    EXPECT_EQ(readBytes(path(".precious.txt.vellumine-new")), "data\n");
}

TEST_F(CliUnixTest, standardInputIsAFilter_andFileListsAreOneRunInOrder)
{
    const Outcome filtered = cli({ "-d", "-" }, "[a]b");
    EXPECT_EQ(filtered.out, "b");
    EXPECT_EQ(filtered.err, "");
    const Outcome untouched = cli({ "-d", "-" }, "no strings");
    EXPECT_EQ(untouched.out, "no strings");
    EXPECT_EQ(untouched.exitCode, 1);
    // UTF-16 read as bytes: big-endian, with an odd last byte.
    EXPECT_EQ(
        cli({ "-d", "-" }, QByteArray("\xFE\xFF\0[\0a\0]\0b\x7A", 11)).out, QByteArray("\xFE\xFF\0b\x7A", 5));

    // The second file becomes "[x]" only after the first file's middle "k".
    writeBytes(path("new\nline.txt"), "[k]");
    writeBytes(path("second.txt"), "[x[k]]");
    QDir(dir.path()).mkdir("out");
    const Outcome listed
        = cli({ "-d", "-o", "out", "--files-from", "-", "-0" }, QByteArray("new\nline.txt\0second.txt", 24));
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(readBytes(path("out/second.txt")), "[x]");
    EXPECT_EQ(readBytes(path("out/new\nline.txt")), "");
    // Every line of a list is a path, "-" too.
    writeBytes(path("-"), "[k]-");
    EXPECT_EQ(cli({ "-o", "out", "--files-from", "-" }, "-\n").exitCode, 0);
    EXPECT_EQ(readBytes(path("out/-")), "[]-");

    // A name with a newline stays on its line, quoted so that a shell reads it back.
    const Outcome failed = cli({ "-o", "nowhere", "new\nline.txt" });
    EXPECT_TRUE(failed.err.startsWith(
        "vellumine-cli: 'new'$'\\n''line.txt': cannot write 'nowhere/new'$'\\n''line.txt': "
        "results folder nowhere: No such file or directory\n"))
        << failed.err.toStdString();
}

TEST_F(CliUnixTest, aStopSignalEndsTheRunBetweenFiles_byThatSignal_unlessItWasIgnoredAtStart)
{
    // "-" keeps the run waiting on standard input after the first file.
    const auto start = [&](QProcess& process, const QString& shellPrefix) {
        writeBytes(path("first.txt"), "[a]1");
        writeBytes(path("last.txt"), "[a]2");
        process.setWorkingDirectory(dir.path());
        process.start("bash",
            { "-c", shellPrefix + "exec \"$0\" -x '[' -y ']' --in-place first.txt - last.txt",
                testfiles::binaryPath("vellumine-cli") });
        for (int i = 0; i < 500 && readBytes(path("first.txt")) != "[]1"; ++i)
            QThread::msleep(10);
    };
    QProcess process;
    start(process, "");
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(10000));
    // Ended by the signal itself, so that a calling script stops too.
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(process.exitCode(), SIGINT);
    EXPECT_EQ(readBytes(path("last.txt")), "[a]2");
    EXPECT_TRUE(process.readAllStandardError().endsWith(
        "stopped after 2 of 3 files: 1 written, 0 unchanged, 0 lacked the strings, 1 failed\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // nohup: a hangup ignored by whoever started the run does not stop it.
    QProcess ignoring;
    start(ignoring, "trap '' HUP; ");
    ::kill(pid_t(ignoring.processId()), SIGHUP);
    QThread::msleep(200);
    ignoring.closeWriteChannel();
    ASSERT_TRUE(ignoring.waitForFinished(10000));
    EXPECT_EQ(ignoring.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(readBytes(path("last.txt")), "[]2");
}

TEST_F(CliUnixTest, aStopSignalGivesUpALongFileInHand_leavingItAsItWas)
{
    // Forty thousand distinct middles: the literal engine's passes keep one
    // file in hand for far longer than the second a stop lets it finish in.
    QByteArray text;
    for (int i = 0; i < 40000; ++i)
        text += "[" + QByteArray::number(i) + "]x";
    writeBytes(path("long.txt"), text);
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(testfiles::binaryPath("vellumine-cli"),
        { "-x", "[", "-y", "]", "--engine", "literal", "--in-place", "long.txt" });
    ASSERT_TRUE(process.waitForStarted());
    QThread::msleep(500);
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(8000));
    EXPECT_EQ(process.exitCode(), SIGINT);
    EXPECT_EQ(readBytes(path("long.txt")), text);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_TRUE(process.readAllStandardError().endsWith("stopped after 0 of 1 file: 0 written, 0 unchanged, "
                                                        "0 lacked the strings, 0 failed\n"));
}

TEST_F(CliUnixTest, helpVersionUsageAndOutputThatCannotBeLost)
{
    writeBytes(path("f"), "a[b]c");
    const Outcome help = cli({ "--help-all", "--in-place", "f" });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("Examples:"));
    EXPECT_EQ(readBytes(path("f")), "a[b]c");
    const Outcome none = testfiles::runCli({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.startsWith("Usage: vellumine-cli")) << none.err.toStdString();
    EXPECT_TRUE(testfiles::runCli({ "-V" }).out.startsWith("vellumine-cli "));
    EXPECT_EQ(cli({ "-o", "", "f" }).exitCode, 2);

    // A reader of stderr that goes away leaves the batch to finish.
    for (int i = 0; i < 200; ++i)
        writeBytes(path(QString("n%1.txt").arg(i)), "none");
    QDir(dir.path()).mkdir("out");
    EXPECT_EQ(
        shell("$CLI -x '[' -y ']' -o out n*.txt f 2>&1 | head -c1 >/dev/null; exit ${PIPESTATUS[0]}"), 1);
    EXPECT_EQ(readBytes(path("out/f")), "a[]c");

    // A reader of stdout that goes away ends a preview quietly, as it ends diff.
    for (int i = 0; i < 200; ++i)
        writeBytes(path(QString("n%1.txt").arg(i)), "[x]" + QByteArray(1000, 'a') + '\n');
    EXPECT_EQ(
        shell("$CLI -x '[' -y ']' --diff n*.txt 2>err | head -2 >/dev/null; exit ${PIPESTATUS[0]}"), 141);
    EXPECT_EQ(readBytes(path("err")), "");
}

TEST_F(CliUnixTest, onlyAWriterWaits_andNamesThatAreNotPrintableUtf8AreQuotedAsLsQuotesThem)
{
    // Another program merely reads f.txt, under a shared lock.
    writeBytes(path("f.txt"), "[a]b");
    EXPECT_EQ(shell("exec 9<f.txt && flock -s 9 && timeout 5 $CLI -x '[' -y ']' --diff f.txt 9<&- >/dev/null"
                    " && timeout 5 $CLI -x '[' -y ']' --in-place f.txt 9<&-"),
        0);
    EXPECT_EQ(readBytes(path("f.txt")), "[]b");

    // A raw 0x9B, invalid UTF-8, the C1 control U+009B; printable UTF-8 as it is.
    EXPECT_EQ(shell("names=($'a\\x9b' $'bad\\xff\\xfe' $'c1\\xc2\\x9b' $'caf\\xc3\\xa9' $'t\\tab')"
                    " && touch \"${names[@]}\""
                    " && for f in \"${names[@]}\"; do echo \"String not found in: $(LC_ALL=C.UTF-8 ls"
                    " --quoting-style=shell-escape -- \"$f\")\"; done > want"
                    " && ($CLI -x '[' -y ']' --dry-run \"${names[@]}\" 2> got; head -n 5 got | cmp - want)"),
        0)
        << readBytes(path("got")).toStdString();
}
