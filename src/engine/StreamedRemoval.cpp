// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamedRemoval.h"

#include "engine/EncodedRemoval.h"
#include "engine/FastRewrite.h"
#include "engine/FileStop.h"
#include "engine/MiddleList.h"

#include <algorithm>
#include <vector>

// Why the pieces' results, one after another, are the whole text's.
//
// Let L be the longest pattern any pass looks for: X + the longest middle of
// the run + Y (the line-break pass's X + Y is shorter). Every match of a
// pass starts with an X and is at most L long. A cut p is taken only where the
// text holds no X start in (p - 2L, p + L), so every piece is at least 2L
// long and:
//  (a) the occurrences of the piece before p end by p - L, and those of the
//      piece after p start at p + L or later;
//  (b) no occurrence crosses p.
// Each piece is rewritten on its own and kept only when the engine wrote it
// in one sweep (RewriteStats::sweptOnly): then in every state the passes
// leave that piece in, the only text changed is its own original
// occurrences. By (a) the last L units before each cut and the first L after
// it are the original text in every state of the whole text. A match that
// crosses a cut, being at most L long, would lie wholly in that unchanged
// text, so it would be an original occurrence crossing the cut, which (b)
// rules out. So by induction over the passes no match ever crosses a cut; a
// left-to-right, non-overlapping replace-all on the whole text then makes
// exactly the matches it makes on each piece alone, and the whole text's
// result is the pieces' results joined. The line break put in is the whole
// file's (its CR LF, looked for while collecting), never a piece's.

namespace
{

constexpr std::size_t none = fastrewrite::npos;

// The last cut in `text` that the argument above allows, given the X starts
// in it, when `reach` is L and `xLength` |X|; 0 when there is none. Only a
// cut whose X starts up to p + L are all in view is taken.
std::size_t lastCut(
    const std::vector<std::size_t>& xs, std::size_t size, std::size_t reach, std::size_t xLength)
{
    if (size + 1 < reach + xLength)
        return 0;
    const std::size_t inView = size + 1 - reach - xLength;
    for (std::size_t i = xs.size() + 1; i-- > 0;) {
        // The cuts between X start i - 1 and X start i.
        std::size_t high = inView;
        if (i < xs.size())
            high = xs[i] >= reach ? std::min(high, xs[i] - reach) : 0;
        const std::size_t low = i > 0 ? xs[i - 1] + 2 * reach : 2 * reach;
        if (high < 2 * reach)
            return 0;
        if (low <= high)
            return high;
    }
    return 0;
}

// A search for one pattern carried across the pieces of a stream.
struct Search {
    std::size_t from = 0; // where it goes on, in the stream
    bool found = false;
};

// Searches `buffer` (whose first unit is unit `base` of the stream) on from
// where `search` stands; true once the pattern was met.
bool searchOn(
    Search& search, std::string_view buffer, std::size_t base, const fastrewrite::Finder<char>& finder)
{
    if (search.found)
        return true;
    search.found = finder.find(buffer, search.from - base) != none;
    if (!search.found)
        search.from
            = std::max(search.from, base + StreamedRemoval::resumeAt(buffer.size(), finder.pattern().size()));
    return search.found;
}

} // namespace

std::size_t StreamedRemoval::cutIn(
    std::string_view buffer, const fastrewrite::Finder<char>& x, std::size_t reach) const
{
    // Looked for near the end first: one search of the whole buffer for X
    // per piece is as much as the rewriting's own.
    const std::size_t xLength = x.pattern().size();
    const std::size_t tail = std::max(m_tuning.pieceBytes / 8, 8 * reach);
    if (buffer.size() > tail) {
        const std::size_t from = buffer.size() - tail;
        const std::size_t cut = lastCut(x.findAll(buffer.substr(from)), tail, reach, xLength);
        if (cut > 0)
            return from + cut;
    }
    return lastCut(x.findAll(buffer), buffer.size(), reach, xLength);
}

bool StreamedRemoval::readMore(const Reader& read, std::string& buffer, std::size_t bytes)
{
    const std::size_t had = buffer.size();
    buffer.resize(had + bytes);
    std::size_t filled = had;
    bool more = true;
    // A megabyte a call: the kernel copies a block that stays in the
    // processor's cache faster (rewriting a 1 GB file took 2.1 s with reads
    // of 32 MB, 1.7 s with reads of 1 MB).
    constexpr std::size_t call = std::size_t(1) << 20;
    while (filled < buffer.size()) {
        const std::size_t got = read(buffer.data() + filled, std::min(call, buffer.size() - filled));
        if (got == 0) {
            more = false;
            break;
        }
        filled += got;
    }
    buffer.resize(filled);
    return more;
}

