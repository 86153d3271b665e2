// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <utility>
#include <vector>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

using Outcome = testfiles::CliOutcome;

// SetUp gives every test an empty "out" folder inside its own temporary folder.
class CliTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir(dir.path()).mkdir("out"); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The temporary folder is the working directory, so relative paths resolve inside it.
    Outcome cli(const QStringList& arguments) const { return testfiles::runCli(arguments, dir.path()); }

    QTemporaryDir dir;
};

const char* const kRain = "The rain in Spain falls mainly on the plain.";

} // namespace

// With -x p and -y n, "Spain" has the middle "ai": keeping the strings gives "Spn", -d gives "S",
// -r * gives "Sp*n" and -e gives "Sp", a line break, "n"; "plain" follows the same pattern.
TEST_F(CliTest, reproducesTheWorkedExamples)
{
    writeBytes(path("rain.txt"), kRain);
    struct Case {
        QStringList options;
        QByteArray expected;
    };
    const Case cases[] = {
        { { "-d" }, "The rain in S falls mainly on the ." },
        { {}, "The rain in Spn falls mainly on the pn." },
        { { "-r", "*" }, "The rain in Sp*n falls mainly on the p*n." },
        { { "-e" }, "The rain in Sp\nn falls mainly on the p\nn." },
    };
    for (const Case& c : cases) {
        // Both engines must give the same bytes and the same report for every option set.
        for (const QString engine : { "fast", "literal" }) {
            const Outcome outcome
                = cli(QStringList { "-x", "p", "-y", "n", "--engine", engine, "-o", path("out") } + c.options
                    + QStringList { path("rain.txt") });
            EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
            EXPECT_EQ(outcome.err,
                "Done. The files have been modified.\n"
                "1 file: 1 written, 0 unchanged, 0 lacked the strings, 0 failed\n");
            EXPECT_EQ(readBytes(path("out/rain.txt")), c.expected) << c.options.join(' ').toStdString();
        }
    }
    // Writing to -o leaves the input file as it was.
    EXPECT_EQ(readBytes(path("rain.txt")), kRain);
}

TEST_F(CliTest, aFileWithoutTheStringsIsReportedAndGivesStatusOne)
{
    writeBytes(path("a.txt"), "[a]");
    writeBytes(path("b.txt"), "no brackets");
    const Outcome outcome
        = cli({ "-x", "[", "-y", "]", "-d", "-o", path("out"), path("a.txt"), path("b.txt") });
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
        "String not found in: " + path("b.txt")
            + "\nDone. The files have been modified.\n"
              "2 files: 1 written, 0 unchanged, 1 lacked the strings, 0 failed\n");
    // "[a]" with -d becomes an empty file, which still counts as written.
    EXPECT_EQ(readBytes(path("out/a.txt")), "");
    // A file lacking the strings gets no result file at all.
    EXPECT_FALSE(QFileInfo::exists(path("out/b.txt")));

    // -q hides the not-found line and the summary, but the status is still 1.
    const Outcome quiet = cli({ "-q", "-x", "[", "-y", "]", "-o", path("out"), path("b.txt") });
    EXPECT_EQ(quiet.exitCode, 1);
    EXPECT_EQ(quiet.err, "");
}

TEST_F(CliTest, failuresAreOneLinePerFileNamingTheCause_evenWhenQuiet_statusThree)
{
    writeBytes(path("a.txt"), "[a]");
    writeBytes(path("b.txt"), "[b]");
    // A FIFO is not a regular file, so reading it fails without blocking.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
    const QString missing = path("nowhere");
    const Outcome outcome
        = cli({ "-q", "-x", "[", "-y", "]", "-o", missing, path("a.txt"), path("fifo"), path("b.txt") });
    EXPECT_EQ(outcome.exitCode, 3);
    // The results folder does not exist, so every write fails; the message names the target, the
    // folder and the system error text.
    const QString folderGone = ": results folder " + missing + ": No such file or directory\n";
    // One line per failed file, in argument order, even with -q; failures outrank a missing string
    // and give status 3.
    EXPECT_EQ(outcome.err,
        "vellumine-cli: " + path("a.txt") + ": cannot write " + missing + "/a.txt" + folderGone
            + "vellumine-cli: " + path("fifo") + ": cannot read: not a regular file\n"
            + "vellumine-cli: " + path("b.txt") + ": cannot write " + missing + "/b.txt" + folderGone);

    // Unquiet, the run ends with the truth and a summary.
    const Outcome loud = cli({ "-x", "[", "-y", "]", "-o", missing, path("a.txt"), path("b.txt") });
    EXPECT_TRUE(loud.err.endsWith("Done. 2 of 2 files could not be processed; the messages above say why.\n"
                                  "2 files: 0 written, 0 unchanged, 0 lacked the strings, 2 failed\n"))
        << loud.err.toStdString();
}

