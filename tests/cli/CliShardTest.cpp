// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

using testfiles::readBytes;
using testfiles::runCli;
using testfiles::writeBytes;

namespace
{

// Random files in every encoding a run reads, whose middles carry over: X
// and Y are common, nest, and lone surrogates make middles UTF-8 cannot hold.
QByteArray randomFile(QRandomGenerator& random)
{
    // The brackets are the start and end strings every run in this file uses, so the alphabet
    // alone can build nested and unclosed stretches; the line break and the non-ASCII character
    // exercise each encoding.
    const QString alphabet = QString::fromUtf8("ab[]\n\u00e9");
    // Stretches that recur from file to file, so carried middles matter.
    const QStringList recurring = { "[a]", "[x[a]]", QString("[b") + QChar(0xD800) + "]" };
    // The length is drawn from 0 to 29 steps, and a length of 0 gives an empty file.
    QString text;
    // bounded(8) returns 0 to 7, so each step adds one alphabet character 7 times in 8 and a
    // recurring stretch only when it returns 0.
    for (int i = int(random.bounded(30)); i > 0; --i)
        text += random.bounded(8) ? QString(alphabet.at(random.bounded(alphabet.size())))
                                  : recurring.at(random.bounded(recurring.size()));
    // Values 0 and 1 give UTF-8 and single-byte files; 2 and 3 both give UTF-16, so half the files
    // are UTF-16, split evenly between little- and big-endian.
    switch (random.bounded(4)) {
    case 0: // a lone surrogate is no UTF-8 either: written as U+FFFD
        return text.toUtf8();
    case 1: // "\u00e9" alone is no UTF-8: the file is read as Windows-1252
        // toLatin1 turns any character outside Latin-1, such as the surrogate of the third
        // recurring stretch, into '?', so here that stretch reaches the file without its
        // surrogate.
        return (text + QChar(0xE9)).toLatin1();
    default:
        // WriteBom puts a byte order mark for the chosen byte order before the encoded text.
        return QStringEncoder(random.bounded(2) ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE,
            QStringEncoder::Flag::WriteBom)(text);
    }
}

// Every file processed; some may lack the strings.
bool ran(const testfiles::CliOutcome& outcome)
{
    // Status 2 (usage error) and 3 (a file failed) both count as not having run; CliTest checks
    // those codes.
    return outcome.exitCode == 0 || outcome.exitCode == 1;
}

// A file lacking the strings has none.
std::optional<QByteArray> resultIn(const QString& folder, const QString& name)
{
    // Comparing optionals makes a name with no result in either folder equal, while a result in
    // only one folder differs from every byte string, the empty one too.
    if (!QFileInfo::exists(folder + "/" + name))
        return std::nullopt;
    return readBytes(folder + "/" + name);
}

// Each test gets a fresh temporary folder; files keeps full paths in the order runs take them, and
// run slices that list.
class CliShardTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // Runs the files [from, to) of the list with `options`.
    testfiles::CliOutcome run(const QStringList& options, qsizetype from, qsizetype to) const
    {
        // With from 3 and to 7, mid(3, 4) passes files 3 to 6; the temporary folder is the working
        // directory.
        return runCli(options + files.mid(from, to - from), dir.path());
    }

    QTemporaryDir dir;
    QStringList files;
};

} // namespace

