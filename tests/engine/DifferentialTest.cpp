// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BatchRun.h"
#include "engine/EncodedRemoval.h"
#include "engine/FileStop.h"
#include "engine/LiteralRewrite.h"
#include "engine/MiddleTexts.h"
#include "engine/RemovalAlgorithm.h"
#include "engine/StreamedLiteralPasses.h"
#include "engine/StreamedRemoval.h"
#include "engine/TextCodec.h"
#include "engine/Utf16Removal.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

// Random small runs over tiny alphabets, so that overlapping and nested
// stretches, X = Y, multi-unit delimiters, empty and repeated middles and
// middles carried over between files all occur often. The engine must give
// exactly what the literal rewriting gives.

namespace
{

QString randomText(QRandomGenerator& random, const QString& alphabet, int maxLength)
{
    const int length = int(random.bounded(maxLength + 1));
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(int(random.bounded(alphabet.size())));
    return text;
}

// A third, independent spelling of the literal rewriting on top of Qt's own
// replace-all, to check the reference itself.
QString qtReplaceRewrite(QString text, const RemovalOptions& o, const MiddleList& middles)
{
    const QString lineBreak = text.contains(QLatin1String("\r\n")) ? "\r\n" : "\n";
    for (const QStringView middle : middles) {
        const QString m = middle.toString();
        if (o.delimiterMode == DelimiterMode::KeepDelimiters)
            text.replace(o.x + m + o.y, o.x + o.replacement + o.y);
        else if (o.delimiterMode == DelimiterMode::RemoveDelimiters)
            text.replace(o.x + m + o.y, o.replacement);
        if (o.lineBreakFlag)
            text.replace(o.x + o.y, o.x + lineBreak + o.y);
    }
    return text;
}

// X and Y of up to three letters (Y sometimes X itself), R often empty.
RemovalOptions randomOptions(QRandomGenerator& random, const QString& alphabet)
{
    RemovalOptions options;
    options.x = randomText(random, alphabet, 3);
    options.y = random.bounded(4) == 0 ? options.x : randomText(random, alphabet, 3);
    if (options.x.isEmpty())
        options.x = alphabet.left(1);
    if (options.y.isEmpty())
        options.y = alphabet.right(1);
    options.replacement = random.bounded(3) == 0 ? randomText(random, alphabet, 3) : QString();
    options.delimiterMode = DelimiterModeOf(int(random.bounded(3)));
    options.lineBreakFlag = LineBreakFlagOf(int(random.bounded(2)));
    return options;
}

// Stretches of the alphabet between runs of a letter outside it, so that
// texts have both dense stretches and gaps a piece may be cut in.
QString randomLayout(QRandomGenerator& random, const QString& alphabet, int maxLength)
{
    QString text;
    while (text.size() < maxLength && random.bounded(12) != 0) {
        text += random.bounded(2) == 0 ? QString(int(random.bounded(40)), QChar('z'))
                                       : randomText(random, alphabet, 6);
    }
    return text;
}

StreamedRemoval::Reader readerOf(const std::string& bytes, std::size_t& at)
{
    at = 0;
    return [&bytes, &at](char* into, std::size_t capacity) {
        // Short reads too, as a pipe or a signal gives them.
        const std::size_t n = std::min({ capacity, bytes.size() - at, std::size_t(5) });
        std::copy_n(bytes.data() + at, n, into);
        at += n;
        return n;
    };
}

// The bytes read from any offset, in short reads too; `readAgain` counts the
// reads that start anywhere but where the last one in order, or the last one
// read back, ended. Collecting reads in order on a thread of its own while it
// reads middles back, so the calls are guarded.
StreamedRemoval::ReadAt readAtOf(const std::string& bytes, int* readAgain = nullptr)
{
    struct Ends {
        std::mutex mutex;
        std::size_t inOrder = 0;
        std::size_t back = 0;
    };
    return [&bytes, readAgain, ends = std::make_shared<Ends>()](
               char* into, std::size_t capacity, std::size_t offset) {
        const std::size_t n
            = std::min({ capacity, bytes.size() - std::min(offset, bytes.size()), std::size_t(5) });
        std::copy_n(bytes.data() + offset, n, into);
        const std::lock_guard<std::mutex> lock(ends->mutex);
        if (offset == ends->inOrder) {
            ends->inOrder += n;
        } else {
            if (readAgain && offset != ends->back)
                ++*readAgain;
            ends->back = offset + n;
        }
        return n;
    };
}

struct RunResult {
    QStringList texts;
    QStringList middles;
};

RunResult simulateRun(const QStringList& files, const RemovalOptions& options, RewriteEngine engine)
{
    RunResult result;
    MiddleList middles;
    for (const QString& text : files) {
        if (!ContainsBoth(text, options.x, options.y)) {
            result.texts << QString();
            continue;
        }
        CollectMiddles(text, options.x, options.y, middles);
        result.texts << RewriteText(text, options, middles, engine);
    }
    for (const QStringView middle : middles)
        result.middles << middle.toString();
    return result;
}

class QuietHost : public BatchRunHost
{
public:
    void showMessage(BatchMessage, const QString&) override { }
    void reportFailure(const StepFailure& failure, const QString&) override
    {
        ADD_FAILURE() << "step " << failure.step << ": " << failure.description.toStdString();
    }
    void setBusy(bool) override { }
};

// Every file's written bytes, or "(none)" where nothing was written.
QStringList outputsOf(const QString& folder, const QStringList& names)
{
    QStringList outputs;
    for (const QString& name : names) {
        const QString path = folder + "/" + name;
        outputs << (QFile::exists(path) ? QString::fromLatin1(testfiles::readBytes(path).toHex()) : "(none)");
    }
    return outputs;
}

} // namespace

