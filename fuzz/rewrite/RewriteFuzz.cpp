// SPDX-License-Identifier: GPL-3.0-or-later
// Fast against literal rewriting on random runs of several files, the way a
// batch run handles them: each file's bytes are taken as UTF-8, Windows-1252
// or UTF-16; the fast engine works on the bytes where it can, the literal one
// always on decoded text; every file must give the same bytes, and the run the
// same middles.
//
// Input: one byte of options, then fields separated by 0xFF: X, Y, R, and the
// files. Option bit 0x08 spells the fields in a small alphabet (so that
// delimiters and middles repeat, as in real texts), otherwise they are taken
// as raw bytes. Option bit 0x10 has the fast engine simulate even runs of a
// few passes, which it would otherwise run literally. Option bit 0x20 has the
// last file lend its middles to the run's list, as a batch run's last file
// does (its middles are then compared by count only). Option bit 0x40 also
// reads and rewrites each file not decoded first in pieces of 7 bytes (64
// with bit 0x80; with 7, middles beyond 16 bytes are read again), as a file
// too big to hold is: where the pieces are written,
// they must be the whole file's bytes, and the middles the same; the literal
// passes streamed through scratch files, in pieces of 1 byte (64 with bit
// 0x80), must give the whole file's bytes always. A file field that starts
// with 0x01 becomes a UTF-16 file (its byte-order mark FF FE cannot be written
// in a field).

#include "engine/EncodedRemoval.h"
#include "engine/MiddleList.h"
#include "engine/RemovalAlgorithm.h"
#include "engine/StreamedLiteralPasses.h"
#include "engine/StreamedRemoval.h"
#include "engine/TextCodec.h"
#include "engine/Utf16Removal.h"

#include <QByteArrayView>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

std::vector<std::string> splitFields(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF)
            fields.emplace_back();
        else
            fields.back().push_back(char(data[i]));
    }
    return fields;
}

// Few letters, CR LF, a Latin-1 letter in UTF-8 and as a lone Windows-1252
// byte (which makes a file Windows-1252), and the euro sign in UTF-8.
std::string spell(const std::string& raw)
{
    static const char* const kPieces[] = { "a", "b", "|", "\r", "\n", "\xC3\xA9", "\xE9", "\xE2\x82\xAC" };
    std::string out;
    for (const char c : raw)
        out += kPieces[uint8_t(c) % 8];
    return out;
}

QString textOf(const std::string& bytes)
{
    return TextCodec::decode(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).text;
}

struct FileOutcome {
    bool found = false;
    std::string bytes;
    friend bool operator==(const FileOutcome&, const FileOutcome&) = default;
};

FileOutcome literalFile(const std::string& bytes, const RemovalOptions& options, MiddleList& middles)
{
    const TextCodec::Decoded file = TextCodec::decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!ContainsBoth(file.text, options.x, options.y))
        return {};
    CollectMiddles(file.text, options.x, options.y, middles);
    const QByteArray out
        = TextCodec::encode(RewriteText(file.text, options, middles, RewriteEngine::Literal), file.format);
    return { true, out.toStdString() };
}

