// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/StreamedRemoval.h"

#include "engine/EncodedRemoval.h"
#include "engine/FastRewrite.h"
#include "engine/FileStop.h"
#include "engine/GuardedCommand.h"
#include "engine/MiddleList.h"
#include "engine/ReaderThread.h"
#include "engine/ResultFile.h"
#include "engine/StreamUnits.h"
#include "engine/Utf16Removal.h"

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
//
// Where X comes again too soon for such a cut (long middles among short
// ones), a closer one is taken: a cut p where every X start before p has its
// first Y after it end by p - k, and no X starts in [p, p + k), k being the
// longer of X and Y. Each X's span up to its first Y then lies in one piece,
// so the pieces hold the whole text's occurrences, and at least k units of
// original text lie between p and any occurrence's edge. Pieces on both sides
// of such a cut are kept only when the engine showed their sweep without
// clusters (RewriteStats::sweptShownLocally): its conditions look only at
// each X's span and at the X or Y that could hold a replacement's edge,
// which lies within k - 1 units of that edge, so they hold for the pieces
// joined exactly when they hold for each, and the joined text's passes too
// replace only its original occurrences, each by its first pass's
// replacement. Such joined pieces then stand as one piece for the cuts above.
//
// A UTF-16 file is read as its units, which the engine compares exactly, one
// by one: the argument holds for units as for bytes, and a cut between the
// two halves of a surrogate pair joins them again unchanged.