// Whole runs over files in UTF-8, Windows-1252 and UTF-16: the fast engine
// works on the bytes of the first two where X, Y and R allow it, and on
// decoded text otherwise (a replacement Windows-1252 lacks, a lone surrogate);
// the bytes it writes must be the literal engine's.
TEST(Differential, mixedEncodingBatchesWriteTheLiteralBytes)
{
    QRandomGenerator random(77);
    const QString alphabet = QString::fromUtf8("ab|\r\n\u00e9\u20ac");
    const QStringList oddReplacements = { QString::fromUtf8("\u03a9"), QString(QChar(0xD800)), "a|" };
    const TextEncoding encodings[]
        = { TextEncoding::Utf8, TextEncoding::Windows1252, TextEncoding::Utf16LE, TextEncoding::Utf16BE };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (int round = 0; round < 80; ++round) {
        RemovalOptions options;
        options.x = randomText(random, alphabet, 2);
        options.y = random.bounded(4) == 0 ? options.x : randomText(random, alphabet, 2);
        if (options.x.isEmpty())
            options.x = "a";
        if (options.y.isEmpty())
            options.y = "|";
        options.replacement = random.bounded(3) == 0 ? oddReplacements.at(int(random.bounded(3)))
                                                     : randomText(random, alphabet, 2);
        options.delimiterMode = DelimiterModeOf(int(random.bounded(3)));
        options.lineBreakFlag = LineBreakFlagOf(int(random.bounded(2)));

        const QString in = dir.filePath(QString("in%1").arg(round));
        QDir().mkpath(in);
        QStringList paths;
        QStringList names;
        for (int f = 0; f < 4; ++f) {
            const TextEncoding encoding = encodings[random.bounded(4)];
            // Every other round a file of X again and again, too soon for
            // any cut: read whole at once, or left to the literal passes.
            QString text = f == 3 && round % 2 == 0 ? (options.x + "q" + options.y).repeated(20)
                                                    : randomText(random, alphabet, 40);
            // UTF-16 of either order, sometimes with an odd last byte.
            TextFormat format { encoding };
            if (TextCodec::isUtf16(format)) {
                text.prepend(QChar(0xFEFF));
                format.hasTrailingByte = random.bounded(2) == 0;
                format.trailingByte = '|';
            }
            // A Windows-1252 file needs a byte that is not UTF-8 to be read as such.
            else if (encoding == TextEncoding::Windows1252)
                text.append(QChar(0xE9));
            names << QString("f%1.txt").arg(f);
            paths << in + "/" + names.last();
            testfiles::writeBytes(paths.last(), TextCodec::encode(text, format));
        }
        // The fast engine also with every file read and written in pieces,
        // tiny ones, and a budget some files' middles or stretches without
        // a cut outgrow (then the file is read whole after all, or takes the
        // literal passes); with a limit for holding files whole that some
        // files pass, the last is read whole after all once its middles
        // grow long, its collecting left midway.
        BatchRun::Config streamed { RewriteEngine::Fast, false };
        streamed.streamFrom = 0;
        streamed.streamTuning = { random.bounded(2) == 0 ? 1U : 7U, random.bounded(2) == 0 ? 12U : 1U << 20 };
        streamed.streamTuning.longMiddleBytes = 1;
        const qint64 holdLimits[] = { 0, 40, qint64(1) << 40 };
        streamed.holdWholeUpTo = holdLimits[random.bounded(3)];
        const BatchRun::Config configs[]
            = { { RewriteEngine::Fast, false }, { RewriteEngine::Literal, false }, streamed };
        QStringList outputs[3];
        for (int c = 0; c < 3; ++c) {
            const QString out = dir.filePath(QString("out%1-%2").arg(round).arg(c));
            QDir().mkpath(out);
            options.resultsFolder = out;
            QuietHost host;
            BatchRun(host, configs[c]).run(options, paths);
            outputs[c] = outputsOf(out, names);
        }
        ASSERT_EQ(outputs[2], outputs[1])
            << "in pieces of " << streamed.streamTuning.pieceBytes << " round " << round;
        ASSERT_EQ(outputs[0], outputs[1])
            << "round " << round << " X=" << options.x.toStdString() << " Y=" << options.y.toStdString()
            << " mode=" << int(options.delimiterMode);
    }
}