FileOutcome fastFile(const std::string& bytes, const RemovalOptions& options, MiddleList& middles,
    bool simulateFewPasses, bool lend)
{
    const TextFormat format = TextCodec::detect(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (const auto removal = EncodedRemoval::prepare(options, format.encoding)) {
        if (!removal->containsBoth(bytes))
            return {};
        std::string text = bytes;
        const fastrewrite::Delimiters delimiters = removal->findDelimiters(text);
        const qsizetype middlesBefore = middles.size();
        removal->collectMiddles(text, delimiters, middles, lend);
        fastrewrite::RewriteTuning tuning;
        if (simulateFewPasses)
            tuning.literalBelow = 0;
        return { true, removal->rewrite(std::move(text), delimiters, middles, tuning, middlesBefore) };
    }
    // As a batch run does: on UTF-16 units, the file's own or decoded.
    const QString text = textOf(bytes);
    std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    const Utf16Removal removal(options);
    if (!removal.containsBoth(units))
        return {};
    const fastrewrite::Delimiters delimiters = removal.findDelimiters(units);
    const qsizetype middlesBefore = middles.size();
    removal.collectMiddles(units, delimiters, middles, lend);
    const std::u16string result = removal.rewrite(std::move(units), delimiters, middles, middlesBefore);
    return { true,
        TextCodec::encode(QStringView(result.data(), qsizetype(result.size())), format).toStdString() };
}

// The file read and rewritten in pieces against the whole file's outcome and
// middles (`middles` as they stood before the file, `whole` after it).
void checkStreamed(const std::string& bytes, const RemovalOptions& options, MiddleList middles,
    const MiddleList& whole, const FileOutcome& outcome, std::size_t pieceBytes)
{
    const TextFormat format = TextCodec::detect(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    const auto removal = EncodedRemoval::prepare(options, format.encoding);
    const Utf16Removal units(options);
    const bool utf16 = TextCodec::isUtf16(format);
    if (!removal && !utf16)
        return;
    // In pieces of 7 bytes, a middle of more than 16 is let go while
    // collected and read again.
    const StreamTuning tuning { pieceBytes, pieceBytes == 7 ? 16 : std::size_t(1) << 20 };
    const StreamedRemoval streamed
        = utf16 ? StreamedRemoval(units, format.encoding, tuning) : StreamedRemoval(*removal, tuning);
    std::size_t at = 0;
    const StreamedRemoval::Reader read = [&](char* into, std::size_t capacity) {
        const std::size_t n = std::min(capacity, bytes.size() - at);
        std::copy_n(bytes.data() + at, n, into);
        at += n;
        return n;
    };
    const StreamedRemoval::ReadAt readAt = [&](char* into, std::size_t capacity, std::size_t offset) {
        const std::size_t n = offset < bytes.size() ? std::min(capacity, bytes.size() - offset) : 0;
        std::copy_n(bytes.data() + offset, n, into);
        return n;
    };
    const StreamedRemoval::Collected collected = streamed.collect(readAt, middles);
    if (collected.containsBoth != outcome.found)
        std::abort();
    if (!outcome.found)
        return;
    if (middles.size() != whole.size())
        std::abort();
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (middles.at(i) != whole.at(i))
            std::abort();
    }
    at = 0;
    std::string pieces;
    const auto written = streamed.rewrite(
        read, [&](std::string_view piece) { pieces += piece; }, middles, collected.crlf, nullptr);
    if (written == StreamedRemoval::Outcome::Written && pieces != outcome.bytes)
        std::abort();
    // In memory where the system has a place for that: closing a file that
    // held data on a disk costs a journal write.
    static const QTemporaryDir scratch(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
            ? QStringLiteral("/dev/shm/vellumine-fuzz")
            : QDir::tempPath() + QStringLiteral("/vellumine-fuzz"));
    const StreamTuning literalTuning { pieceBytes == 7 ? 1U : pieceBytes, 1U << 20 };
    const StreamedLiteralPasses passes = utf16
        ? StreamedLiteralPasses(units, format.encoding, scratch.path(), literalTuning)
        : StreamedLiteralPasses(*removal, scratch.path(), literalTuning);
    pieces.clear();
    const auto literal = passes.run(
        [&] {
            at = 0;
            return StreamedRemoval::Reader(read);
        },
        [&](std::string_view piece) { pieces += piece; }, middles, collected.crlf, nullptr);
    if (literal != StreamedLiteralPasses::Outcome::Written || pieces != outcome.bytes)
        std::abort();
}

// A rough bound on how much the passes can grow a text. A replacement that
// holds X or Y and is longer than the stretch it replaces, or a line break
// that recreates the pair it separates, can grow a text exponentially with the
// number of passes; such runs take the literal engine minutes and show
// nothing new.
double growthBound(const RemovalOptions& o, qsizetype middles)
{
    const double delimiters = double(o.x.size() + o.y.size());
    double perMiddle = 1.0;
    // Keeping the delimiters, a replacement feeds itself when X or Y turns up
    // in it anywhere but at its two ends ("\0\0\0" + "\0" + "\0\0" holds
    // X + Y twice over).
    const QString kept = o.x + o.replacement + o.y;
    const bool feedsItself = o.delimiterMode == DelimiterMode::KeepDelimiters
        ? kept.indexOf(o.x, 1) >= 0 || kept.left(kept.size() - 1).contains(o.y)
        : o.replacement.contains(o.x) || o.replacement.contains(o.y);
    if (o.delimiterMode != DelimiterMode::LeaveStretches && feedsItself) {
        const double replacement = double(o.replacement.size())
            + (o.delimiterMode == DelimiterMode::KeepDelimiters ? delimiters : 0.0);
        perMiddle = std::max(1.0, replacement / delimiters);
    }
    if (o.lineBreakFlag) {
        const QString separated = o.x + "\r\n" + o.y;
        if (separated.mid(1).contains(o.x) || separated.chopped(1).contains(o.y))
            perMiddle *= (delimiters + 2.0) / delimiters;
    }
    return std::pow(perMiddle, double(middles));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t flags = data[0];
    std::vector<std::string> fields = splitFields(data + 1, size - 1);
    if (fields.size() < 4 || fields.size() > 12)
        return 0;
    for (size_t f = 0; f < fields.size(); ++f) {
        const bool utf16 = f >= 3 && !fields[f].empty() && fields[f][0] == '\x01';
        if (utf16)
            fields[f].erase(0, 1);
        if (flags & 0x08)
            fields[f] = spell(fields[f]);
        if (utf16)
            fields[f].insert(0, "\xFF\xFE");
    }
    RemovalOptions options;
    options.x = textOf(fields[0]);
    options.y = textOf(fields[1]);
    options.replacement = textOf(fields[2]);
    options.delimiterMode = DelimiterModeOf(flags & 0x03);
    options.lineBreakFlag = LineBreakFlagOf((flags >> 2) & 0x01);
    if (options.x.isEmpty() || options.y.isEmpty())
        return 0;

    MiddleList literalMiddles;
    MiddleList fastMiddles;
    for (size_t f = 3; f < fields.size(); ++f) {
        const qsizetype atMost = literalMiddles.size() + qsizetype(fields[f].size());
        if (double(fields[f].size()) * growthBound(options, atMost) > double(1 << 20))
            return 0;
        const bool streamed = (flags & 0x40) != 0 && (flags & 0x20) == 0;
        const MiddleList before = streamed ? fastMiddles : MiddleList();
        const FileOutcome literal = literalFile(fields[f], options, literalMiddles);
        const bool lend = (flags & 0x20) != 0 && f + 1 == fields.size();
        const FileOutcome fast = fastFile(fields[f], options, fastMiddles, (flags & 0x10) != 0, lend);
        if (!(literal == fast) || literalMiddles.size() != fastMiddles.size())
            std::abort();
        if (streamed)
            checkStreamed(fields[f], options, before, fastMiddles, fast, (flags & 0x80) != 0 ? 64 : 7);
        if (lend)
            break; // the lent middles went with the text
        for (qsizetype i = 0; i < literalMiddles.size(); ++i) {
            if (literalMiddles.at(i) != fastMiddles.at(i))
                std::abort();
        }
    }
    return 0;
}
