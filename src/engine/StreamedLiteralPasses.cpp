// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamedLiteralPasses.h"

#include "engine/EncodedRemoval.h"
#include "engine/FastRewrite.h"
#include "engine/FileStop.h"
#include "engine/MiddleList.h"
#include "engine/PassFile.h"
#include "engine/StreamUnits.h"
#include "engine/Utf16Removal.h"

#include <QSysInfo>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// Why a pass streams: a left-to-right, non-overlapping replace-all decides
// each match from the text at and after the point its search stands, so a
// piece's matches are the whole text's once the last pattern length - 1 units
// are held back for the next piece (a match may begin there). Replaced text
// is never searched again, so what is written depends on nothing after it.
// A UTF-16 text is passed as its units, which the scratch files hold in the
// machine's order; only the last output is turned back into the file's.

namespace
{

template <class Unit> using Text = fastrewrite::Text<Unit>;
template <class Unit> using View = fastrewrite::View<Unit>;

StreamedRemoval::Reader readerOf(const PassFile& file)
{
    return StreamedRemoval::inOrder([&file](char* into, std::size_t capacity, std::size_t at) {
        return file.readAt(into, capacity, at);
    });
}

bool stopped(FileStop* stop)
{
    return stop && stop->givenUp();
}

template <class Unit> View<char> bytesOf(const Text<Unit>& units)
{
    return View<char>(reinterpret_cast<const char*>(units.data()), units.size() * sizeof(Unit));
}

// How the scratch files hold units: as the machine keeps them.
const TextFormat kMachineOrder { QSysInfo::ByteOrder == QSysInfo::LittleEndian ? TextEncoding::Utf16LE
                                                                               : TextEncoding::Utf16BE };

// Which passes' patterns a text holds, looked for as the text streams by.
// Every pattern starts with X: X + middle + Y for a middle of the run, or
// X + Y for the line-break pass. So at each X start only the Ys within the
// longest middle after it are looked at, each candidate middle looked up in
// the run's index; when every middle ends at the first Y after its X (as
// collected middles do), only that first Y.
template <class Unit> class PatternScan
{
public:
    using Index = fastrewrite::MiddleIndex<Unit>;

    PatternScan(const fastrewrite::RewriteParams<Unit>& params, const Index& index)
        : m_x(params.x)
        , m_y(params.y)
        , m_index(index)
        , m_stretches(params.middlesActive && index.contentCount() > 0)
        , m_adjacent(params.lineBreak)
        , m_firstYOnly(index.endAtFirst(params.y))
        , m_reach(params.x.size() + index.maxLength() + params.y.size())
    {
    }

    void start()
    {
        m_buffer.clear();
        m_next = 0;
        m_held.assign(m_index.contentCount(), false);
        m_holdsAdjacent = false;
    }
    void feed(View<Unit> text)
    {
        if (!m_stretches && !m_adjacent)
            return;
        m_buffer.append(text);
        look(false);
    }
    void finish() { look(true); }

    bool holds(uint32_t content) const { return content != Index::none && m_held[content]; }
    bool holdsAdjacent() const { return m_holdsAdjacent; }

private:
    // Looks at every X start whose patterns are all in view (all, at the
    // end), and drops the text before the first X start still to look at.
    void look(bool atEnd)
    {
        const View<Unit> text(m_buffer);
        const std::size_t xLength = m_x.pattern().size();
        for (;;) {
            const std::size_t at = m_x.find(text, m_next);
            if (at == fastrewrite::npos) {
                m_next = StreamedRemoval::resumeAt(text.size(), xLength);
                break;
            }
            if (!atEnd && text.size() - at < m_reach) {
                m_next = at;
                break;
            }
            lookAt(text.substr(0, std::min(text.size(), at + m_reach)), at + xLength);
            m_next = at + 1;
        }
        m_buffer.erase(0, m_next);
        m_next = 0;
    }

    // The patterns whose middle starts at `middle`, in `text`, which holds
    // the longest of them.
    void lookAt(View<Unit> text, std::size_t middle)
    {
        const View<Unit> y = m_y.pattern();
        if (m_adjacent && text.substr(middle, y.size()) == y)
            m_holdsAdjacent = true;
        if (!m_stretches)
            return;
        for (std::size_t end = m_y.find(text, middle); end != fastrewrite::npos;
             end = m_firstYOnly ? fastrewrite::npos : m_y.find(text, end + 1)) {
            const View<Unit> content = text.substr(middle, end - middle);
            const uint32_t id = m_index.find(content, Index::hashOf(content));
            if (id != Index::none)
                m_held[id] = true;
        }
    }

    fastrewrite::Finder<Unit> m_x;
    fastrewrite::Finder<Unit> m_y;
    const Index& m_index;
    const bool m_stretches;
    const bool m_adjacent;
    const bool m_firstYOnly;
    const std::size_t m_reach;
    Text<Unit> m_buffer;
    std::size_t m_next = 0;
    std::vector<bool> m_held;
    bool m_holdsAdjacent = false;
};

// The passes of one file in its units.
template <class Unit> class Passes
{
public:
    Passes(const fastrewrite::RewriteParams<Unit>& params, const fastrewrite::MiddleIndex<Unit>& index,
        const TextFormat& format, const StreamTuning& tuning, FileStop* stop)
        : m_params(params)
        , m_index(index)
        , m_format(format)
        , m_pieceUnits(std::max<std::size_t>(1, tuning.pieceBytes / sizeof(Unit)))
        , m_stop(stop)
        , m_scan(params, index)
    {
    }

    // The original read once through the scan, which keeps a UTF-16 file's
    // odd last byte; false on a stop.
    bool scanOriginal(StreamUnits<Unit>& in)
    {
        m_scan.start();
        if (!forEachPiece(in, [&](Text<Unit>& piece) { m_scan.feed(piece); }))
            return false;
        m_scan.finish();
        return true;
    }

    // The passes of the list in order, each one only when the text holds its
    // pattern; `pass` runs one. False on a stop.
    template <class Pass> bool runAll(const Pass& pass)
    {
        const Text<Unit> adjacent = m_params.x + m_params.y;
        Text<Unit> stretch;
        for (std::size_t i = 0; i < m_index.size(); ++i) {
            const uint32_t content = m_index.contentAt(i);
            if (m_params.middlesActive && m_scan.holds(content)) {
                stretch.assign(m_params.x).append(m_index.text(content)).append(m_params.y);
                if (!pass(stretch, m_params.middleReplacement))
                    return false;
            }
            if (m_params.lineBreak && m_scan.holdsAdjacent() && !pass(adjacent, m_params.breakReplacement))
                return false;
        }
        return true;
    }

    // One replace-all pass from `in` into `out`, whose text the scan looks
    // through as it is written; false on a stop.
    bool pass(StreamUnits<Unit>& in, PassFile& out, View<Unit> pattern, View<Unit> with)
    {
        const fastrewrite::Finder<Unit> finder(pattern);
        out.clear();
        m_scan.start();
        Text<Unit> buffer;
        Text<Unit> written;
        const auto flush = [&] {
            out.append(bytesOf(written));
            m_scan.feed(written);
            written.clear();
        };
        for (bool more = true; more;) {
            if (stopped(m_stop))
                return false;
            more = in.readMore(buffer, m_pieceUnits);
            std::size_t done = 0;
            for (std::size_t match = finder.find(buffer, 0); match != fastrewrite::npos;
                 match = finder.find(buffer, done)) {
                written.append(buffer, done, match - done).append(with);
                done = match + pattern.size();
                // A replacement longer than its pattern must not grow the
                // output beyond a piece.
                if (written.size() >= m_pieceUnits)
                    flush();
            }
            // A match may still begin in the last pattern length - 1 units.
            const std::size_t keep = more
                ? std::max(done, StreamedRemoval::resumeAt(buffer.size(), pattern.size()))
                : buffer.size();
            written.append(buffer, done, keep - done);
            flush();
            buffer.erase(0, keep);
        }
        m_scan.finish();
        return true;
    }

    // Hands the text `in` holds to `write` in the file's order; false on a stop.
    bool copy(StreamUnits<Unit>& in, const StreamedRemoval::Writer& write)
    {
        return forEachPiece(in, [&](Text<Unit>& piece) { StreamUnits<Unit>::write(write, piece, m_format); });
    }

private:
    // Hands `take` what `in` holds a piece at a time; false on a stop.
    template <class Take> bool forEachPiece(StreamUnits<Unit>& in, const Take& take)
    {
        Text<Unit> buffer;
        for (bool more = true; more;) {
            if (stopped(m_stop))
                return false;
            buffer.clear();
            more = in.readMore(buffer, m_pieceUnits);
            if (!buffer.empty())
                take(buffer);
        }
        return true;
    }

    const fastrewrite::RewriteParams<Unit>& m_params;
    const fastrewrite::MiddleIndex<Unit>& m_index;
    const TextFormat m_format;
    const std::size_t m_pieceUnits;
    FileStop* const m_stop;
    PatternScan<Unit> m_scan;
};

// StreamedLiteralPasses::run in the text's units.
template <class Unit>
StreamedLiteralPasses::Outcome runUnits(const StreamedLiteralPasses::Opener& original,
    const StreamedRemoval::Writer& write, const fastrewrite::RewriteParams<Unit>& params,
    const fastrewrite::MiddleIndex<Unit>& index, const TextFormat& format, const QString& folder,
    const StreamTuning& tuning, FileStop* stop, std::size_t* passes)
{
    using Outcome = StreamedLiteralPasses::Outcome;
    Passes<Unit> run(params, index, format, tuning, stop);
    const StreamedRemoval::Reader first = original();
    StreamUnits<Unit> scanned(first, format);
    if (!run.scanOriginal(scanned))
        return Outcome::Stopped;
    // The scratch file that holds the text as it stands (none: the original).
    std::optional<PassFile> files[2];
    int current = -1;
    std::size_t count = 0;
    const auto pass = [&](View<Unit> pattern, View<Unit> with) {
        const int next = current == 0 ? 1 : 0;
        if (!files[next])
            files[next].emplace(folder, tuning.namedScratch);
        const StreamedRemoval::Reader read = current < 0 ? original() : readerOf(*files[current]);
        StreamUnits<Unit> in(read, current < 0 ? format : kMachineOrder);
        if (!run.pass(in, *files[next], pattern, with))
            return false;
        current = next;
        ++count;
        return true;
    };
    if (!run.runAll(pass))
        return Outcome::Stopped;
    if (passes)
        *passes = count;
    const StreamedRemoval::Reader last = current < 0 ? original() : readerOf(*files[current]);
    StreamUnits<Unit> in(last, current < 0 ? format : kMachineOrder);
    if (!run.copy(in, write))
        return Outcome::Stopped;
    scanned.finish(write);
    return Outcome::Written;
}

} // namespace

StreamedLiteralPasses::StreamedLiteralPasses(
    const EncodedRemoval& removal, QString folder, StreamTuning tuning)
    : m_removal(&removal)
    , m_format { removal.encoding() }
    , m_folder(std::move(folder))
    , m_tuning(tuning)
{
}

StreamedLiteralPasses::StreamedLiteralPasses(
    const Utf16Removal& removal, TextEncoding byteOrder, QString folder, StreamTuning tuning)
    : m_utf16(&removal)
    , m_format { byteOrder }
    , m_folder(std::move(folder))
    , m_tuning(tuning)
{
}

StreamedLiteralPasses::Outcome StreamedLiteralPasses::run(const Opener& original, const Writer& write,
    const MiddleList& middles, bool crlf, FileStop* stop, std::size_t* passes) const
{
    if (m_utf16)
        return runUnits<char16_t>(original, write, m_utf16->params(crlf ? u"\r\n" : u"\n"),
            middles.utf16Index(), m_format, m_folder, m_tuning, stop, passes);
    return runUnits<char>(original, write, m_removal->params(crlf ? "\r\n" : "\n"),
        middles.bytesIndex(m_removal->encoding()), m_format, m_folder, m_tuning, stop, passes);
}
