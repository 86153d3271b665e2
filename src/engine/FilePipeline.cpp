// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FilePipeline.h"

#include "engine/DelimitersAsRead.h"
#include "engine/MiddleIndex.h"
#include "engine/OutputPath.h"
#include "engine/PreparedFile.h"
#include "engine/RemovalAlgorithm.h"
#include "engine/ResultFile.h"
#include "engine/ResultWriter.h"
#include "engine/RunMessages.h"
#include "engine/RunReport.h"
#include "engine/RunState.h"
#include "engine/StreamedLiteralPasses.h"
#include "engine/StreamedResult.h"
#include "engine/TextCodec.h"
#include "platform/SystemMemory.h"
#include "platform/Utf8Stream.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace
{

void throwIfFailedAt(const PreparedFile& file, int step)
{
    if (file.failedStep == step)
        throw CommandError(file.failure);
}

} // namespace

void FilePipeline::process(
    GuardedCommand& cmd, PreparedFile& file, const QString& path, const InputRoute& route)
{
    if (file.givenUp) {
        m_report.givenUp();
        return;
    }
    // A file that cannot be read is skipped after the report: nothing is
    // written for it, and no other file's text stands in for it.
    if (!cmd.run(114, [&] { throwIfFailedAt(file, 114); }))
        return;
    m_state.targets.inputRead(file.raw.source);
    m_route = route;
    if (file.raw.unread && (file.removal || file.unitRemoval)) {
        // Held no longer than the file is in hand.
        const auto closeFile = qScopeGuard([&] { file.raw.unread.reset(); });
        processStreamed(cmd, file, path);
    } else if (file.removal) {
        processBytes(cmd, file, path);
    } else if (file.unitRemoval) {
        processUnits(cmd, file, path);
    } else {
        processText(cmd, file, path);
    }
}

bool FilePipeline::reportedNotFound(
    GuardedCommand& cmd, const QString& path, const std::function<bool()>& lacks)
{
    if (!cmd.check(116, lacks))
        return false;
    ++m_state.summary.notFound;
    cmd.run(164, [&] { m_report.show(BatchMessage::StringNotFound, RunMessages::notFound(path)); });
    return true;
}

namespace
{

// The middles an index holds, in the list's order.
template <class Index> auto textsOf(const Index& index)
{
    std::vector<decltype(index.text(0))> texts;
    texts.reserve(index.size());
    for (std::size_t i = 0; i < index.size(); ++i)
        texts.push_back(index.text(index.contentAt(i)));
    return texts;
}

// Appends the middles `found` holds (in the file's bytes or units) to `middles`.
void appendFound(const MiddleList& found, const PreparedFile& file, MiddleList& middles)
{
    if (file.removal) {
        const TextEncoding encoding = file.removal->encoding();
        middles.appendEncoded(textsOf(found.bytesIndex(encoding)), encoding);
    } else {
        middles.appendUnits(textsOf(found.utf16Index()));
    }
}

StreamedRemoval streamedFor(const PreparedFile& file, const StreamTuning& tuning)
{
    if (file.removal)
        return StreamedRemoval(*file.removal, tuning);
    return StreamedRemoval(*file.unitRemoval, file.raw.format.encoding, tuning);
}

StreamedLiteralPasses literalFor(const PreparedFile& file, const QString& folder, const StreamTuning& tuning)
{
    if (file.removal)
        return StreamedLiteralPasses(*file.removal, folder, tuning);
    return StreamedLiteralPasses(*file.unitRemoval, file.raw.format.encoding, folder, tuning);
}

} // namespace

StreamedRemoval::ReadAt FilePipeline::readerStopping(const FileBytes& file, Utf8Stream* utf8)
{
    // Asked between reads, as collecting takes no stop of its own. Called
    // from the reading thread in order, and from the collecting one for a
    // middle read back: the stream is guarded.
    auto guard = std::make_shared<std::mutex>();
    return [this, &file, utf8, guard](char* into, std::size_t capacity, std::size_t offset) {
        if (m_state.fileStop.givenUp())
            throw GivenUp();
        const std::size_t got = ReadUnreadAt(file, into, capacity, qint64(offset));
        // Checked while the bytes are still in the processor's cache; a
        // middle read back comes from further back and is left out.
        if (utf8) {
            const std::lock_guard<std::mutex> lock(*guard);
            if (qint64(offset) == utf8->taken())
                utf8->take(into, qsizetype(got));
        }
        return got;
    };
}