namespace
{

constexpr std::size_t none = fastrewrite::npos;
template <class Unit> using Text = fastrewrite::Text<Unit>;
template <class Unit> using View = fastrewrite::View<Unit>;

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

// The last close cut in `buffer` (see above; 0: none), given the X starts
// `xs` and Y starts `ys` in it, with `k` the longer of X and Y. Only a cut
// whose X starts up to p + k are all in view is taken.
std::size_t lastCloseCut(const std::vector<std::size_t>& xs, const std::vector<std::size_t>& ys,
    std::size_t size, std::size_t xLength, std::size_t yLength, std::size_t k)
{
    if (size + 1 < k + xLength)
        return 0;
    const std::size_t inView = size + 1 - k - xLength;
    for (std::size_t i = xs.size(); i-- > 0;) {
        // The cuts between X start i and X start i + 1: after the first Y
        // that ends X start i's span, with k units to spare on both sides.
        const auto y = std::lower_bound(ys.begin(), ys.end(), xs[i] + xLength);
        if (y == ys.end())
            continue;
        const std::size_t low = *y + yLength + k;
        std::size_t high = inView;
        if (i + 1 < xs.size())
            high = xs[i + 1] >= k ? std::min(high, xs[i + 1] - k) : 0;
        if (low <= high)
            return high;
    }
    return 0;
}

// The last cut in `buffer` that the pieces may be joined at (0: none), when
// `reach` is the longest pattern and pieces are `pieceUnits` long; `close`
// when it can only be a close one (see above).
template <class Unit>
std::size_t cutIn(View<Unit> buffer, const fastrewrite::Finder<Unit>& x, const fastrewrite::Finder<Unit>& y,
    std::size_t reach, std::size_t pieceUnits, bool& close)
{
    close = false;
    // Looked for near the end first: one search of the whole buffer for X
    // per piece is as much as the rewriting's own.
    const std::size_t xLength = x.pattern().size();
    const std::size_t tail = std::max(pieceUnits / 8, 8 * reach);
    if (buffer.size() > tail) {
        const std::size_t from = buffer.size() - tail;
        const std::size_t cut = lastCut(x.findAll(buffer.substr(from)), tail, reach, xLength);
        if (cut > 0)
            return from + cut;
    }
    const std::vector<std::size_t> xs = x.findAll(buffer);
    if (const std::size_t cut = lastCut(xs, buffer.size(), reach, xLength))
        return cut;
    close = true;
    const std::size_t yLength = y.pattern().size();
    return lastCloseCut(xs, y.findAll(buffer), buffer.size(), xLength, yLength, std::max(xLength, yLength));
}

// A search for one pattern carried across the pieces of a stream.
struct Search {
    std::size_t from = 0; // where it goes on, in the stream
    bool found = false;
};

// Searches `buffer` (whose first unit is unit `base` of the stream) on from
// where `search` stands; true once the pattern was met.
template <class Unit>
bool searchOn(Search& search, View<Unit> buffer, std::size_t base, const fastrewrite::Finder<Unit>& finder)
{
    if (search.found)
        return true;
    search.found = finder.find(buffer, search.from - base) != none;
    if (!search.found)
        search.from
            = std::max(search.from, base + StreamedRemoval::resumeAt(buffer.size(), finder.pattern().size()));
    return search.found;
}

// A size in bytes as units, at least one.
template <class Unit> std::size_t unitsOf(std::size_t bytes)
{
    return std::max<std::size_t>(1, bytes / sizeof(Unit));
}

// Units `from` to `to` of the stream, read again.
template <class Unit>
Text<Unit> readAgain(
    const StreamedRemoval::ReadAt& read, const TextFormat& format, std::size_t from, std::size_t to)
{
    const StreamedRemoval::Reader again = StreamedRemoval::inOrder(read, from * sizeof(Unit));
    StreamUnits<Unit> in(again, format);
    Text<Unit> text;
    in.readMore(text, to - from);
    // Shorter only when the file changed since: its middles would be wrong.
    if (text.size() != to - from)
        throw CommandError(ResultFile::changedText());
    return text;
}

// Where a cut could go, judged from the X starts the collecting walk meets
// (some of all, so their gaps are no smaller) and the longest middle so far
// (no longer than the run's): a stretch longer than `limitUnits` (and than
// four times the longest stretch) without such a gap could not be cut when
// rewritten in pieces of that size either.
class CutWatch
{
public:
    CutWatch(std::size_t delimiters, std::size_t limitUnits)
        : m_delimiters(delimiters)
        , m_limit(limitUnits)
    {
    }
    // An X at `x` opened a middle of `length`; false while the stretch since
    // the last gap a cut needs is longer than the limit.
    bool cuttableAt(std::size_t x, std::size_t length)
    {
        m_longest = std::max(m_longest, length);
        const std::size_t reach = m_delimiters + m_longest;
        if (x - m_lastX >= 3 * reach)
            m_lastGap = x;
        m_lastX = x;
        return x - m_lastGap <= std::max(m_limit, 4 * reach);
    }

private:
    std::size_t m_delimiters;
    std::size_t m_limit;
    std::size_t m_longest = 0;
    std::size_t m_lastX = 0;
    std::size_t m_lastGap = 0;
};

// Whether a file collected in pieces is better read whole (see
// StreamedRemoval::collect): its middles, with one still open, outgrow the
// limit while they are half or more of what was read and long on average.
// The middle store then holds most of the file anyway, where a whole read
// lends them in place with little besides, and reads the file once, not twice.
class WholeWatch
{
public:
    WholeWatch(std::size_t limitUnits, std::size_t averageAtLeast)
        : m_limit(limitUnits)
        , m_averageAtLeast(std::max<std::size_t>(averageAtLeast, 1))
    {
    }
    void found(std::size_t length)
    {
        m_units += length;
        ++m_count;
    }
    bool wholeIsBetter(std::size_t open, std::size_t read) const
    {
        const std::size_t held = m_units + open;
        return held > m_limit && held >= read / 2 && held / m_averageAtLeast >= m_count;
    }

private:
    std::size_t m_limit;
    std::size_t m_averageAtLeast;
    std::size_t m_units = 0;
    std::size_t m_count = 0;
};

// StreamedRemoval::collect in the text's units; `append` takes the middles
// found in each round.
template <class Unit, class Append>
StreamedRemoval::Collected collectUnits(const StreamedRemoval::ReadAt& read, const TextFormat& format,
    View<Unit> xText, View<Unit> yText, const Append& append, const StreamTuning& tuning,
    bool stopWhenUncuttable, std::size_t wholeOnceMiddles)
{
    const fastrewrite::Finder<Unit> x(xText);
    const fastrewrite::Finder<Unit> y(yText);
    static constexpr Unit crlfUnits[] = { Unit('\r'), Unit('\n') };
    const fastrewrite::Finder<Unit> crlf(View<Unit>(crlfUnits, 2));
    const std::size_t xLength = xText.size();
    ReaderThread ahead(StreamedRemoval::inOrder(read));
    StreamUnits<Unit> in(ahead, format);
    StreamedRemoval::Collected out;
    Text<Unit> buffer;
    std::size_t base = 0; // where the buffer starts in the file
    // The collecting walk: the next X from `nextX`, then the first Y after
    // it; the middle open meanwhile starts at `middle`, in the buffer unless
    // it outgrew the budget.
    Search nextX;
    Search nextY;
    std::size_t middle = none;
    Search anyY;
    Search lineBreak;
    bool sawX = false;
    std::vector<View<Unit>> found;
    Text<Unit> readBack; // a middle let go of, once its Y came
    // Where the caller reads a file no cut splits whole, a stretch longer
    // than a piece without a cut already tells it: collecting on to the
    // budget only to start again would read up to 128 MB for nothing.
    CutWatch cuts(
        xLength + yText.size(), unitsOf<Unit>(stopWhenUncuttable ? tuning.pieceBytes : tuning.budgetBytes));
    // A megabyte a round at most: what is searched is still in the
    // processor's cache from the read, as a piece of the rewriting's size
    // would not be.
    const std::size_t round = unitsOf<Unit>(std::min(tuning.pieceBytes, std::size_t(1) << 20));
    WholeWatch whole(wholeOnceMiddles / sizeof(Unit), tuning.longMiddleBytes / sizeof(Unit));
    for (bool more = true; more;) {
        more = in.readMore(buffer, round);
        const View<Unit> text(buffer);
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
                    = std::max(nextY.from, base + StreamedRemoval::resumeAt(text.size(), yText.size()));
                break;
            }
            if (middle < base) {
                // Only the first middle a piece closes can have begun before it.
                readBack = readAgain<Unit>(read, format, middle, base + end);
                found.emplace_back(readBack);
            } else {
                found.push_back(text.substr(middle - base, end - (middle - base)));
            }
            whole.found(found.back().size());
            nextX.from = base + end + 1;
            if (!cuts.cuttableAt(middle - xLength, base + end - middle))
                out.cuttable = false;
            middle = none;
            if (!out.cuttable && stopWhenUncuttable) {
                append(found);
                out.containsBoth = true; // a middle was found
                out.readWhole = true;
                return out;
            }
        }
        searchOn(anyY, text, base, y);
        searchOn(lineBreak, text, base, crlf);
        append(found);
        found.clear();
        readBack = Text<Unit>();
        // Only what a search goes on from is kept, and of a middle still
        // open no more than the budget.
        std::size_t keep = middle == none ? nextX.from : middle;
        const std::size_t open = middle == none ? 0 : base + buffer.size() - middle;
        // A file that fits in memory is read whole once a middle outgrows a
        // piece, as when no cut splits a stretch: it is then neither held
        // here up to the budget and read again, nor rewritten in pieces as
        // long as it (a stretch of 1 GB took 9 s). The whole read tells
        // whether a Y ever closes it. So is one whose middles are most of
        // it, where the caller allows (WholeWatch).
        if ((stopWhenUncuttable && open > unitsOf<Unit>(tuning.pieceBytes))
            || whole.wholeIsBetter(open, base + buffer.size())) {
            out.cuttable = false;
            out.containsBoth = true;
            out.readWhole = true;
            return out;
        }
        if (open > unitsOf<Unit>(tuning.budgetBytes))
            keep = nextY.from;
        if (!anyY.found)
            keep = std::min(keep, anyY.from);
        if (!lineBreak.found)
            keep = std::min(keep, lineBreak.from);
        if (keep > base) {
            buffer.erase(0, keep - base);
            base = keep;
        }
    }
    out.containsBoth = sawX && anyY.found;
    out.crlf = lineBreak.found;
    return out;
}

