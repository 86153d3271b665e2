// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BatchRun.h"
#include "engine/FileText.h"
#include "engine/OutputPath.h"
#include "engine/RecordingHost.h"
#include "platform/SpareThread.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <utility>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

// Each test gets a fresh temporary folder with "in" and "out", and one RecordingHost. The host's
// events and stop counter persist over all runs of that test.
class BatchRunTest : public ::testing::Test
{
protected:
    // These are the defaults the tests start from: X "[", Y "]" and the delimiters removed, so
    // "a[x]b" becomes "ab". Results go to the "out" folder.
    void SetUp() override
    {
        QDir(dir.path()).mkdir("in");
        QDir(dir.path()).mkdir("out");
        options.x = "[";
        options.y = "]";
        options.delimiterMode = DelimiterMode::RemoveDelimiters;
        options.resultsFolder = out();
    }

    QString in(const QString& name) const { return dir.filePath("in/" + name); }
    QString out() const { return dir.filePath("out"); }
    QString out(const QString& name) const { return dir.filePath("out/" + name); }

    // A new BatchRun is built for each call, so nothing from one run reaches the next. Unless the
    // config brings its own stop counter, it points at host.stops, which a test raises to ask for
    // a stop.
    BatchRunSummary run(const QStringList& paths, BatchRun::Config config = {})
    {
        if (!config.stopRequests)
            config.stopRequests = &host.stops;
        BatchRun batch(host, std::move(config));
        return batch.run(options, paths);
    }

    QTemporaryDir dir;
    RemovalOptions options;
    RecordingHost host;
};

} // namespace