TEST(Differential, randomRunsGiveTheLiteralResult)
{
    QRandomGenerator random(20261207);
    const QStringList alphabets = { "ab", "abc", "a\r\n", "ab|" };
    for (int round = 0; round < 4000; ++round) {
        const QString& alphabet = alphabets.at(round % alphabets.size());
        const RemovalOptions options = randomOptions(random, alphabet);
        QStringList files;
        const int fileCount = 1 + int(random.bounded(4));
        for (int f = 0; f < fileCount; ++f)
            files << randomText(random, alphabet, 24);

        const RunResult literal = simulateRun(files, options, RewriteEngine::Literal);
        const RunResult fast = simulateRun(files, options, RewriteEngine::Fast);
        ASSERT_EQ(fast.texts, literal.texts)
            << "X=" << options.x.toStdString() << " Y=" << options.y.toStdString()
            << " R=" << options.replacement.toStdString() << " mode=" << int(options.delimiterMode)
            << " lb=" << options.lineBreakFlag << " files=" << files.join('/').toStdString();
        ASSERT_EQ(fast.middles, literal.middles);

        MiddleList middles;
        for (const QString& text : files) {
            if (!ContainsBoth(text, options.x, options.y))
                continue;
            CollectMiddles(text, options.x, options.y, middles);
            ASSERT_EQ(
                LiteralRewrite::rewrite(text, options, middles), qtReplaceRewrite(text, options, middles));
        }
    }
}

// Files read and rewritten in pieces, one after another in a run, against
// the same files rewritten whole: the middles must be the same, and the bytes
// wherever the pieces were written. Counts the files written in pieces, and
// those of them cut at least once.
struct Streamed {
    int pieceWise = 0;
    int cut = 0;
    int passes = 0;
};

// Where the literal passes keep their scratch files: in memory where the
// system has a place for that, as closing a file that held data on a disk
// costs a journal write, milliseconds for each of thousands of runs.
QString scratchFolder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? QStringLiteral("/dev/shm/vellumine-test")
            : QDir::tempPath() + QStringLiteral("/vellumine-test"));
    return folder.path();
}

// The literal passes in pieces of `pieceBytes`, for the whole file's bytes.
void compareLiteralPasses(const EncodedRemoval& removal, std::size_t pieceBytes, const std::string& bytes,
    const MiddleList& middles, bool crlf, const std::string& whole, Streamed& counts)
{
    const StreamedLiteralPasses passes(removal, scratchFolder(), { pieceBytes, 1U << 20 });
    std::size_t at = 0;
    std::string written;
    std::size_t run = 0;
    const auto outcome = passes.run([&] { return readerOf(bytes, at); },
        [&](std::string_view piece) { written += piece; }, middles, crlf, nullptr, &run);
    ASSERT_EQ(outcome, StreamedLiteralPasses::Outcome::Written);
    ASSERT_EQ(written, whole) << "in=" << bytes << " literal passes in pieces of " << pieceBytes;
    counts.passes += int(run);
}