// StreamedRemoval::rewrite in the text's units.
template <class Unit>
StreamedRemoval::Outcome rewriteUnits(StreamUnits<Unit>& in, const StreamedRemoval::Writer& write,
    const fastrewrite::RewriteParams<Unit>& params, const fastrewrite::MiddleIndex<Unit>& index,
    const TextFormat& format, const StreamTuning& streamTuning, FileStop* stop)
{
    using Outcome = StreamedRemoval::Outcome;
    // Even a run of a few passes is simulated: only a sweep shows a piece
    // may stand alone.
    fastrewrite::RewriteTuning tuning;
    tuning.literalBelow = 0;
    fastrewrite::Rewriter<Unit> rewriter(params, index, tuning);
    rewriter.stopWith(stop);
    const fastrewrite::Finder<Unit> x(params.x);
    const fastrewrite::Finder<Unit> y(params.y);
    const std::size_t reach = params.x.size() + index.maxLength() + params.y.size();
    const std::size_t pieceUnits = unitsOf<Unit>(streamTuning.pieceBytes);
    // A cut needs three times the longest pattern without an X start: room
    // for that even where a middle outgrows the budget, as the middle store
    // holds the middle itself anyway.
    const std::size_t limit = std::max(unitsOf<Unit>(streamTuning.budgetBytes), 4 * reach);
    Text<Unit> buffer;
    bool closeBefore = false; // the last cut was a close one
    // What the buffer held when no cut was found in it. It is searched again
    // only once it has doubled: searched whole for every piece, a stretch
    // hundreds of pieces long took time quadratic in its length.
    std::size_t uncut = 0;
    for (bool more = true; more || !buffer.empty();) {
        if (stop && stop->givenUp())
            return Outcome::Stopped;
        if (more)
            more = in.readMore(buffer, pieceUnits);
        bool close = false;
        std::size_t cut = buffer.size();
        if (more) {
            const bool searched = buffer.size() >= 2 * uncut || buffer.size() > limit;
            cut = searched ? cutIn<Unit>(buffer, x, y, reach, pieceUnits, close) : 0;
            if (searched)
                uncut = cut == 0 ? buffer.size() : 0;
        }
        if (cut == 0) {
            if (buffer.size() > limit)
                return Outcome::NotPieceWise;
            continue;
        }
        // The piece is rewritten in the buffer's own memory, which the
        // result keeps for the next piece: pages touched once serve the
        // whole file.
        Text<Unit> rest(buffer, cut);
        buffer.resize(cut);
        fastrewrite::RewriteStats stats;
        buffer = rewriter.run(std::move(buffer), &stats);
        if (stop && stop->givenUp())
            return Outcome::Stopped;
        if (!stats.sweptOnly() || ((close || closeBefore) && !stats.sweptShownLocally()))
            return Outcome::NotPieceWise;
        closeBefore = close;
        StreamUnits<Unit>::write(write, buffer, format);
        buffer.assign(rest);
    }
    in.finish(write);
    return Outcome::Written;
}

} // namespace