// OutputPath joins folder and file name with a plain "/" and keeps any doubled slash. Only an
// empty folder or "/" itself is repaired, both giving "/a.txt". A path ending in "/" has an empty
// name, so only the folder and its slash remain.
TEST(OutputPath, joinsFolderAndNameAndRepairsOnlyTheRoot)
{
    struct Case {
        QString folder;
        QString path;
        QString expected;
    };
    const Case cases[] = {
        { "/", "/in/a.txt", "/a.txt" },
        { "/out/", "/in/a.txt", "/out//a.txt" },
        { "", "/in/a.txt", "/a.txt" },
        { "/out", "a.txt", "/out/a.txt" },
        { "/out", "/in/dir/", "/out/" },
        { "//", "/in/a.txt", "//a.txt" },
        { "rel", "/in/a.txt", "rel/a.txt" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputPath(c.folder, c.path), c.expected)
            << c.folder.toStdString() << " " << c.path.toStdString();
    // The name is split off at the last '/' only, so a backslash stays inside it. A bare name's
    // folder is ".", and a file at the root has "/" as its folder.
    EXPECT_EQ(FileNameOf("a.txt"), "a.txt");
    EXPECT_EQ(FileNameOf("/x/y\\z.txt"), "y\\z.txt");
    EXPECT_EQ(FolderOf("a.txt"), ".");
    EXPECT_EQ(FolderOf("/a.txt"), "/");
    EXPECT_EQ(FolderOf("/in/a.txt"), "/in");
}

// With X empty, the run posts a single message and returns refused; no "busy" or "idle" event
// brackets it.
TEST_F(BatchRunTest, emptyStartStringRefusesWithoutTouchingThePointer)
{
    options.x.clear();
    const BatchRunSummary summary = run({});
    EXPECT_TRUE(summary.refused);
    EXPECT_EQ(host.events,
        QStringList(
            { "message: Fill out starting text (or character) and fill out ending text (or character)." }));
}

TEST_F(BatchRunTest, emptyListRefusesWithoutTouchingThePointer)
{
    EXPECT_TRUE(run({}).refused);
    EXPECT_EQ(host.events, QStringList({ "message: No files in list." }));
}

// A file with "[" but no "]" after it gets a message and no result file, and the run goes on in
// list order. It counts as not found, not as a failure.
TEST_F(BatchRunTest, threeFilesOfWhichTheSecondLacksY_inListOrder)
{
    writeBytes(in("1.txt"), "a[x]b");
    writeBytes(in("2.txt"), "a[x");
    writeBytes(in("3.txt"), "[y]c");
    const BatchRunSummary summary = run({ in("1.txt"), in("2.txt"), in("3.txt") });
    EXPECT_EQ(host.events,
        QStringList({ "busy", "message: String not found in: " + in("2.txt"),
            "message: Done. The files have been modified.", "idle" }));
    EXPECT_EQ(readBytes(out("1.txt")), "ab");
    EXPECT_FALSE(QFileInfo::exists(out("2.txt")));
    EXPECT_EQ(readBytes(out("3.txt")), "c");
    EXPECT_EQ(summary.written, 2);
    EXPECT_EQ(summary.notFound, 1);
    EXPECT_EQ(summary.failures, 0);
}

// A middle found in an earlier file is removed from later ones too: with "k" from 1.txt, "[x[k]]"
// loses "[k]" and ends as "[x]". The second run starts with no middles, so the stretch "[x[k]"
// goes and "]" is left.
TEST_F(BatchRunTest, middlesCarryOverToLaterFilesButNotToTheNextRun)
{
    writeBytes(in("1.txt"), "[k]");
    writeBytes(in("2.txt"), "[x[k]]");
    run({ in("1.txt"), in("2.txt") });
    EXPECT_EQ(readBytes(out("2.txt")), "[x]");
    run({ in("2.txt") });
    EXPECT_EQ(readBytes(out("2.txt")), "]");
}

// A path that does not exist and a file of no bytes are both reported as lacking the strings
// rather than as failures. Neither gets a result file.
TEST_F(BatchRunTest, missingAndEmptyFilesAreReportedAsLackingTheStrings)
{
    writeBytes(in("empty.txt"), {});
    run({ in("missing.txt"), in("empty.txt") });
    EXPECT_EQ(host.withoutBusy(),
        QStringList({ "message: String not found in: " + in("missing.txt"),
            "message: String not found in: " + in("empty.txt"),
            "message: Done. The files have been modified.", "idle" }));
    EXPECT_FALSE(QFileInfo::exists(out("empty.txt")));
}

// With the results folder missing, each file that has a stretch is reported twice for its target,
// at 158 and then at 160. A file without a stretch still gets only the not-found message. Inputs
// stay unchanged, the run reaches the last file, and the closing message counts failed files (2),
// not failures (4).
TEST_F(BatchRunTest, missingResultsFolderReportsSteps158And160ForEachFileAndGoesOn)
{
    writeBytes(in("a.txt"), "[a]");
    writeBytes(in("b.txt"), "none");
    writeBytes(in("c.txt"), "[c]");
    options.resultsFolder = dir.filePath("nowhere");
    const BatchRunSummary summary = run({ in("a.txt"), in("b.txt"), in("c.txt") });
    const QString outA = dir.filePath("nowhere/a.txt");
    const QString outC = dir.filePath("nowhere/c.txt");
    EXPECT_EQ(host.withoutBusy(),
        QStringList({ "failure 158: No such file or directory | " + outA,
            "failure 160: Bad file descriptor | " + outA, "message: String not found in: " + in("b.txt"),
            "failure 158: No such file or directory | " + outC, "failure 160: Bad file descriptor | " + outC,
            "message: Done. 2 of 3 files could not be processed; the messages above say why.", "idle" }));
    EXPECT_EQ(readBytes(in("a.txt")), "[a]");
    EXPECT_EQ(summary.failedFiles, 2);
    EXPECT_EQ(summary.failures, 4);
}

// A folder given as input fails at 114 and is reported against its output path. No result is
// written under its name, so the text read from a.txt just before does not end up there.
TEST_F(BatchRunTest, unreadableFileIsReportedAt114AndSkippedWithoutReusingTheLastText)
{
    writeBytes(in("a.txt"), "[a]x");
    QDir(dir.path()).mkdir("in/folder.txt");
    const BatchRunSummary summary = run({ in("a.txt"), in("folder.txt") });
    EXPECT_EQ(host.withoutBusy(),
        QStringList({ "failure 114: Is a directory | " + out("folder.txt"),
            "message: Done. 1 of 2 files could not be processed; the messages above say why.", "idle" }));
    EXPECT_FALSE(QFileInfo::exists(out("folder.txt")));
    EXPECT_EQ(summary.written, 1);
    EXPECT_EQ(summary.failedFiles, 1);
}

// A folder already standing at b.txt's target makes b.txt fail at 158. a.txt, whose whole text
// "[a]" is one stretch, is written as an empty file with no event of its own.
TEST_F(BatchRunTest, outputPathStaysFromTheLastFileUntilTheNextIsFormed)
{
    writeBytes(in("a.txt"), "[a]");
    QDir(dir.path()).mkdir("out/b.txt"); // the result cannot replace a folder
    writeBytes(in("b.txt"), "[b]");
    run({ in("a.txt"), in("b.txt") });
    EXPECT_EQ(host.withoutBusy().first(), "failure 158: Is a directory | " + out("b.txt"));
    EXPECT_EQ(readBytes(out("a.txt")), "");
}

// The config's second field turns on writing in place. b.txt has its "[" only after its "]", so
// nothing is found in it; its unchanged modification time shows it was not rewritten, and the
// results folder stays empty.
TEST_F(BatchRunTest, inPlaceWritesOverTheInputAndLeavesUnchangedFilesAlone)
{
    writeBytes(in("a.txt"), "k[a]k");
    writeBytes(in("b.txt"), "]b[");
    const QDateTime before = QFileInfo(in("b.txt")).lastModified();
    run({ in("a.txt"), in("b.txt") }, BatchRun::Config { RewriteEngine::Literal, true });
    EXPECT_EQ(readBytes(in("a.txt")), "kk");
    EXPECT_EQ(readBytes(in("b.txt")), "]b[");
    EXPECT_EQ(QFileInfo(in("b.txt")).lastModified(), before);
    EXPECT_EQ(QDir(out()).entryList(QDir::Files), QStringList());
}

TEST_F(BatchRunTest, stopInsideAFile_givesItUpUnwrittenOnASecondRequest_finishesItWithinTheGraceOnOne)
{
    // Fifty middles, whose literal rewriting asks between its passes; the
    // requests come once the run has taken the first file up.
    QByteArray text;
    for (int i = 0; i < 50; ++i)
        text += "[" + QByteArray::number(i) + "]x";
    writeBytes(in("a.txt"), text);
    writeBytes(in("b.txt"), "[b]");
    const BatchRun::Config inPlace { RewriteEngine::Literal, true };
    // With two stop requests the run reports itself both stopped and abandoned. a.txt keeps its
    // original bytes, and the folder, hidden files included, holds only the two inputs.
    host.stopsAtFirstFile = 2;
    BatchRunSummary summary = run({ in("a.txt"), in("b.txt") }, inPlace);
    EXPECT_TRUE(summary.stopped && summary.abandoned);
    EXPECT_EQ(readBytes(in("a.txt")), text);
    EXPECT_EQ(
        QDir(dir.filePath("in")).entryList(QDir::Files | QDir::Hidden), QStringList({ "a.txt", "b.txt" }));

    // host.stops keeps its count between runs, so it is reset before asking for a single request.
    host.stops = 0;
    host.stopsAtFirstFile = 1;
    // One request lets the file in progress finish, with all fifty stretches removed, but b.txt
    // keeps its "[b]".
    summary = run({ in("a.txt"), in("b.txt") }, inPlace);
    EXPECT_TRUE(summary.stopped && !summary.abandoned);
    EXPECT_EQ(readBytes(in("a.txt")), QByteArray(50, 'x'));
    EXPECT_EQ(readBytes(in("b.txt")), "[b]");
}

TEST_F(BatchRunTest, stopWhileAFileIsWrittenInPieces_leavesItsOriginalAndNoTemporaryFile)
{
    // Two requests once its result is being written: its temporary file,
    // unnamed or not, is open beside it.
    QByteArray text;
    // Each stretch plus its filler is 3 + 40 = 43 bytes, so the text is about 1.7 MB.
    for (int i = 0; i < 40000; ++i)
        text += "[" + QByteArray::number(i % 7) + "]" + QByteArray(40, 'z');
    writeBytes(in("a.txt"), text);
    const QString folder = dir.filePath("in/");
    // This scans the process's open descriptors for a file in the input folder other than a.txt,
    // which here can only be the result being written. readlink does not end its output with a
    // zero, so only the returned length is used, and a failed call counts as an empty name.
    const auto writing = [&] {
        for (const QString& fd : QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System)) {
            char target[4096];
            const ssize_t length
                = ::readlink(("/proc/self/fd/" + fd).toLocal8Bit().constData(), target, sizeof target);
            const QString name = QString::fromLocal8Bit(target, length > 0 ? length : 0);
            if (name.startsWith(folder) && name != in("a.txt"))
                return true;
        }
        return false;
    };
    std::atomic<bool> done = false;
    // The thread polls every millisecond until such a file shows up, then asks twice for a stop.
    // done releases it if the run ends first, so join cannot wait forever.
    std::thread requests([&] {
        while (!done && !writing())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        host.stops = 2;
    });
    BatchRun::Config inPieces { RewriteEngine::Fast, true };
    // streamFrom 0 puts even this file on the in-pieces path.
    inPieces.streamFrom = 0;
    inPieces.streamTuning = { 64, 1 << 20 };
    const BatchRunSummary summary = run({ in("a.txt") }, inPieces);
    done = true;
    requests.join();
    EXPECT_TRUE(summary.stopped && summary.abandoned);
    EXPECT_EQ(readBytes(in("a.txt")), text);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({ "a.txt" }));
}