// With `literalPiece`, the literal passes are compared too, in pieces that size.
void compareStreamed(const EncodedRemoval& removal, StreamTuning tuning,
    const std::vector<std::string>& files, Streamed& counts, std::size_t literalPiece = 0)
{
    const StreamedRemoval streamed(removal, tuning);
    MiddleList wholeMiddles;
    MiddleList streamedMiddles;
    for (const std::string& bytes : files) {
        std::size_t at = 0;
        const StreamedRemoval::Collected collected = streamed.collect(readAtOf(bytes), streamedMiddles);
        ASSERT_EQ(collected.containsBoth, removal.containsBoth(bytes));
        if (!collected.containsBoth)
            continue;
        const fastrewrite::Delimiters delimiters = removal.findDelimiters(bytes);
        removal.collectMiddles(bytes, delimiters, wholeMiddles);
        ASSERT_EQ(MiddleTexts(streamedMiddles), MiddleTexts(wholeMiddles));
        const std::string whole = removal.rewrite(bytes, delimiters, wholeMiddles);
        if (literalPiece > 0)
            compareLiteralPasses(
                removal, literalPiece, bytes, streamedMiddles, collected.crlf, whole, counts);
        std::string pieces;
        int written = 0;
        const auto outcome = streamed.rewrite(
            readerOf(bytes, at),
            [&](std::string_view piece) {
                pieces += piece;
                ++written;
            },
            streamedMiddles, collected.crlf, nullptr);
        if (outcome != StreamedRemoval::Outcome::Written)
            continue;
        ASSERT_EQ(pieces, whole) << "in=" << bytes << " pieces of " << tuning.pieceBytes;
        ++counts.pieceWise;
        counts.cut += written > 1 ? 1 : 0;
    }
}

// Random layouts in pieces of 7 or 64 bytes.
TEST(Differential, streamedPiecesGiveTheWholeFileBytes)
{
    QRandomGenerator random(2612);
    constexpr std::size_t literalPieces[] = { 1, 7, 64 };
    const QStringList alphabets = { "ab", "abc", "a\r\n", "ab|", QString::fromUtf8("a\u00e9|") };
    Streamed counts;
    for (int round = 0; round < 6000; ++round) {
        const QString& alphabet = alphabets.at(round % alphabets.size());
        const RemovalOptions options = randomOptions(random, alphabet);
        const TextEncoding encoding = random.bounded(2) == 0 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        const auto removal = EncodedRemoval::prepare(options, encoding);
        std::vector<std::string> files;
        for (int f = 1 + int(random.bounded(3)); f > 0; --f)
            files.push_back(
                TextCodec::encode(randomLayout(random, alphabet, 600), { encoding }).toStdString());
        if (removal)
            // A budget of 16 bytes in every third round: longer middles are
            // read again, and pieces grow beyond it to hold them.
            compareStreamed(*removal, { round % 2 == 0 ? 7U : 64U, round % 3 == 0 ? 16U : 1U << 20 }, files,
                counts, round % 8 == 0 ? literalPieces[round / 8 % 3] : 0);
    }
    // Most files are cut, and cut somewhere: the comparisons above compared.
    EXPECT_GT(counts.pieceWise, 2000);
    EXPECT_GT(counts.cut, 800);
    EXPECT_GT(counts.passes, 400);
}