bool FilePipeline::decideFormat(
    GuardedCommand& cmd, PreparedFile& file, const Utf8Stream* utf8, MiddleList& collected)
{
    if (utf8)
        SettleUnreadFormat(file.raw, *utf8);
    bool givenUp = false;
    const bool read = cmd.run(114, [&] {
        try {
            DecideUnreadFormat(file.raw, [this] { return m_state.fileStop.givenUp(); });
        } catch (const ReadGivenUp&) {
            givenUp = true;
        }
    });
    if (givenUp)
        m_report.givenUp();
    if (!read || givenUp) {
        // A file not read to the end hands no middle on.
        collected.clear();
        return false;
    }
    followFormat(file, &collected);
    return true;
}

void FilePipeline::followFormat(PreparedFile& file, MiddleList* collected)
{
    if (!file.windows1252Removal)
        return;
    if (file.raw.format.encoding == TextEncoding::Windows1252) {
        file.removal = file.windows1252Removal;
        if (collected)
            collected->relabel(TextEncoding::Utf8, TextEncoding::Windows1252);
    }
    file.windows1252Removal = nullptr;
}

void FilePipeline::processStreamed(GuardedCommand& cmd, PreparedFile& file, const QString& path)
{
    // Collected the same either way where the encoding is pending; the
    // reading tells it as it goes.
    const StreamedRemoval collecting = streamedFor(file, m_state.config.streamTuning);
    Utf8Stream utf8;
    Utf8Stream* const watch = file.raw.formatPending ? &utf8 : nullptr;
    // Collected apart, so that a failure midway leaves the run's list as it
    // was; straight into it while it is empty (indexing a million middles
    // twice cost a tenth of the run on a 1 GB file).
    MiddleList found;
    MiddleList& into = m_state.middles.isEmpty() ? m_state.middles : found;
    StreamedRemoval::Collected collected;
    bool read = false;
    bool stopped = false;
    const bool wholeIfUncuttable = holdsWhole(file);
    const bool ended = reportedNotFound(cmd, path, [&] {
        try {
            collected = collecting.collect(
                readerStopping(file.raw, watch), into, wholeIfUncuttable, wholeOnceMiddles(file));
        } catch (const GivenUp&) {
            stopped = true;
            return false;
        }
        read = true;
        return !collected.containsBoth;
    });
    // Read whole at once where no cut would be found, or where middles
    // outgrew what pieces should hold: collected again there.
    const bool uncuttable = read && collected.readWhole;
    if (!read || uncuttable)
        into.clear();
    if (stopped)
        m_report.givenUp();
    if (uncuttable && !ended) {
        processHeld(cmd, file, path);
        return;
    }
    const qsizetype collectedFrom = &into == &found ? m_state.middles.size() : 0;
    if (ended || !read || m_report.givenUp() || !decideFormat(cmd, file, watch, into) || !cmd.run(120, [&] {
            if (&into == &found)
                appendFound(found, file, m_state.middles);
        }))
        return;
    found.clear();
    rewriteStreamed(
        cmd, file, path, streamedFor(file, m_state.config.streamTuning), collected.crlf, collectedFrom);
}

void FilePipeline::processHeld(
    GuardedCommand& cmd, PreparedFile& file, const QString& path, qsizetype collectedFrom)
{
    if (!cmd.run(114, [&] {
            std::optional<DelimitersAsRead> found;
            if (file.removal)
                found.emplace(*file.removal, std::size_t(file.raw.source.size));
            if (!ReadUnreadWhole(file.raw, found ? ReadFollower(std::ref(*found)) : ReadFollower()))
                throw CommandError(ResultFile::changedText());
            followFormat(file, nullptr);
            if (found && found->giveTo(file))
                return;
            if (file.removal)
                FindStrings(file, *file.removal, file.raw.bytes);
            else
                FindStrings(file, *file.unitRemoval, file.raw.units);
        }))
        return;
    if (file.removal)
        processBytes(cmd, file, path, collectedFrom);
    else
        processUnits(cmd, file, path, collectedFrom);
}

qint64 FilePipeline::holdLimit() const
{
    const qint64 upTo = m_state.config.holdWholeUpTo;
    if (upTo >= 0)
        return upTo;
    const qint64 available = SystemMemory::available();
    return available >= 0 ? available / 3 : -1;
}