TEST_F(BatchRunTest, aResultNeverReplacesOneThisRunWrote_evenUnderAnotherSpelling)
{
    // The second file of a name is reported and skipped; its middles still
    // reach the later files. A second spelling of the results folder (links
    // and "." resolved) is the same folder.
    QDir(dir.path()).mkdir("in/sub");
    writeBytes(in("a.txt"), "1[x]");
    writeBytes(in("sub/a.txt"), "2[y]");
    writeBytes(in("b.txt"), "3[y]");
    // alias is a symbolic link to out, so alias/./a.txt names the same file as out/a.txt.
    ASSERT_TRUE(QFile::link(out(), dir.filePath("alias")));
    const QString second = dir.filePath("alias/./a.txt");
    const BatchRunSummary summary = run({ in("a.txt"), in("sub/a.txt"), in("b.txt") });
    // in/sub/a.txt would also go to out/a.txt, so it is refused at 158 and out/a.txt keeps "1".
    // Its middle "y" still removes "[y]" from b.txt, leaving "3".
    EXPECT_EQ(readBytes(out("a.txt")), "1");
    EXPECT_EQ(readBytes(out("b.txt")), "3");
    EXPECT_EQ(summary.failedFiles, 1);
    EXPECT_TRUE(host.events.contains("failure 158: another file of this run was already written to "
        + out("a.txt") + " | " + out("a.txt")));

    options.resultsFolder = dir.filePath("alias/.");
    host.events.clear();
    run({ in("a.txt"), in("sub/a.txt") });
    EXPECT_TRUE(host.events.contains(
        "failure 158: another file of this run was already written to " + second + " | " + second));

    // A file that fails before it claims its target frees no earlier file's claim.
    options.resultsFolder = out();
    writeBytes(in("c.txt"), "4[z]");
    ASSERT_TRUE(QDir(out()).mkdir("c.txt"));
    // c.txt fails before claiming its target, because a folder stands there. a.txt's claim still
    // holds, so in/sub/a.txt is refused too, giving two failed files.
    EXPECT_EQ(run({ in("a.txt"), in("c.txt"), in("sub/a.txt") }).failedFiles, 2);
    EXPECT_EQ(readBytes(out("a.txt")), "1");
}