// A replacement that makes the next occurrence, next to a cut or in a chain
// running through a stretch without X: X "ab", Y "c", each stretch replaced
// by "b", which with an "a" before it is X again, or by "a", with a "b"
// after, or by X itself, whose span then runs on to the next Y.
TEST(Differential, streamedPiecesKeepReplacementsThatMeetACut)
{
    RemovalOptions options;
    options.x = "ab";
    options.y = "c";
    options.replacement = "b";
    options.delimiterMode = DelimiterMode::RemoveDelimiters;
    const auto removal = EncodedRemoval::prepare(options, TextEncoding::Utf8);
    ASSERT_TRUE(removal);
    std::string yz;
    for (int i = 0; i < 8; ++i)
        yz += "yczc";
    std::string middles = "abxc"; // x, then y, z, y, z...
    for (int i = 0; i < 16; ++i)
        middles += "abycabzc";
    middles += "abzzzzyc";
    const std::string layouts[] = { "aaaaaaaaaaabxc" + yz, "aabxcyc", "abxczaabxcyc", "abxcyc", "abxcbyc",
        "abxczzzzyc", "a", "xcyc" };
    Streamed counts;
    for (const char* replacement : { "b", "a", "ab" }) {
        options.replacement = replacement;
        const auto replacing = EncodedRemoval::prepare(options, TextEncoding::Utf8);
        const int padding = options.replacement == "b" ? 20 : 6;
        for (const std::string& layout : layouts) {
            for (int before = 0; before < padding; ++before) {
                for (int after = 0; after < padding; ++after) {
                    std::string file(std::size_t(before), 'z');
                    file.append(layout).append(std::size_t(after), 'z').append("abxc").append(layout);
                    for (const std::size_t piece : { 1U, 7U })
                        compareStreamed(*replacing, { piece, 1U << 20 }, { middles, file }, counts,
                            before == after && before % 2 == 0 ? piece : 0);
                }
            }
        }
    }
    EXPECT_GT(counts.cut, 1000);
    // A middle longer than the budget is let go while collected and read
    // again once its Y comes; a stretch without a cut longer than four times
    // the longest pattern is no piece.
    const StreamedRemoval small(*removal, { 7U, 64U });
    const std::string open = "ab" + std::string(100, 'z') + "c";
    std::size_t at = 0;
    MiddleList found;
    int readAgain = 0;
    small.collect(readAtOf(open, &readAgain), found);
    EXPECT_EQ(readAgain, 1);
    EXPECT_EQ(MiddleTexts(found), QStringList { QString(100, 'z') });
    // How the pieces of `text` fare, with `list`, written nowhere.
    const auto outcome = [&](const std::string& text, const MiddleList& list) {
        return small.rewrite(
            readerOf(text, at), [](std::string_view) {}, list, false, nullptr);
    };
    EXPECT_EQ(outcome(open + std::string(400, 'z') + open, found), StreamedRemoval::Outcome::Written);
    // X again and again too soon for any cut: collecting says so, and stops
    // there when asked.
    std::string close;
    for (int i = 0; i < 100; ++i)
        close += "abxc";
    MiddleList some;
    const StreamedRemoval::Collected uncut = small.collect(readAtOf(close), some, true);
    EXPECT_FALSE(uncut.cuttable);
    EXPECT_TRUE(uncut.containsBoth);
    EXPECT_LT(some.size(), 100);
    EXPECT_EQ(outcome(close, some), StreamedRemoval::Outcome::NotPieceWise);
    std::string dense;
    for (int i = 0; i < 300; ++i)
        dense += "ab";
    EXPECT_EQ(outcome(dense, found), StreamedRemoval::Outcome::NotPieceWise);
    // A stop asked twice ends the file before its first piece is written.
    FileStop stop([] { return 2; }, std::chrono::milliseconds(1000));
    int written = 0;
    EXPECT_EQ(small.rewrite(
                  readerOf(open, at), [&](std::string_view) { ++written; }, found, false, &stop),
        StreamedRemoval::Outcome::Stopped);
    EXPECT_EQ(written, 0);
    // A read that fails midway fails collecting and rewriting alike: it is
    // not taken for the file's end.
    const std::string spread = open + std::string(400, 'z') + open;
    const StreamedRemoval::ReadAt unreadable
        = [&spread](char* into, std::size_t capacity, std::size_t offset) {
              if (offset >= 300)
                  throw std::runtime_error("unreadable");
              const std::size_t n = std::min(capacity, std::size_t(5));
              std::copy_n(spread.data() + offset, n, into);
              return n;
          };
    MiddleList partly;
    EXPECT_THROW(small.collect(unreadable, partly), std::runtime_error);
    EXPECT_THROW(small.rewrite(
                     StreamedRemoval::inOrder(unreadable), [](std::string_view) {}, found, false, nullptr),
        std::runtime_error);

    // The literal passes stopped at any point, or failing, leave no scratch
    // file, even where files are made named.
    const StreamedLiteralPasses passes(*removal, scratchFolder(), { 7U, 64U, true });
    const std::string file = "abxc" + yz + "zabycababzcc";
    MiddleList all;
    small.collect(readAtOf(middles), all);
    const auto scratchLeft = [] {
        return QDir(scratchFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    int stops = 0;
    for (int after = 1; after < 60; ++after) {
        int asked = 0;
        FileStop later([&] { return ++asked > after ? 2 : 0; }, std::chrono::milliseconds(0));
        std::size_t ran = 0;
        stops += passes.run(
                     [&] { return readerOf(file, at); }, [](std::string_view) {}, all, false, &later, &ran)
                == StreamedLiteralPasses::Outcome::Stopped
            ? 1
            : 0;
        ASSERT_EQ(scratchLeft(), QStringList());
    }
    EXPECT_GT(stops, 30);
    int opened = 0;
    const auto failing = [&]() -> StreamedRemoval::Reader {
        StreamedRemoval::Reader reader = readerOf(file, at);
        if (++opened < 2)
            return reader;
        // The second reading of the file, the first pass's, fails midway.
        return [&at, reader](char* into, std::size_t capacity) {
            if (at > 20)
                throw std::runtime_error("read failed");
            return reader(into, capacity);
        };
    };
    EXPECT_THROW(passes.run(
                     failing, [](std::string_view) {}, all, false, nullptr),
        std::runtime_error);
    EXPECT_EQ(scratchLeft(), QStringList());
}

// UTF-16 files of either byte order, some of odd length, read as units in
// pieces of 1 to 64 bytes (so cuts fall between the halves of a surrogate
// pair too), against the units rewritten whole; the literal passes always.
TEST(Differential, streamedUtf16PiecesGiveTheWholeFileBytes)
{
    QRandomGenerator random(2616);
    const QString pair = QString::fromUtf8("\U0001F600");
    const QStringList alphabets = { "ab", "a\r\n", "ab" + pair, pair.left(1) + "a" + pair };
    constexpr std::size_t pieces[] = { 1, 7, 64 };
    Streamed counts;
    for (int round = 0; round < 1500; ++round) {
        const RemovalOptions options = randomOptions(random, alphabets.at(round % alphabets.size()));
        const Utf16Removal removal(options);
        const TextFormat format { random.bounded(2) == 0 ? TextEncoding::Utf16LE : TextEncoding::Utf16BE,
            random.bounded(4) == 0, 'q' };
        const StreamTuning tuning { pieces[round % 3], 1U << 20 };
        const StreamedRemoval streamed(removal, format.encoding, tuning);
        const StreamedLiteralPasses literal(removal, format.encoding, scratchFolder(), tuning);
        MiddleList wholeMiddles;
        MiddleList streamedMiddles;
        for (int f = 1 + int(random.bounded(3)); f > 0; --f) {
            const QString text
                = QChar(0xFEFF) + randomLayout(random, alphabets.at(round % alphabets.size()), 300);
            const std::string bytes = TextCodec::encode(text, format).toStdString();
            std::size_t at = 0;
            const auto collected = streamed.collect(readAtOf(bytes), streamedMiddles);
            std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
            ASSERT_EQ(collected.containsBoth, removal.containsBoth(units));
            if (!collected.containsBoth)
                continue;
            const fastrewrite::Delimiters delimiters = removal.findDelimiters(units);
            removal.collectMiddles(units, delimiters, wholeMiddles);
            ASSERT_EQ(MiddleTexts(streamedMiddles), MiddleTexts(wholeMiddles));
            const std::u16string result = removal.rewrite(std::move(units), delimiters, wholeMiddles);
            const std::string whole
                = TextCodec::encode(QStringView(result.data(), qsizetype(result.size())), format)
                      .toStdString();
            std::string written;
            const auto append = [&](std::string_view piece) { written += piece; };
            if (streamed.rewrite(readerOf(bytes, at), append, streamedMiddles, collected.crlf, nullptr)
                == StreamedRemoval::Outcome::Written) {
                ASSERT_EQ(written, whole);
                ++counts.pieceWise;
            }
            written.clear();
            ASSERT_EQ(literal.run([&] { return readerOf(bytes, at); }, append, streamedMiddles,
                          collected.crlf, nullptr),
                StreamedLiteralPasses::Outcome::Written);
            ASSERT_EQ(written, whole) << "literal passes in pieces of " << tuning.pieceBytes;
            ++counts.cut;
        }
    }
    EXPECT_GT(counts.pieceWise, 300);
    EXPECT_GT(counts.cut, 500);
}