TEST_F(CliTest, usageErrorsGiveStatusTwoAndTouchNothing)
{
    writeBytes(path("a.txt"), "[a]");
    const QStringList file = { path("a.txt") };
    // The cases are: no -x, an empty -x, neither -o nor --in-place, both of them, no files, an
    // unknown engine and an unknown option.
    const QStringList cases[] = {
        QStringList { "-y", "]", "-o", path("out") } + file,
        QStringList { "-x", "", "-y", "]", "-o", path("out") } + file,
        QStringList { "-x", "[", "-y", "]" } + file,
        QStringList { "-x", "[", "-y", "]", "-o", path("out"), "--in-place" } + file,
        QStringList { "-x", "[", "-y", "]", "-o", path("out") },
        QStringList { "-x", "[", "-y", "]", "-o", path("out"), "--engine", "turbo" } + file,
        QStringList { "-x", "[", "-y", "]", "-o", path("out"), "--no-such-option" } + file,
    };
    for (const QStringList& arguments : cases) {
        const Outcome outcome = cli(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(outcome.err.startsWith("vellumine-cli: ")) << outcome.err.toStdString();
    }
    // Checked after every case: no result was written and the input is unchanged.
    EXPECT_FALSE(QFileInfo::exists(path("out/a.txt")));
    EXPECT_EQ(readBytes(path("a.txt")), "[a]");
}

TEST_F(CliTest, helpListsTheOptions)
{
    const Outcome outcome = cli({ "--help" });
    EXPECT_EQ(outcome.exitCode, 0);
    for (const char* option : { "--start", "--end", "--remove-delimiters", "--add-enter", "--replace",
             "--output", "--in-place", "--engine", "--quiet" })
        EXPECT_TRUE(outcome.out.contains(option)) << option;
}

// a.txt becomes empty; b.txt becomes "[x]" only because the middle "k" met in a.txt carries over,
// and each result replaces its own file.
TEST_F(CliTest, inPlaceRewritesEachFileInItsOwnFolderAndMiddlesCarryOver)
{
    QDir(dir.path()).mkpath("one");
    QDir(dir.path()).mkpath("two");
    writeBytes(path("one/a.txt"), "[k]");
    writeBytes(path("two/b.txt"), "[x[k]]");
    const Outcome outcome
        = cli({ "-x", "[", "-y", "]", "-d", "--in-place", path("one/a.txt"), path("two/b.txt") });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(readBytes(path("one/a.txt")), "");
    EXPECT_EQ(readBytes(path("two/b.txt")), "[x]");
}

TEST_F(CliTest, doubleDashAllowsPathsThatBeginWithADash)
{
    writeBytes(path("-n.txt"), "a[b]c");
    // "--" ends the options, so "-n.txt" is read as a path relative to the working directory.
    const Outcome outcome = cli({ "-x", "[", "-y", "]", "-d", "--in-place", "--", "-n.txt" });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(readBytes(path("-n.txt")), "ac");
}

// The two files hold the same text, one as UTF-8 and one as single-byte Windows-1252, and the same
// strings must match both.
TEST_F(CliTest, nonAsciiStringsMatchUtf8AndWindows1252FilesAlike)
{
    writeBytes(path("utf8.txt"), "\xC2\xABgone\xC2\xBB caf\xC3\xA9");
    writeBytes(path("ansi.txt"), "\xABgone\xBB caf\xE9");
    const Outcome outcome = cli({ "-x", "\u00AB", "-y", "\u00BB", "-d", "-r", "\u2603", "-o", path("out"),
        path("utf8.txt"), path("ansi.txt") });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_EQ(readBytes(path("out/utf8.txt")), "\xE2\x98\x83 caf\xC3\xA9");
    EXPECT_EQ(readBytes(path("out/ansi.txt")), "? caf\xE9"); // the snowman is not in Windows-1252
}

namespace
{

// Runs vellumine-cli with arguments given as raw bytes (QProcess would encode
// them as UTF-8 text); returns the exit status and what it wrote to stderr.
std::pair<int, QByteArray> cliWithBytes(
    const QByteArray& workingDirectory, const QList<QByteArray>& arguments)
{
    // encodeName gives the path in the local 8-bit encoding that execv expects.
    const QByteArray program = QFile::encodeName(testfiles::binaryPath("vellumine-cli"));
    int channel[2];
    if (::pipe(channel) != 0)
        return { -1, {} };
    // The child sends its stderr into the pipe, changes folder and execs the CLI; a failed chdir
    // or execv exits with 127.
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(channel[1], 2);
        ::close(channel[0]);
        if (::chdir(workingDirectory.constData()) != 0)
            ::_exit(127);
        // argv[0] is the program path; each argument goes through as its bytes, and the array ends
        // with a null pointer.
        std::vector<char*> argv { const_cast<char*>(program.constData()) };
        for (const QByteArray& argument : arguments)
            argv.push_back(const_cast<char*>(argument.constData()));
        argv.push_back(nullptr);
        ::execv(program.constData(), argv.data());
        ::_exit(127);
    }
    ::close(channel[1]);
    QByteArray err;
    char buffer[4096];
    // read returns 0 only once every write end is closed; the parent closed its own above, so the
    // loop ends when the child exits.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        err.append(buffer, got);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal reports -1.
    return { WIFEXITED(status) ? WEXITSTATUS(status) : -1, err };
}

} // namespace