TEST_F(BatchRunTest, resultsKeepTheEncodingAndLineBreaksOfTheirInput)
{
    // With the delimiters kept and the line-break flag set, the middle becomes a line break in
    // each input's own form. That is CRLF for the first file and a UTF-16LE "\n" after the byte
    // order mark for the second.
    options.delimiterMode = DelimiterMode::KeepDelimiters;
    options.lineBreakFlag = true;
    writeBytes(in("crlf.txt"), "x[a]y\r\n");
    writeBytes(in("utf16.txt"), QByteArray("\xFF\xFE[\0b\0]\0", 8));
    run({ in("crlf.txt"), in("utf16.txt") });
    EXPECT_EQ(readBytes(out("crlf.txt")), "x[\r\n]y\r\n");
    EXPECT_EQ(readBytes(out("utf16.txt")), QByteArray("\xFF\xFE[\0\n\0]\0", 8));
}

TEST_F(BatchRunTest, fastAndLiteralEnginesWriteIdenticalBytes)
{
    QRandomGenerator random(99);
    const QString alphabet = QStringLiteral("ab\u00E9|");
    // This builds texts of up to maxLength characters from a four-character alphabet, so X, Y and
    // the replacement are short and often overlap in the files.
    const auto randomText = [&](int maxLength) {
        QString text;
        for (int i = int(random.bounded(maxLength + 1)); i > 0; --i)
            text += alphabet.at(int(random.bounded(alphabet.size())));
        return text;
    };
    QDir(dir.path()).mkdir("literal");
    for (int round = 0; round < 40; ++round) {
        options.x = "a" + randomText(1);
        // In about a third of the rounds Y equals X; otherwise it starts with "b" and so differs
        // from X.
        options.y = random.bounded(3) == 0 ? options.x : "b" + randomText(1);
        options.replacement = randomText(2);
        options.delimiterMode = DelimiterModeOf(int(random.bounded(3)));
        options.lineBreakFlag = LineBreakFlagOf(int(random.bounded(2)));
        QStringList paths;
        for (int f = 0; f < 4; ++f) {
            const QString name = QString("%1.txt").arg(f);
            // Alternate the encodings so both 8-bit paths are covered.
            const QString text = randomText(40);
            writeBytes(in(name), f % 2 ? text.toUtf8() : text.toLatin1() + "\xFF");
            paths << in(name);
        }
        options.resultsFolder = out();
        run(paths, BatchRun::Config { RewriteEngine::Fast, false });
        options.resultsFolder = dir.filePath("literal");
        run(paths, BatchRun::Config { RewriteEngine::Literal, false });
        for (int f = 0; f < 4; ++f) {
            const QString name = QString("%1.txt").arg(f);
            // Both engines must agree on whether a result exists as well as on its bytes. The
            // results are removed after each round, so a file left from an earlier round cannot
            // pass for a new one.
            ASSERT_EQ(QFileInfo::exists(out(name)), QFileInfo::exists(dir.filePath("literal/" + name)));
            if (QFileInfo::exists(out(name))) {
                ASSERT_EQ(readBytes(out(name)), readBytes(dir.filePath("literal/" + name))) << round;
            }
            QFile::remove(out(name));
            QFile::remove(dir.filePath("literal/" + name));
        }
    }
}