// One run over all seven files is the reference; every split into consecutive pieces, each
// carrying the middle lists of earlier pieces, must write the same bytes.
TEST_F(CliShardTest, aListCutAnywhereGivesTheBytesOfOneRun)
{
    // A fixed seed gives the same seven files on every run, so a failure can be reproduced.
    QRandomGenerator random(29);
    for (int f = 0; f < 7; ++f) {
        files << path(QString("f%1.txt").arg(f));
        writeBytes(files.last(), randomFile(random));
    }
    const QStringList strings = { "-q", "-x", "[", "-y", "]" };
    // The three bits of set switch -d, -e and "-r * --engine literal" on, so all eight
    // combinations are covered; set 5, for example, is -d with the literal replacement.
    for (int set = 0; set < 8; ++set) {
        QStringList options = strings;
        if (set & 1)
            options << "-d";
        if (set & 2)
            options << "-e";
        if (set & 4)
            options << "-r"
                    << "*"
                    << "--engine"
                    << "literal";
        // Each combination has its own reference folder, one0 to one7.
        const QString one = path(QString("one%1").arg(set));
        QDir().mkpath(one);
        ASSERT_TRUE(ran(run(options + QStringList { "-o", one }, 0, files.size())));
        // Cut in two at every place, and in five pieces at random places.
        std::vector<std::vector<qsizetype>> cuts;
        // With seven files this gives the six two-piece cuts {0,1,7} to {0,6,7}.
        for (qsizetype at = 1; at < files.size(); ++at)
            cuts.push_back({ 0, at, files.size() });
        // Keeping four distinct inner boundaries from 1..6, adding 0 and 7 and sorting gives five
        // non-empty pieces, for example {0,2,3,5,6,7}; seeding with set keeps each cut
        // reproducible.
        std::vector<qsizetype> five = { 1, 2, 3, 4, 5, 6 };
        std::shuffle(five.begin(), five.end(), std::mt19937(set));
        five.resize(4);
        five.insert(five.end(), { 0, files.size() });
        std::sort(five.begin(), five.end());
        cuts.push_back(five);
        for (const auto& cut : cuts) {
            const QString out = path("pieces");
            // Emptying the folder first keeps a result left by the previous cut from passing for
            // this one.
            QDir(out).removeRecursively();
            QDir().mkpath(out);
            QStringList carried;
            for (std::size_t piece = 0; piece + 1 < cut.size(); ++piece) {
                const QString list = path(QString("piece%1.mid").arg(piece));
                // A list is collected with only the start and end strings, so the same lists serve
                // every combination of -d, -e and -r.
                ASSERT_TRUE(ran(
                    run(strings + QStringList { "--collect-middles", list }, cut[piece], cut[piece + 1])));
                const auto outcome
                    = run(options + carried + QStringList { "-o", out }, cut[piece], cut[piece + 1]);
                ASSERT_TRUE(ran(outcome)) << outcome.err.toStdString();
                // The list is added after the piece is written, so piece k carries the lists of
                // pieces 0 to k-1 and never its own.
                carried << "--carry-middles" << list;
            }
            for (const QString& file : files) {
                const QString name = QFileInfo(file).fileName();
                EXPECT_EQ(resultIn(out, name), resultIn(one, name))
                    << "options " << options.join(' ').toStdString() << ", " << name.toStdString()
                    << ", pieces " << cut.size() - 1;
            }
        }
    }
}

// Each case is refused with status 2 and exactly one stderr line naming the list, before any
// result is written.
TEST_F(CliShardTest, aListOfOtherStringsCutShortOrDamagedIsRefusedWritingNothing)
{
    // a.txt only supplies the list; b.txt is the one file processed in every case.
    writeBytes(path("a.txt"), "[ab]");
    writeBytes(path("b.txt"), "x[ab]y");
    files << path("b.txt");
    ASSERT_EQ(
        runCli({ "-x", "[", "-y", "]", "--collect-middles", path("a.mid"), path("a.txt") }).exitCode, 0);
    const QByteArray list = readBytes(path("a.mid"));
    QByteArray damaged = list;
    // This relies on the middle "ab" appearing as plain bytes in the list: one byte is changed and
    // the list keeps its length.
    damaged[damaged.indexOf("ab")] = 'c';
    writeBytes(path("short.mid"), list.first(list.size() - 1));
    writeBytes(path("damaged.mid"), damaged);
    QDir().mkpath(path("out"));
    const struct {
        const char* list;
        QStringList strings;
        const char* why;
    } cases[] = {
        { "a.mid", { "-x", "[", "-y", "]]" }, "another start or end string" },
        { "short.mid", { "-x", "[", "-y", "]" }, "cut short or damaged" },
        { "damaged.mid", { "-x", "[", "-y", "]" }, "cut short or damaged" },
        { "a.txt", { "-x", "[", "-y", "]" }, "not a list of middles" },
    };
    for (const auto& c : cases) {
        const auto outcome
            = run(c.strings + QStringList { "-o", path("out"), "--carry-middles", path(c.list) }, 0, 1);
        EXPECT_EQ(outcome.exitCode, 2) << c.list;
        EXPECT_TRUE(outcome.err.startsWith("vellumine-cli: " + path(c.list) + ": "))
            << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.contains(c.why)) << outcome.err.toStdString();
        // A single line means the refusal is all of stderr, with no summary after it.
        EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        EXPECT_TRUE(QDir(path("out")).isEmpty()) << c.list;
    }
}