StreamedRemoval::StreamedRemoval(const EncodedRemoval& removal, StreamTuning tuning)
    : m_removal(&removal)
    , m_format { removal.encoding() }
    , m_tuning(tuning)
{
}

StreamedRemoval::StreamedRemoval(const Utf16Removal& removal, TextEncoding byteOrder, StreamTuning tuning)
    : m_utf16(&removal)
    , m_format { byteOrder }
    , m_tuning(tuning)
{
}

bool StreamedRemoval::readMore(const Reader& read, std::string& buffer, std::size_t bytes)
{
    return ReadMoreBytes(read, buffer, bytes);
}

StreamedRemoval::Reader StreamedRemoval::inOrder(ReadAt read, std::size_t offset)
{
    return [read = std::move(read), offset](char* into, std::size_t capacity) mutable {
        const std::size_t got = read(into, capacity, offset);
        offset += got;
        return got;
    };
}

StreamedRemoval::Collected StreamedRemoval::collect(
    const ReadAt& read, MiddleList& middles, bool stopWhenUncuttable, std::size_t wholeOnceMiddles) const
{
    if (m_utf16)
        return collectUnits<char16_t>(
            read, m_format, m_utf16->x(), m_utf16->y(),
            [&](const auto& found) { middles.appendUnits(found); }, m_tuning, stopWhenUncuttable,
            wholeOnceMiddles);
    return collectUnits<char>(
        read, m_format, m_removal->x(), m_removal->y(),
        [&](const auto& found) { middles.appendEncoded(found, m_removal->encoding()); }, m_tuning,
        stopWhenUncuttable, wholeOnceMiddles);
}

StreamedRemoval::Outcome StreamedRemoval::rewrite(
    const Reader& read, const Writer& write, const MiddleList& middles, bool crlf, FileStop* stop) const
{
    if (m_utf16) {
        ReaderThread ahead(read);
        StreamUnits<char16_t> in(ahead, m_format);
        return rewriteUnits<char16_t>(in, write, m_utf16->params(crlf ? u"\r\n" : u"\n"),
            middles.utf16Index(), m_format, m_tuning, stop);
    }
    ReaderThread ahead(read);
    StreamUnits<char> in(ahead, m_format);
    return rewriteUnits<char>(in, write, m_removal->params(crlf ? "\r\n" : "\n"),
        middles.bytesIndex(m_removal->encoding()), m_format, m_tuning, stop);
}