namespace
{

// Lets a test act as another program at the moment a file is taken up.
class InterferingHost : public RecordingHost
{
public:
    // This runs the test's hook, when one is set, with the index of the file just taken up; the
    // other arguments are ignored.
    void fileStarted(qsizetype index, qsizetype, const QString&) override
    {
        if (onFile)
            onFile(index);
    }
    std::function<void(qsizetype)> onFile;
};

} // namespace

TEST_F(BatchRunTest, inputChangedByAnotherProgramBeforeItsResultIsInPlace_isLeftAndReported)
{
    // In place, and with the files' own folder as results folder (spelt with
    // a trailing slash): results wait to be put in place together, and two
    // files change meanwhile, one replaced under its name, one rewritten.
    for (const bool inPlace : { true, false }) {
        for (const char* name : { "a.txt", "b.txt", "c.txt" })
            writeBytes(in(name), QByteArray(name) + "[x]!");
        // The inputs' own folder is spelt with a trailing slash, so results not written in place
        // are named "in//a.txt", since OutputPath keeps the doubled slash.
        options.resultsFolder = dir.filePath("in/");
        InterferingHost interfering;
        // When the third file (index 2) is taken up, a.txt and b.txt are still waiting for their
        // results to be put in place. QFile::rename does not replace an existing file, so when the
        // plain rename fails, a.txt is removed first.
        interfering.onFile = [&](qsizetype index) {
            if (index != 2)
                return;
            writeBytes(in("new.txt"), "replaced");
            ASSERT_TRUE(QFile::rename(in("new.txt"), in("a.txt"))
                || (QFile::remove(in("a.txt")) && QFile::rename(in("new.txt"), in("a.txt"))));
            QFile b(in("b.txt"));
            ASSERT_TRUE(b.open(QIODevice::Append));
            b.write("!");
        };
        BatchRun batch(interfering, BatchRun::Config { RewriteEngine::Fast, inPlace });
        const BatchRunSummary summary = batch.run(options, { in("a.txt"), in("b.txt"), in("c.txt") });

        const QString outA = inPlace ? in("a.txt") : dir.filePath("in//a.txt");
        const QString outB = inPlace ? in("b.txt") : dir.filePath("in//b.txt");
        // Both changed files are reported at 162 and left as the other program made them, while
        // c.txt gets its result. Exactly three files remain, so no temporary result is left
        // behind.
        EXPECT_EQ(interfering.withoutBusy(),
            QStringList({ "failure 162: changed while being processed | " + outA,
                "failure 162: changed while being processed | " + outB,
                "message: Done. 2 of 3 files could not be processed; the messages above say why.", "idle" }));
        EXPECT_EQ(readBytes(in("a.txt")), "replaced");
        EXPECT_EQ(readBytes(in("b.txt")), "b.txt[x]!!");
        EXPECT_EQ(readBytes(in("c.txt")), "c.txt!");
        EXPECT_EQ(summary.failedFiles, 2);
        EXPECT_EQ(summary.written, 1);
        EXPECT_EQ(QDir(in("")).entryList(QDir::Files | QDir::Hidden).size(), 3);
    }
}