StreamedRemoval::Collected StreamedRemoval::collect(const Reader& read, MiddleList& middles) const
{
    const fastrewrite::Finder<char> x(m_removal.x());
    const fastrewrite::Finder<char> y(m_removal.y());
    const fastrewrite::Finder<char> crlf(std::string_view("\r\n"));
    const std::size_t xLength = m_removal.x().size();
    Collected out;
    std::string buffer;
    std::size_t base = 0; // where the buffer starts in the file
    // The collecting walk: the next X from `nextX`, then the first Y after
    // it; the middle open meanwhile starts at `middle`.
    Search nextX;
    Search nextY;
    std::size_t middle = none;
    Search anyY;
    Search lineBreak;
    bool sawX = false;
    std::vector<std::string_view> found;
    for (bool more = true; more;) {
        more = fill(read, buffer);
        const std::string_view text(buffer);
        for (;;) {
            if (middle == none) {
                const std::size_t at = x.find(text, nextX.from - base);
                if (at == none) {
                    nextX.from = std::max(nextX.from, base + StreamedRemoval::resumeAt(text.size(), xLength));
                    break;
                }
                sawX = true;
                middle = base + at + xLength;
                nextY.from = middle;
            }
            const std::size_t end = y.find(text, nextY.from - base);
            if (end == none) {
                nextY.from
                    = std::max(nextY.from, base + StreamedRemoval::resumeAt(text.size(), y.pattern().size()));
                break;
            }
            found.push_back(text.substr(middle - base, end - (middle - base)));
            nextX.from = base + end + 1;
            middle = none;
        }
        searchOn(anyY, text, base, y);
        searchOn(lineBreak, text, base, crlf);
        middles.appendEncoded(found, m_removal.encoding());
        found.clear();
        // Only what a search goes on from is kept.
        std::size_t keep = middle == none ? nextX.from : middle;
        if (!anyY.found)
            keep = std::min(keep, anyY.from);
        if (!lineBreak.found)
            keep = std::min(keep, lineBreak.from);
        buffer.erase(0, keep - base);
        base = keep;
        if (buffer.size() > m_tuning.budgetBytes) {
            out.fitted = false;
            return out;
        }
    }
    out.containsBoth = sawX && anyY.found;
    out.crlf = lineBreak.found;
    return out;
}

StreamedRemoval::Outcome StreamedRemoval::rewrite(
    const Reader& read, const Writer& write, const MiddleList& middles, bool crlf, FileStop* stop) const
{
    const auto& index = middles.bytesIndex(m_removal.encoding());
    const auto params = m_removal.params(crlf ? "\r\n" : "\n");
    // Even a run of a few passes is simulated: only a sweep shows a piece
    // may stand alone.
    fastrewrite::RewriteTuning tuning;
    tuning.literalBelow = 0;
    fastrewrite::Rewriter<char> rewriter(params, index, tuning);
    rewriter.stopWith(stop);
    const fastrewrite::Finder<char> x(m_removal.x());
    const std::size_t reach = m_removal.x().size() + index.maxLength() + m_removal.y().size();
    std::string buffer;
    for (bool more = true; more || !buffer.empty();) {
        if (stop && stop->givenUp())
            return Outcome::Stopped;
        if (more)
            more = fill(read, buffer);
        const std::size_t cut = more ? cutIn(buffer, x, reach) : buffer.size();
        if (cut == 0) {
            if (buffer.size() > m_tuning.budgetBytes)
                return Outcome::NotPieceWise;
            continue;
        }
        // The piece is rewritten in the buffer's own memory, which the
        // result keeps for the next piece: pages touched once serve the
        // whole file.
        std::string rest(buffer, cut);
        buffer.resize(cut);
        fastrewrite::RewriteStats stats;
        buffer = rewriter.run(std::move(buffer), &stats);
        if (stop && stop->givenUp())
            return Outcome::Stopped;
        if (!stats.sweptOnly())
            return Outcome::NotPieceWise;
        write(buffer);
        buffer.assign(rest);
    }
    return Outcome::Written;
}