TEST_F(CliTest, unusualFileNamesAreReadAndWrittenUnderTheirOwnBytes)
{
    // The names hold a space, a quote, a line break, a leading dash, UTF-8, invalid UTF-8 and a
    // lone high byte.
    const QList<QByteArray> names = { "with space.txt", "quote\"s.txt", "new\nline.txt", "-dash.txt",
        "caf\xC3\xA9.txt", "bad\xFF\xFE.txt", "latin\xE9.txt" };
    const QByteArray folder = QFile::encodeName(dir.path());
    for (const QByteArray& name : names) {
        const QByteArray full = folder + "/" + name;
        // POSIX open takes the name as raw bytes, with no conversion through QString.
        const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << full.constData();
        // Each file holds "[x]" and then its own name, so with -d its result must be exactly the
        // name.
        const QByteArray content = "[x]" + name;
        ASSERT_EQ(::write(fd, content.constData(), std::size_t(content.size())), content.size());
        ::close(fd);
    }
    QList<QByteArray> arguments = { "-x", "[", "-y", "]", "-d", "-o", "out", "--" };
    arguments += names;
    // The missing file makes eight paths; it counts as lacking the strings, and its name is
    // shell-quoted in the message.
    arguments += "missing\xFF.txt";

    const auto [status, err] = cliWithBytes(folder, arguments);

    EXPECT_EQ(status, 1) << err.constData();
    EXPECT_EQ(err,
        "String not found in: 'missing'$'\\377''.txt'\nDone. The files have been modified.\n"
        "8 files: 7 written, 0 unchanged, 1 lacked the strings, 0 failed\n");
    // Only names that do not start with '.' are counted, which skips "." and "..".
    int written = 0;
    if (DIR* out = ::opendir((folder + "/out").constData())) {
        while (const dirent* entry = ::readdir(out))
            written += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(out);
    }
    EXPECT_EQ(written, names.size()); // nothing written anywhere else
    for (const QByteArray& name : names) {
        const int fd = ::open((folder + "/out/" + name).constData(), O_RDONLY);
        ASSERT_GE(fd, 0) << name.constData();
        // 64 bytes hold every content here; read's return value sets the length compared.
        char buffer[64] = {};
        EXPECT_EQ(QByteArray(buffer, ::read(fd, buffer, sizeof buffer)), name);
        ::close(fd);
    }
}
