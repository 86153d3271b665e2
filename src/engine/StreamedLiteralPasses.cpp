// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamedLiteralPasses.h"

#include "engine/EncodedRemoval.h"
#include "engine/FastRewrite.h"
#include "engine/FileStop.h"
#include "engine/MiddleList.h"
#include "engine/PassFile.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

// Why a pass streams: a left-to-right, non-overlapping replace-all decides
// each match from the text at and after the point its search stands, so a
// piece's matches are the whole text's once the last pattern length - 1 units
// are held back for the next piece (a match may begin there). Replaced text
// is never searched again, so what is written depends on nothing after it.

namespace
{

using Index = fastrewrite::MiddleIndex<char>;

StreamedRemoval::Reader readerOf(const PassFile& file)
{
    return [&file, at = std::size_t(0)](char* into, std::size_t capacity) mutable {
        const std::size_t got = file.readAt(into, capacity, at);
        at += got;
        return got;
    };
}

bool stopped(FileStop* stop)
{
    return stop && stop->givenUp();
}

} // namespace

// Which passes' patterns a text holds, looked for as the text streams by.
// Every pattern starts with X: X + middle + Y for a middle of the run, or
// X + Y for the line-break pass. So at each X start only the Ys within the
// longest middle after it are looked at, each candidate middle looked up in
// the run's index; when every middle ends at the first Y after its X (as
// collected middles do), only that first Y.
class StreamedLiteralPasses::PatternScan
{
public:
    PatternScan(const fastrewrite::RewriteParams<char>& params, const Index& index)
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
    void feed(std::string_view text)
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
        const std::string_view text(m_buffer);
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
    void lookAt(std::string_view text, std::size_t middle)
    {
        const std::string_view y = m_y.pattern();
        if (m_adjacent && text.substr(middle, y.size()) == y)
            m_holdsAdjacent = true;
        if (!m_stretches)
            return;
        for (std::size_t end = m_y.find(text, middle); end != fastrewrite::npos;
             end = m_firstYOnly ? fastrewrite::npos : m_y.find(text, end + 1)) {
            const std::string_view content = text.substr(middle, end - middle);
            const uint32_t id = m_index.find(content, Index::hashOf(content));
            if (id != Index::none)
                m_held[id] = true;
        }
    }

    fastrewrite::Finder<char> m_x;
    fastrewrite::Finder<char> m_y;
    const Index& m_index;
    const bool m_stretches;
    const bool m_adjacent;
    const bool m_firstYOnly;
    const std::size_t m_reach;
    std::string m_buffer;
    std::size_t m_next = 0;
    std::vector<bool> m_held;
    bool m_holdsAdjacent = false;
};

StreamedLiteralPasses::StreamedLiteralPasses(
    const EncodedRemoval& removal, QString folder, StreamTuning tuning)
    : m_removal(removal)
    , m_folder(std::move(folder))
    , m_tuning(tuning)
{
}

bool StreamedLiteralPasses::scanOriginal(const Reader& in, PatternScan& scan, FileStop* stop) const
{
    scan.start();
    std::string buffer;
    for (bool more = true; more;) {
        if (stopped(stop))
            return false;
        buffer.clear();
        more = StreamedRemoval::readMore(in, buffer, m_tuning.pieceBytes);
        scan.feed(buffer);
    }
    scan.finish();
    return true;
}

bool StreamedLiteralPasses::pass(const Reader& in, PassFile& out, std::string_view pattern,
    std::string_view with, PatternScan& scan, FileStop* stop) const
{
    const fastrewrite::Finder<char> finder(pattern);
    out.clear();
    scan.start();
    std::string buffer;
    std::string written;
    const auto flush = [&] {
        out.append(written);
        scan.feed(written);
        written.clear();
    };
    for (bool more = true; more;) {
        if (stopped(stop))
            return false;
        more = StreamedRemoval::readMore(in, buffer, m_tuning.pieceBytes);
        std::size_t done = 0;
        for (std::size_t match = finder.find(buffer, 0); match != fastrewrite::npos;
             match = finder.find(buffer, done)) {
            written.append(buffer, done, match - done).append(with);
            done = match + pattern.size();
            // A replacement longer than its pattern must not grow the
            // output beyond a piece.
            if (written.size() >= m_tuning.pieceBytes)
                flush();
        }
        // A match may still begin in the last pattern length - 1 units.
        const std::size_t keep
            = more ? std::max(done, StreamedRemoval::resumeAt(buffer.size(), pattern.size())) : buffer.size();
        written.append(buffer, done, keep - done);
        flush();
        buffer.erase(0, keep);
    }
    scan.finish();
    return true;
}

StreamedLiteralPasses::Outcome StreamedLiteralPasses::run(const Opener& original, const Writer& write,
    const MiddleList& middles, bool crlf, FileStop* stop, std::size_t* passes) const
{
    const Index& index = middles.bytesIndex(m_removal.encoding());
    const auto params = m_removal.params(crlf ? "\r\n" : "\n");
    PatternScan scan(params, index);
    if (!scanOriginal(original(), scan, stop))
        return Outcome::Stopped;
    // The scratch file that holds the text as it stands (none: the original).
    std::optional<PassFile> files[2];
    int current = -1;
    std::size_t count = 0;
    const auto runPass = [&](std::string_view pattern, std::string_view with) {
        const int next = current == 0 ? 1 : 0;
        if (!files[next])
            files[next].emplace(m_folder, m_tuning.namedScratch);
        if (!pass(current < 0 ? original() : readerOf(*files[current]), *files[next], pattern, with, scan,
                stop))
            return false;
        current = next;
        ++count;
        return true;
    };
    const std::string adjacent = params.x + params.y;
    std::string stretch;
    for (std::size_t i = 0; i < index.size(); ++i) {
        const uint32_t content = index.contentAt(i);
        if (params.middlesActive && scan.holds(content)) {
            stretch.assign(params.x).append(index.text(content)).append(params.y);
            if (!runPass(stretch, params.middleReplacement))
                return Outcome::Stopped;
        }
        if (params.lineBreak && scan.holdsAdjacent() && !runPass(adjacent, params.breakReplacement))
            return Outcome::Stopped;
    }
    if (passes)
        *passes = count;
    const Reader last = current < 0 ? original() : readerOf(*files[current]);
    std::string buffer;
    for (bool more = true; more;) {
        if (stopped(stop))
            return Outcome::Stopped;
        buffer.clear();
        more = StreamedRemoval::readMore(last, buffer, m_tuning.pieceBytes);
        if (!buffer.empty())
            write(buffer);
    }
    return Outcome::Written;
}