TEST_F(BatchRunTest, fileAnotherRunHoldsPastTheWait_isReportedBusyOnce_andTheRunGoesOn)
{
    writeBytes(in("a.txt"), "[x]a");
    writeBytes(in("b.txt"), "[x]b");
    // flock locks belong to an open file description, so this lock, held through a second
    // descriptor of the same process, conflicts with the run's own attempt.
    const int held = ::open(QFile::encodeName(in("a.txt")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    BatchRun::Config config;
    config.inPlace = true;
    // The run waits only 200 ms for a.txt before giving it up.
    config.lockWait = std::chrono::milliseconds(200);
    const BatchRunSummary summary = run({ in("a.txt"), in("b.txt") }, config);
    ::close(held);
    // The message names the holder's process id and program, here this test binary. a.txt is
    // reported once, and b.txt is processed after it.
    EXPECT_EQ(host.withoutBusy(),
        QStringList(
            { QString("failure 114: The file is locked by another program (process %1, engine_tests) | ")
                        .arg(::getpid())
                    + in("a.txt"),
                "message: Done. 1 of 2 files could not be processed; the messages above say why.", "idle" }));
    EXPECT_EQ(readBytes(in("a.txt")), "[x]a");
    EXPECT_EQ(readBytes(in("b.txt")), "b");
    EXPECT_EQ(summary.failures, 1);
}

TEST_F(BatchRunTest, laterFilesAreReadAsEarlierResultsLeftThem)
{
    // The same file twice in place: the second turn reads the first's result
    // ("[x]]" gives "[z]"), and as its result would replace what this run
    // wrote, it is reported and skipped.
    writeBytes(in("a.txt"), "[x]]");
    // The replacement "[z" rebuilds a stretch, so "[x]]" gives "[z" + "]" = "[z]". The second turn
    // on the same path would overwrite this run's result and is refused at 158.
    options.replacement = "[z";
    run({ in("a.txt"), in("a.txt") }, BatchRun::Config { RewriteEngine::Fast, true });
    EXPECT_EQ(readBytes(in("a.txt")), "[z]");
    EXPECT_TRUE(host.events.contains(
        "failure 158: another file of this run was already written to " + in("a.txt") + " | " + in("a.txt")));
    // Results written over files listed later, replacing one and making one.
    options.replacement.clear();
    writeBytes(in("x.txt"), "p[1]q");
    writeBytes(out("x.txt"), "r[2]s[1]");
    writeBytes(in("y.txt"), "[k]]x[");
    host.events.clear();
    // x.txt's result replaces out/x.txt before that path's own turn, which then reads "pq", finds
    // no stretch and gets only a message. y.txt's result creates out/y.txt, which did not exist
    // when the list was given.
    run({ in("x.txt"), out("x.txt"), in("y.txt"), out("y.txt") });
    EXPECT_EQ(readBytes(out("x.txt")), "pq");
    EXPECT_EQ(readBytes(out("y.txt")), "]x[");
    EXPECT_EQ(host.withoutBusy(),
        QStringList({ "message: String not found in: " + out("x.txt"),
            "message: Done. The files have been modified.", "idle" }));
}

TEST_F(BatchRunTest, aBigWindows1252File_handsItsMiddlesOnAsWindows1252_readInPiecesOrWholeAfterAll)
{
    // Its encoding is told only as it is read. The middle "é" of the first
    // file removes "[é]" from the second before the second's own "[é" could.
    writeBytes(in("a.txt"), "[\xE9]" + QByteArray("[q]").repeated(30));
    // A lone 0xE9 followed by "]" is not valid UTF-8, so a.txt is read as Windows-1252 and its
    // first middle is "é". b.txt holds the same character in UTF-8.
    writeBytes(in("b.txt"), "[[\xC3\xA9]]");
    run({ in("a.txt"), in("b.txt") });
    const QByteArray whole = readBytes(out("b.txt"));
    EXPECT_EQ(whole, "[]");
    // The file is read in 7-byte pieces, with holdWholeUpTo at 0 and at 2^40 bytes, and each
    // setting must give the same bytes as the whole-file read.
    for (const qint64 holdWholeUpTo : { qint64(0), qint64(1) << 40 }) {
        BatchRun::Config inPieces { RewriteEngine::Fast, false };
        inPieces.streamFrom = 0;
        inPieces.streamTuning = { 7, 1 << 20 };
        inPieces.holdWholeUpTo = holdWholeUpTo;
        run({ in("a.txt"), in("b.txt") }, inPieces);
        EXPECT_EQ(readBytes(out("b.txt")), whole) << holdWholeUpTo;
    }
}

TEST_F(BatchRunTest, noThreadToBeHad_theRunDoesTheWorkOnItsOwn_withTheSameResults)
{
    // A file whose read is trailed and whose search, rewriting and middles'
    // hashing are cut in two (17 MB, mostly middles), and enough small files
    // to fill a group of results sent ahead to sync; then a few read in pieces.
    QByteArray big;
    // The loop grows the text until it reaches 17 MiB. Each line holds a stretch of over 1000
    // characters, so middles make up most of it.
    for (int i = 0; big.size() < (17 << 20); ++i)
        big += "line " + QByteArray::number(i) + " [" + QByteArray(1000, char('a' + i % 26))
            + QByteArray::number(i) + "]\n";
    writeBytes(in("big.txt"), big);
    QStringList names { "big.txt" };
    for (int i = 0; i < 130; ++i) {
        names << QString::number(i) + ".txt";
        writeBytes(in(names.last()), "k[" + QByteArray::number(i % 9) + "]k");
    }
    BatchRun::Config inPieces;
    inPieces.streamFrom = 0;
    // refuseAll(true) makes SpareThread refuse every thread. The guard turns that off again even
    // when an assertion leaves the test early.
    const auto refusing = qScopeGuard([] { SpareThread::refuseAll(false); });
    for (const auto& [config, runNames] :
        { std::pair(BatchRun::Config(), names), std::pair(inPieces, names.mid(1, 3)) }) {
        QStringList paths;
        for (const QString& name : runNames)
            paths << in(name);
        BatchRunSummary summaries[2];
        for (const bool threads : { true, false }) {
            QDir(dir.path()).mkpath(threads ? "threads" : "alone");
            options.resultsFolder = dir.filePath(threads ? "threads" : "alone");
            SpareThread::refuseAll(!threads);
            // summaries is indexed by the bool: 0 for the run without threads and 1 for the run
            // with them.
            summaries[threads] = run(paths, config);
        }
        EXPECT_EQ(summaries[false].failures, 0);
        EXPECT_EQ(summaries[false].written, summaries[true].written);
        for (const QString& name : runNames)
            ASSERT_EQ(readBytes(dir.filePath("alone/" + name)), readBytes(dir.filePath("threads/" + name)))
                << name.toStdString() << " streamed from " << config.streamFrom;
    }
}