bool FilePipeline::holdsWhole(const PreparedFile& file) const
{
    return file.raw.source.size <= holdLimit();
}

std::size_t FilePipeline::wholeOnceMiddles(const PreparedFile& file) const
{
    // Read whole, the run's last file is held once, as it lends its middles.
    // In pieces, its middles are held again in the middle store, a stretch
    // longer than a piece twice, and the file is read twice. From the disk,
    // 9.6 GB of long stretches (85 % middles) took 25 s in 8.2 GB in pieces,
    // 16 s in 9.6 GB read whole, where perl takes 16-18 s in 10.8 GB; 8.4 GB
    // in one stretch, 52 s in 16.6 GB and 10.7 s in 8.2 GB (perl 11.9 s).
    // Up to half the memory available, not a third: the whole-file path
    // needs 2.5 times a file for many stretches, not for long ones.
    const qint64 size = file.raw.source.size;
    const qint64 limit = holdLimit();
    if (!m_state.isLast() || limit < 0 || size > limit / 2 * 3)
        return std::size_t(-1);
    // Told early: what was collected until then is read again.
    return std::max(std::size_t(size) / 32, m_state.config.streamTuning.budgetBytes);
}

void FilePipeline::rewriteStreamed(GuardedCommand& cmd, PreparedFile& file, const QString& path,
    const StreamedRemoval& removal, bool crlf, qsizetype collectedFrom)
{
    // Rewritten as it is written: the result never sits in memory whole.
    const MiddleList& middles = m_state.middles;
    FileStop& stop = m_state.fileStop;
    StreamedResult result(file.raw, [&](const StreamedRemoval::Writer& write) {
        return removal.rewrite(UnreadFileReader(file.raw), write, middles, crlf, &stop);
    });
    if (writeStreamed(cmd, file, path, result) != StreamedRemoval::Outcome::NotPieceWise)
        return;
    // Pieces that cannot stand alone: the whole-file engine where the file
    // fits in memory, as the literal passes read and write it once per middle.
    if (holdsWhole(file)) {
        processHeld(cmd, file, path, collectedFrom);
        return;
    }
    // Else the literal passes, streamed between scratch files beside the
    // result: they still hold no more than a few pieces.
    const StreamedLiteralPasses passes
        = literalFor(file, FolderOf(m_state.outputPath), m_state.config.streamTuning);
    StreamedResult literal(file.raw, [&](const StreamedRemoval::Writer& write) {
        const auto done = passes.run([&] { return UnreadFileReader(file.raw); }, write, middles, crlf, &stop);
        return done == StreamedLiteralPasses::Outcome::Written ? StreamedRemoval::Outcome::Written
                                                               : StreamedRemoval::Outcome::Stopped;
    });
    writeStreamed(cmd, file, path, literal);
}

StreamedRemoval::Outcome FilePipeline::writeStreamed(
    GuardedCommand& cmd, PreparedFile& file, const QString& path, StreamedResult& result)
{
    auto output = std::make_unique<ResultFile>(
        [&](const TextCodec::Sink& sink) { return result.produce(sink); }, file.raw.source);
    m_writer.write(cmd, std::move(output), path, file.raw, 0);
    if (result.outcome() == StreamedRemoval::Outcome::Stopped)
        m_report.givenUp();
    return result.outcome();
}

template <class Removal, class Buffer>
bool FilePipeline::rewriteWhereItLies(GuardedCommand& cmd, PreparedFile& file, const QString& path,
    const Removal& removal, Buffer& buffer, Rewritten<Buffer>& out, qsizetype collectedFrom)
{
    if (reportedNotFound(cmd, path, [&] {
            throwIfFailedAt(file, 116);
            return !file.containsBoth;
        }))
        return false;
    MiddleList& middles = m_state.middles;
    const bool collected = collectedFrom >= 0;
    const qsizetype middlesBefore = collected ? collectedFrom : middles.size();
    // The run's last file needs no copy of its middles (a big one would
    // double the memory): they stay where they are in its text, and the list
    // is cleared once that text is rewritten, whatever happens.
    const bool lend = m_state.isLast() && !collected;
    const auto clearLentMiddles = qScopeGuard([&] {
        if (lend)
            middles.clear();
    });
    if (m_report.givenUp() || !cmd.run(120, [&] {
            throwIfFailedAt(file, 120);
            if (!collected)
                removal.collectMiddles(buffer, file.delimiters, middles, lend);
        }))
        return false;
    if (!cmd.run(138, [&] {
            // A copy: the rewriting works within the buffer.
            if (m_route.hostTakes) {
                out.original = BytesOfFile(file.raw);
                out.original.detach();
            }
            // The rewriting takes the middles collecting just appended
            // instead of looking them up again.
            if constexpr (std::is_same_v<Removal, EncodedRemoval>)
                out.result = removal.rewrite(
                    std::move(buffer), file.delimiters, middles, {}, middlesBefore, &m_state.fileStop);
            else
                out.result = removal.rewrite(
                    std::move(buffer), file.delimiters, middles, middlesBefore, &m_state.fileStop);
        }))
        return false;
    // A rewriting cut short is no result.
    if (m_report.givenUp())
        return false;
    out.stretches = middles.size() - middlesBefore;
    return true;
}

void FilePipeline::processUnits(
    GuardedCommand& cmd, PreparedFile& file, const QString& path, qsizetype collectedFrom)
{
    Rewritten<std::u16string> done;
    if (!rewriteWhereItLies(cmd, file, path, *file.unitRemoval, file.raw.units, done, collectedFrom))
        return;
    // Written from the units as they are: the format puts them in the file's order.
    const QStringView text(reinterpret_cast<const QChar*>(done.result.data()), qsizetype(done.result.size()));
    if (m_route.hostTakes) {
        QByteArray bytes;
        if (cmd.run(138, [&] { bytes = TextCodec::encode(text, file.raw.format); }))
            deliver(cmd, { path, m_state.outputPath, done.original, bytes, file.raw.format, done.stretches });
    } else {
        auto output = std::make_unique<ResultFile>(text, file.raw.format, file.raw.source);
        m_writer.write(cmd, std::move(output), path, file.raw, qint64(done.result.size()) * 2);
    }
    // Back with the file, to be freed where it was allocated.
    file.raw.units = std::move(done.result);
}

void FilePipeline::processBytes(
    GuardedCommand& cmd, PreparedFile& file, const QString& path, qsizetype collectedFrom)
{
    Rewritten<std::string> done;
    if (!rewriteWhereItLies(cmd, file, path, *file.removal, file.raw.bytes, done, collectedFrom))
        return;
    const QByteArrayView bytes(done.result.data(), qsizetype(done.result.size()));
    if (m_route.hostTakes) {
        deliver(cmd, { path, m_state.outputPath, done.original, bytes, file.raw.format, done.stretches });
    } else {
        auto output = std::make_unique<ResultFile>(bytes, file.raw.source);
        m_writer.write(cmd, std::move(output), path, file.raw, bytes.size());
    }
    file.raw.bytes = std::move(done.result);
}

void FilePipeline::processText(GuardedCommand& cmd, PreparedFile& prepared, const QString& path)
{
    FileText& file = prepared.file;
    const RemovalOptions& options = m_state.options;
    if (reportedNotFound(cmd, path, [&] { return !ContainsBoth(file.text, options.x, options.y); }))
        return;
    // Writing a half-made result is worse than writing none.
    MiddleList& middles = m_state.middles;
    const qsizetype middlesBefore = middles.size();
    if (m_report.givenUp()
        || !cmd.run(120, [&] { CollectMiddles(file.text, options.x, options.y, middles); }))
        return;
    QString result;
    if (!cmd.run(138,
            [&] {
                result = RewriteText(
                    std::move(file.text), options, middles, m_state.config.engine, &m_state.fileStop);
            })
        || m_report.givenUp())
        return;
    if (m_route.hostTakes) {
        QByteArray bytes;
        if (!cmd.run(138, [&] { bytes = TextCodec::encode(result, file.format); }))
            return;
        deliver(cmd,
            { path, m_state.outputPath, BytesOfFile(prepared.raw), bytes, file.format,
                middles.size() - middlesBefore });
        return;
    }
    auto output = std::make_unique<ResultFile>(result, file.format, file.source);
    m_writer.write(cmd, std::move(output), path, prepared.raw, qint64(result.size()) * 2);
}

void FilePipeline::deliver(GuardedCommand& cmd, const BatchResult& result)
{
    // What the host read itself has no file of its own to claim.
    m_writer.deliver(cmd, result, !m_route.hostReads);
}
