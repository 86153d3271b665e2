// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FastRewrite.h"

#include "engine/FileStop.h"
#include "engine/InTwoHalves.h"
#include "engine/Occurrence.h"
#include "engine/StraddleCheck.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// The fast rewriting engine. How: most middles of a run cannot match a given text. One scan finds every
// occurrence of X + middle + Y in the text for all middles at once (X and Y
// positions, then a hash of each span between them, looked up in the run's
// middle index). The passes are then simulated in list order on a virtual
// text: the original text plus a set of replaced intervals ("records"). A pass
// only touches its own occurrences. After each pass the neighbourhood of every
// record it changed is searched for occurrences that the replacement created:
// those lying wholly inside a replacement are queued for their later passes;
// one that crosses a record's edge ends the round, the virtual text is written
// out for real, and the simulation starts over on it from the next pass. When
// rounds keep ending early (adversarial input), when occurrences are so dense
// or replacements feed each other so much that simulating costs more than the
// passes would, or when there are only a few passes to run, the remaining
// passes run literally, so the engine is never much slower than the literal
// one. In the common case (occurrences far apart, replacements that create
// nothing) a round is one sweep that replaces every occurrence at once
// (applyTogether says why that is exact).

namespace fastrewrite
{

template <class Unit> class Rewriter<Unit>::Engine
{
public:
    Engine(const RewriteParams<Unit>& params, const MiddleIndex<Unit>& index, RewriteTuning tuning)
        : m_p(params)
        , m_index(index)
        , m_tuning(tuning)
        , m_xFinder(m_p.x)
        , m_yFinder(m_p.y)
        , m_straddle(params)
    {
        m_stepCount = 2 * static_cast<int64_t>(index.size());
        m_emptyId = index.find(View<Unit>(), MiddleIndex<Unit>::hashOf(View<Unit>()));
        if (m_emptyId == MiddleIndex<Unit>::none)
            m_emptyId = static_cast<uint32_t>(index.contentCount()); // synthetic "" for the line-break pass
        // The pass of a middle M whose replacement is X + M + Y itself (M
        // equal to R keeping the delimiters, R equal to X + M + Y removing
        // them) changes nothing and is skipped. Running again over a result
        // with empty R (every middle "") is this case.
        if (const auto self = selfMiddle())
            m_selfId = index.find(*self, MiddleIndex<Unit>::hashOf(*self));
        m_oneCandidate = index.endAtFirst(View<Unit>(m_p.y));
    }

    void keepLentMiddles(MiddleIndex<Unit>& index) { m_lending = &index; }
    void stopWith(FileStop* stop) { m_stop = stop; }

    Text<Unit> run(Text<Unit> text, RewriteStats* stats, const Delimiters* scanned, size_t collectedFrom)
    {
        m_stats = stats ? stats : &m_ownStats;
        m_scanned = scanned;
        m_collectedFrom = scanned ? collectedFrom : npos;
        if (activeStepCount() <= m_tuning.literalBelow
            && m_index.maxLength() < m_tuning.literalMiddlesBelow) {
            literalFrom(text, 0);
            return text;
        }
        int64_t from = 0;
        int shortRounds = 0;
        while (from < m_stepCount && !stopping()) {
            ++m_stats->rounds;
            const int64_t startedAt = from;
            from = simulateRound(text, from);
            if (from < m_stepCount && from - startedAt < m_tuning.shortRound
                && ++shortRounds >= m_tuning.shortRoundLimit) {
                literalFrom(text, from);
                break;
            }
        }
        return text;
    }

private:
    static constexpr int64_t noStep = std::numeric_limits<int64_t>::max();

    struct Record {
        size_t end; // in base coordinates
        Text<Unit> text;
    };

    bool stopping() const { return m_stop && m_stop->givenUp(); }

    std::optional<View<Unit>> selfMiddle() const
    {
        const View<Unit> r(m_p.r);
        if (!m_p.middlesActive)
            return std::nullopt;
        if (m_p.keepsDelimiters)
            return r;
        const size_t x = m_p.x.size();
        const size_t y = m_p.y.size();
        if (r.size() < x + y || r.substr(0, x) != View<Unit>(m_p.x)
            || r.substr(r.size() - y) != View<Unit>(m_p.y))
            return std::nullopt;
        return r.substr(x, r.size() - x - y);
    }

    // ---- steps: 2m is middle m's pass, 2m + 1 the line-break pass after it

    size_t activeStepCount() const
    {
        size_t middles = m_p.middlesActive ? m_index.size() - m_index.absentCount() : 0;
        if (m_selfId != MiddleIndex<Unit>::none)
            middles -= m_index.listCount(m_selfId);
        return middles + (m_p.lineBreak ? m_index.size() : 0);
    }

    int64_t nextStep(uint32_t id, int64_t after) const
    {
        int64_t best = noStep;
        if (m_p.middlesActive && id < m_index.contentCount() && id != m_selfId) {
            // Step 2m follows `after` exactly when m is above floor(after / 2).
            const int64_t below = after < 0 ? -1 : after / 2;
            const uint32_t m = m_index.nextListIndex(id, below);
            if (m != MiddleIndex<Unit>::none)
                best = 2 * static_cast<int64_t>(m);
        }
        if (m_p.lineBreak && id == m_emptyId) {
            const int64_t odd = after < 0 ? 1 : (after % 2 == 0 ? after + 1 : after + 2);
            if (odd < m_stepCount)
                best = std::min(best, odd);
        }
        return best;
    }

    View<Unit> contentText(uint32_t id) const
    {
        return id < m_index.contentCount() ? m_index.text(id) : View<Unit>();
    }
    View<Unit> replacementFor(int64_t step) const
    {
        return step % 2 == 0 ? View<Unit>(m_p.middleReplacement) : View<Unit>(m_p.breakReplacement);
    }

    Text<Unit> patternOf(uint32_t id) const
    {
        Text<Unit> pattern;
        pattern.reserve(m_p.x.size() + contentText(id).size() + m_p.y.size());
        pattern.append(m_p.x);
        pattern.append(contentText(id));
        pattern.append(m_p.y);
        return pattern;
    }

    void beforeTextChanges()
    {
        if (m_lending)
            m_lending->stopLending();
    }

    void literalFrom(Text<Unit>& text, int64_t from)
    {
        if (activeStepCount() == 0)
            return; // no pass can change the text
        beforeTextChanges();
        if (m_oneCandidate && activeStepCount() > m_tuning.literalBelow)
            passesThatFind(text, from);
        else
            passesNotKnownIdle(text, from);
    }

    // Whether the pass of step `step` (of content `id`) can change any text.
    bool passMayChange(int64_t step, uint32_t id) const
    {
        if (step % 2 == 1)
            return m_p.lineBreak;
        return m_p.middlesActive && id != MiddleIndex<Unit>::none && id != m_selfId;
    }

    // Every pass from `from` on, but none known to find nothing: a pass that
    // found nothing finds nothing again until some pass changes the text, so
    // between two changes each pattern is searched for once, however many
    // entries repeat it.
    void passesNotKnownIdle(Text<Unit>& text, int64_t from)
    {
        std::unordered_map<uint64_t, size_t> idleSince; // pass (content, kind) -> changes then
        size_t changes = 0;
        for (int64_t step = from; step < m_stepCount; ++step) {
            const uint32_t id = step % 2 == 0 ? m_index.contentAt(static_cast<size_t>(step / 2)) : m_emptyId;
            if (!passMayChange(step, id))
                continue;
            const uint64_t pass = (uint64_t(id) << 1) | uint64_t(step % 2);
            const auto idle = idleSince.find(pass);
            if (idle != idleSince.end() && idle->second == changes)
                continue;
            if (stopping())
                return;
            ++m_stats->literalPasses;
            if (replaceAll<Unit>(text, patternOf(id), replacementFor(step)))
                ++changes;
            else
                idleSince[pass] = changes;
        }
    }

    // Only the passes whose pattern occurs in the text as it stands. One scan
    // finds the contents that occur; after a pass, a new occurrence meets one
    // of its replacements, so only their neighbourhoods are searched again.
    // A content whose pass found nothing waits until such a search finds it.
    // The cost is a pass per change and per content that stopped occurring,
    // not one per entry of the list.
    void passesThatFind(Text<Unit>& text, int64_t from)
    {
        const size_t maxLength = relevantMaxLength(from - 1);
        const size_t reach = m_p.x.size() + maxLength + m_p.y.size() - 1;
        RoundState due;
        int64_t after = from - 1;
        const auto add = [&](size_t, size_t, uint32_t id, int64_t) { schedule(due, id, after); };
        forEachOccurrence(View<Unit>(text), after, maxLength, add);
        std::vector<size_t> placed;
        while (const auto next = takeScheduled(due)) {
            if (stopping())
                return;
            const auto [step, id] = *next;
            ++m_stats->literalPasses;
            const View<Unit> replacement = replacementFor(step);
            placed.clear();
            if (!replaceAll<Unit>(text, patternOf(id), replacement, &placed))
                continue;
            after = step;
            forEachNeighbourhood(
                placed, replacement.size(), reach, text.size(), [&](size_t begin, size_t end) {
                    forEachOccurrence(View<Unit>(text).substr(begin, end - begin), after, maxLength, add);
                });
        }
    }

    // Calls visit(begin, end) for the merged stretches of the text within
    // `reach` units of a replacement of `length` units at each of `starts`.
    template <class Visit>
    static void forEachNeighbourhood(
        const std::vector<size_t>& starts, size_t length, size_t reach, size_t size, Visit visit)
    {
        size_t begin = 0;
        size_t end = 0;
        bool open = false;
        for (const size_t start : starts) {
            const size_t low = start >= reach ? start - reach : 0;
            if (open && low > end) {
                visit(begin, end);
                open = false;
            }
            if (!open)
                begin = low;
            open = true;
            end = std::min(size, start + length + reach);
        }
        if (open)
            visit(begin, end);
    }

    // About how many whole-text passes running literally from `step` on
    // costs: runs of equal entries cost one pair, and with one candidate per
    // X a content's pass runs again only after a change.
    size_t literalPassesFrom(int64_t step) const
    {
        const size_t runs = m_index.runsFrom(static_cast<size_t>(step / 2));
        return 2 * ((m_oneCandidate ? std::min(runs, m_index.contentCount()) : runs) + 1);
    }

    // ---- one round of simulation on `base`; returns the first step not yet run

    // Only the contents that occur get an entry, so a file costs nothing for
    // the many middles of the run that it does not contain.
    struct ContentState {
        std::vector<size_t> original; // intact start positions in base
        bool consumed = false;
        std::vector<size_t> inRecords; // record keys that may hold an occurrence
        int64_t scheduled = noStep;
    };

    struct RoundState {
        View<Unit> base;
        size_t maxLength = 0; // longest content that still has a pass to come
        std::unordered_map<uint32_t, ContentState> contents;
        std::map<size_t, Record> records;
        using Item = std::pair<int64_t, uint32_t>;
        std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
        size_t virtualSize = 0; // length of the text the records stand for
        size_t work = 0; // units copied and searched so far in this round
    };

    void schedule(RoundState& st, uint32_t id, int64_t after)
    {
        const int64_t step = nextStep(id, after);
        ContentState& content = st.contents[id];
        if (step == noStep || content.scheduled <= step)
            return;
        content.scheduled = step;
        st.queue.push({ step, id });
    }

    // The first pass due, (step, content), taken off the queue.
    static std::optional<typename RoundState::Item> takeScheduled(RoundState& st)
    {
        while (!st.queue.empty()) {
            const auto item = st.queue.top();
            st.queue.pop();
            ContentState& content = st.contents[item.second];
            if (content.scheduled == item.first) {
                content.scheduled = noStep;
                return item;
            }
        }
        return std::nullopt;
    }

    bool relevantAfter(uint32_t id, int64_t after) const { return nextStep(id, after) != noStep; }

    size_t relevantMaxLength(int64_t after) const
    {
        if (after < 0)
            return m_index.maxLength();
        size_t maxLength = 0;
        for (uint32_t id = 0; id < m_index.contentCount(); ++id) {
            if (m_index.text(id).size() > maxLength && relevantAfter(id, after))
                maxLength = m_index.text(id).size();
        }
        return maxLength;
    }

    // Calls found(start, end, contentId, its next step) for every occurrence of X + content + Y
    // in `text` whose content still has a pass after step `after`, in order of
    // start (then end).
    template <class Found>
    void forEachOccurrence(View<Unit> text, int64_t after, size_t maxLength, Found&& found) const
    {
        findDelimitersInto(text, m_xFinder, m_yFinder, m_scratch);
        forEachOccurrenceIn(text, m_scratch, 0, m_scratch.xs.size(), after, maxLength, npos, found);
    }

    // The collecting walk over the delimiters: the next X from where the last
    // middle's Y started + 1, then the first Y after it. `from` and `taken`
    // (middles so far) are where it stands before X number `i`.
    struct CollectWalk {
        size_t from = 0;
        size_t taken = 0;
    };

    CollectWalk collectWalkBefore(const Delimiters& d, size_t i) const
    {
        CollectWalk walk;
        auto y = d.ys.begin();
        for (size_t k = 0; k < i; ++k) {
            if (d.xs[k] < walk.from)
                continue;
            y = std::lower_bound(y, d.ys.end(), d.xs[k] + m_p.x.size());
            if (y == d.ys.end())
                break;
            ++walk.taken;
            walk.from = *y + 1;
        }
        return walk;
    }

    struct Candidate {
        size_t start;
        size_t yPos;
        uint64_t hash;
        uint32_t known; // the content, when the collecting walk took this X
    };

    // Candidates wait in a short queue between hashing and lookup, so the
    // lookups' memory reads overlap; they leave it in the order they came.
    template <class Resolve> class LookupQueue
    {
    public:
        explicit LookupQueue(const Resolve& resolve)
            : m_resolve(resolve)
        {
        }
        // The slot for the next candidate, once the one it held is resolved.
        Candidate& next()
        {
            Candidate& slot = m_queue[m_queued % ahead];
            if (m_queued >= ahead)
                m_resolve(slot);
            ++m_queued;
            return slot;
        }
        void drain()
        {
            for (size_t i = m_queued > ahead ? m_queued - ahead : 0; i < m_queued; ++i)
                m_resolve(m_queue[i % ahead]);
        }

    private:
        static constexpr size_t ahead = 8;
        const Resolve& m_resolve;
        Candidate m_queue[ahead];
        size_t m_queued = 0;
    };

    // The same for the X positions xs[xBegin] to xs[xEnd - 1] only.
    // `collected` (or npos): see run's `collectedFrom`; then `d` are the
    // delimiters the middles were collected from, with one candidate per X.
    template <class Found>
    void forEachOccurrenceIn(View<Unit> text, const Delimiters& d, size_t xBegin, size_t xEnd, int64_t after,
        size_t maxLength, size_t collected, Found&& found) const
    {
        if (xBegin >= xEnd)
            return;
        const size_t xLen = m_p.x.size();
        const size_t yLen = m_p.y.size();
        const auto resolve = [&](const Candidate& c) {
            const size_t midStart = c.start + xLen;
            const View<Unit> middle = text.substr(midStart, c.yPos - midStart);
            uint32_t id = c.known != MiddleIndex<Unit>::none ? c.known : m_index.find(middle, c.hash);
            if (id == MiddleIndex<Unit>::none && middle.empty())
                id = m_emptyId;
            const int64_t step = id == MiddleIndex<Unit>::none ? noStep : nextStep(id, after);
            if (step != noStep)
                found(c.start, c.yPos + yLen, id, step);
        };
        LookupQueue<decltype(resolve)> queue(resolve);
        // The middle a collected X took is entry `collected + walk.taken`:
        // its content is known without hashing. Only in the first round, when
        // every middle of the index still has its pass to come.
        const bool useWalk = collected != npos && m_oneCandidate && after < 0;
        CollectWalk walk = useWalk ? collectWalkBefore(d, xBegin) : CollectWalk();
        auto y = std::lower_bound(d.ys.begin(), d.ys.end(), d.xs[xBegin] + xLen);
        for (size_t i = xBegin; i < xEnd; ++i) {
            const size_t xPos = d.xs[i];
            const size_t midStart = xPos + xLen;
            while (y != d.ys.end() && *y < midStart)
                ++y;
            if (useWalk && xPos >= walk.from && y != d.ys.end() && collected + walk.taken < m_index.size()) {
                const uint32_t id = m_index.contentAt(collected + walk.taken);
                ++walk.taken;
                walk.from = *y + 1;
                if (id != MiddleIndex<Unit>::none) {
                    queue.next() = { xPos, *y, 0, id };
                    continue;
                }
            }
            SpanHasher hasher(text.data() + midStart);
            const auto last = m_oneCandidate && y != d.ys.end() ? y + 1 : d.ys.end();
            for (auto q = y; q != last && *q - midStart <= maxLength; ++q) {
                Candidate& slot = queue.next();
                slot = { xPos, *q, hasher.hash((*q - midStart) * sizeof(Unit)), MiddleIndex<Unit>::none };
                m_index.prefetch(slot.hash);
            }
        }
        queue.drain();
    }

    // Every occurrence in the whole text, the two halves of its X positions
    // searched side by side. With one candidate per X, each half writes its
    // occurrences from its own first X's slot on, and the second half's are
    // moved down after the first's: one array, no copy of a half. False when
    // an occurrence cannot be kept (Occurrence::fits).
    bool findOccurrences(View<Unit> text, const Delimiters* d, int64_t after, size_t maxLength,
        size_t collected, Occurrences& found) const
    {
        constexpr size_t sideBySideFrom = 16384;
        const size_t xCount = d->xs.size();
        std::atomic<bool> fits = true;
        if (m_oneCandidate) {
            found.assign(xCount, Occurrence());
            auto halves = inTwoHalves(xCount, sideBySideFrom, [&](size_t begin, size_t end) {
                size_t next = begin;
                forEachOccurrenceIn(text, *d, begin, end, after, maxLength, collected,
                    [&](size_t start, size_t stop, uint32_t id, int64_t step) {
                        if (!Occurrence::fits(stop, id))
                            fits = false;
                        found[next++] = Occurrence(start, stop, id, step % 2 == 1);
                    });
                return next;
            });
            size_t size = halves.first;
            if (halves.second > 0) {
                const size_t mid = xCount / 2;
                const auto at = [&](size_t i) { return found.begin() + static_cast<std::ptrdiff_t>(i); };
                std::move(at(mid), at(halves.second), at(size));
                size += halves.second - mid;
            }
            found.resize(size);
            return fits;
        }
        auto halves = inTwoHalves(xCount, sideBySideFrom, [&](size_t begin, size_t end) {
            Occurrences part;
            part.reserve((begin == 0 ? xCount : end - begin) + 1);
            forEachOccurrenceIn(text, *d, begin, end, after, maxLength, npos,
                [&](size_t start, size_t stop, uint32_t id, int64_t step) {
                    if (!Occurrence::fits(stop, id))
                        fits = false;
                    part.push_back(Occurrence(start, stop, id, step % 2 == 1));
                });
            return part;
        });
        found.swap(halves.first);
        found.insert(found.end(), halves.second.begin(), halves.second.end());
        return fits;
    }

    int64_t simulateRound(Text<Unit>& text, int64_t from)
    {
        const size_t maxLength = relevantMaxLength(from - 1);
        Delimiters own;
        const Delimiters* d = m_scanned;
        const size_t collected = m_collectedFrom;
        m_scanned = nullptr; // the text changes after this round
        m_collectedFrom = npos;
        if (!d) {
            own = findDelimiters(View<Unit>(text), m_xFinder, m_yFinder);
            d = &own;
        }
        Occurrences found;
        if (!findOccurrences(View<Unit>(text), d, from - 1, maxLength, d == &own ? npos : collected, found)) {
            literalFrom(text, from);
            return m_stepCount;
        }
        bool locally = false;
        const bool together = m_tuning.together && applyTogether(text, *d, from, maxLength, found, locally);
        own = Delimiters();
        if (together) {
            ++m_stats->roundsTogether;
            m_stats->roundsShownLocally += locally ? 1 : 0;
            return m_stepCount;
        }
        // Simulating costs about a microsecond per occurrence, a literal pass
        // about a nanosecond per unit: where occurrences are that dense
        // (replacements that keep making new ones), the passes left are cheaper.
        if (found.size() > m_tuning.denseOccurrences
            && found.size() * 1000 > literalPassesFrom(from) * text.size()) {
            literalFrom(text, from);
            return m_stepCount;
        }
        return simulatePasses(text, from, maxLength, found);
    }

    // The round's passes on records over `text`, from step `from`, starting
    // with the occurrences `found` (which it takes).
    int64_t simulatePasses(Text<Unit>& text, int64_t from, size_t maxLength, Occurrences& found)
    {
        RoundState st;
        st.base = text;
        st.maxLength = maxLength;
        st.virtualSize = st.base.size();
        for (const Occurrence& o : found)
            st.contents[o.id()].original.push_back(o.start());
        Occurrences().swap(found);
        std::vector<uint32_t> occurring;
        for (const auto& entry : st.contents)
            occurring.push_back(entry.first);
        for (uint32_t id : occurring)
            schedule(st, id, from - 1);

        while (const auto next = takeScheduled(st)) {
            if (stopping())
                return m_stepCount;
            const auto [step, id] = *next;
            ++m_stats->passesSimulated;
            const std::vector<size_t> touched = runPass(st, step, id);
            if (!rescan(st, step, touched)) {
                materializeInto(st, text);
                return step + 1;
            }
            // Replacements that keep feeding each other can make the records
            // grow without end; once simulating has cost more than running the
            // remaining passes literally would, run them literally.
            if (st.work > m_tuning.denseOccurrences
                && st.work > literalPassesFrom(step + 1) * st.virtualSize) {
                materializeInto(st, text);
                literalFrom(text, step + 1);
                return m_stepCount;
            }
            if (!st.contents[id].inRecords.empty())
                schedule(st, id, step);
        }
        materializeInto(st, text);
        return m_stepCount;
    }

    // The common case in one sweep. Suppose the occurrences (of contents with
    // a pass still to come) are pairwise disjoint. Group those less than
    // `reach` (the longest possible occurrence minus one) apart into clusters:
    // an occurrence that a replacement could create lies within `reach` units
    // of that replacement, so within its cluster's neighbourhood (the cluster
    // and `reach` units on each side), which holds the cluster's occurrences
    // and original text only, whatever the state of other clusters. Within a
    // cluster the occurrences are replaced in the order of their first passes;
    // if in none of those states the neighbourhood holds an occurrence that
    // meets a replacement, no pass ever creates one: each pass finds exactly
    // its content's original occurrences, still intact, and replaces them;
    // later passes find nothing more. So the result is every occurrence
    // replaced by its first pass's replacement. Returns false, with the text
    // untouched, when the conditions do not hold. `locally`: shown by
    // createsNothing, whose conditions hold for a text exactly when they hold
    // for its parts, where it is cut far enough from any X, Y and span.
    bool applyTogether(Text<Unit>& text, const Delimiters& d, int64_t from, size_t maxLength,
        const Occurrences& found, bool& locally) const
    {
        locally = found.empty();
        if (found.empty())
            return true;
        const View<Unit> base(text);
        const size_t reach = m_p.x.size() + maxLength + m_p.y.size() - 1;
        size_t size = base.size();
        // The result can be written over the text when no replacement ends
        // beyond the end of the occurrence it stands for, counting what the
        // ones before it freed.
        int64_t freed = 0;
        bool inPlace = true;
        for (size_t i = 0; i < found.size(); ++i) {
            if (i > 0 && found[i].start() < found[i - 1].end())
                return false;
            const size_t replacement = firstReplacement(found[i]).size();
            size = size - (found[i].end() - found[i].start()) + replacement;
            freed += static_cast<int64_t>(found[i].end() - found[i].start())
                - static_cast<int64_t>(replacement);
            inPlace = inPlace && freed >= 0;
        }
        locally = m_oneCandidate && createsNothing(base, d, from, found);
        if (!locally && !clustersCreateNothing(base, from, maxLength, reach, found))
            return false;
        writeSwept(text, found, size, inPlace);
        return true;
    }

    // Writes every occurrence's first replacement in its place: over the
    // text itself when `inPlace` (nothing is written beyond what was read),
    // else into a new text of `size` units.
    void writeSwept(Text<Unit>& text, const Occurrences& found, size_t size, bool inPlace) const
    {
        const View<Unit> base(text);
        if (inPlace) {
            Unit* const data = text.data();
            size_t written = 0;
            size_t pos = 0;
            const auto put = [&](View<Unit> piece) {
                std::char_traits<Unit>::move(data + written, piece.data(), piece.size());
                written += piece.size();
            };
            for (const Occurrence& o : found) {
                put(base.substr(pos, o.start() - pos));
                put(firstReplacement(o));
                pos = o.end();
            }
            put(base.substr(pos));
            text.resize(written);
            return;
        }
        Text<Unit> out;
        out.reserve(size);
        size_t pos = 0;
        for (const Occurrence& o : found) {
            out.append(base.substr(pos, o.start() - pos));
            out.append(firstReplacement(o));
            pos = o.end();
        }
        out.append(base.substr(pos));
        text.swap(out);
    }

    bool clustersCreateNothing(
        View<Unit> base, int64_t from, size_t maxLength, size_t reach, const Occurrences& found) const
    {
        // Big clusters would cost more to check than the simulation.
        constexpr size_t largestCluster = 8;
        for (size_t first = 0; first < found.size();) {
            size_t end = first + 1;
            while (end < found.size() && found[end].start() < found[end - 1].end() + reach)
                ++end;
            if (end - first > largestCluster)
                return false;
            const bool creates = end - first == 1
                ? createsBeside(base, from, maxLength, reach, found[first])
                : createsInCluster(base, from, maxLength, reach, found, first, end);
            if (creates)
                return false;
            first = end;
        }
        return true;
    }

    // The same shown without clusters, for any spacing of the occurrences and
    // any length of middles, when each X has one candidate span. In any state
    // the passes leave the text in, an X either starts an intact occurrence or
    // lies inside one, or lies outside all occurrences ("free"), or lies in a
    // replacement, or straddles a replacement's edge. When no X or Y straddles
    // an edge in any state, the first three keep their candidates: the
    // intact occurrence's own, the original one when the free X's span holds
    // no occurrence, one within the replacement. So when the replacements'
    // own candidates are not occurrences of a middle with a pass to come, no
    // pass creates one, whatever order the passes come in.
    bool createsNothing(View<Unit> base, const Delimiters& d, int64_t from, const Occurrences& found) const
    {
        return replacementsHoldNoOccurrence(from) && freeXsKeepTheirSpans(d, found)
            && m_straddle.noEdgeStraddled(base, found);
    }

    bool replacementsHoldNoOccurrence(int64_t from) const
    {
        const auto holdsNone = [&](View<Unit> replacement) {
            const size_t xLen = m_p.x.size();
            for (size_t p = replacement.find(View<Unit>(m_p.x)); p != View<Unit>::npos;
                 p = replacement.find(View<Unit>(m_p.x), p + 1)) {
                const size_t q = replacement.find(View<Unit>(m_p.y), p + xLen);
                if (q == View<Unit>::npos)
                    return false; // its span would reach beyond the replacement
                const View<Unit> middle = replacement.substr(p + xLen, q - p - xLen);
                uint32_t id = m_index.find(middle, MiddleIndex<Unit>::hashOf(middle));
                if (id == MiddleIndex<Unit>::none && middle.empty())
                    id = m_emptyId;
                if (id != MiddleIndex<Unit>::none && relevantAfter(id, from - 1))
                    return false;
            }
            return true;
        };
        return (!m_p.middlesActive || holdsNone(m_p.middleReplacement))
            && (!m_p.lineBreak || holdsNone(m_p.breakReplacement));
    }

    // Every X that neither starts an occurrence nor lies inside one (before
    // its closing Y) must reach its first Y without meeting an occurrence.
    bool freeXsKeepTheirSpans(const Delimiters& d, const Occurrences& found) const
    {
        const size_t xLen = m_p.x.size();
        const size_t yLen = m_p.y.size();
        size_t j = 0;
        auto y = d.ys.begin();
        for (const size_t p : d.xs) {
            while (j < found.size() && found[j].end() <= p)
                ++j;
            if (j < found.size() && found[j].start() <= p) {
                if (found[j].start() == p || p + xLen + yLen <= found[j].end())
                    continue;
                return false;
            }
            while (y != d.ys.end() && *y < p + xLen)
                ++y;
            const size_t end = y == d.ys.end() ? p + xLen : *y + yLen;
            if (j < found.size() && found[j].start() < end)
                return false;
        }
        return true;
    }

    // Whether the occurrence's replacement, with original text on both sides,
    // meets an occurrence.
    bool createsBeside(
        View<Unit> base, int64_t from, size_t maxLength, size_t reach, const Occurrence& o) const
    {
        const size_t leftStart = o.start() >= reach ? o.start() - reach : 0;
        const View<Unit> replacement = firstReplacement(o);
        // An occurrence that meets the replacement starts before its end,
        // so X's first unit lies in the left context or in the replacement.
        if (!mayStartX(base.substr(leftStart, o.start() - leftStart)) && !mayStartX(replacement))
            return false;
        Text<Unit>& window = m_window;
        window.assign(base.substr(leftStart, o.start() - leftStart));
        const size_t left = window.size();
        window.append(replacement);
        const size_t right = window.size();
        window.append(base.substr(o.end(), std::min(base.size() - o.end(), reach)));
        bool creates = false;
        forEachOccurrence(View<Unit>(window), from - 1, maxLength,
            [&](size_t a, size_t b, uint32_t, int64_t) { creates = creates || (a < right && b > left); });
        return creates;
    }

    // Whether, in any state the passes leave the cluster found[first, end) in,
    // an occurrence meets one of its replacements.
    bool createsInCluster(View<Unit> base, int64_t from, size_t maxLength, size_t reach,
        const Occurrences& found, size_t first, size_t end) const
    {
        std::vector<int64_t> steps;
        for (size_t k = first; k < end; ++k)
            steps.push_back(nextStep(found[k].id(), from - 1));
        std::vector<int64_t> states(steps);
        std::sort(states.begin(), states.end());
        states.erase(std::unique(states.begin(), states.end()), states.end());
        const size_t leftStart = found[first].start() >= reach ? found[first].start() - reach : 0;
        const size_t rightEnd = std::min(base.size(), found[end - 1].end() + reach);
        Text<Unit>& window = m_window;
        std::vector<std::pair<size_t, size_t>> replaced;
        for (const int64_t state : states) {
            window.assign(base.substr(leftStart, found[first].start() - leftStart));
            replaced.clear();
            for (size_t k = first; k < end; ++k) {
                if (k > first)
                    window.append(base.substr(found[k - 1].end(), found[k].start() - found[k - 1].end()));
                if (steps[k - first] <= state) {
                    const size_t left = window.size();
                    window.append(replacementFor(steps[k - first]));
                    replaced.emplace_back(left, window.size());
                } else {
                    window.append(base.substr(found[k].start(), found[k].end() - found[k].start()));
                }
            }
            window.append(base.substr(found[end - 1].end(), rightEnd - found[end - 1].end()));
            bool creates = false;
            forEachOccurrence(
                View<Unit>(window), from - 1, maxLength, [&](size_t a, size_t b, uint32_t, int64_t) {
                    for (const auto& [left, right] : replaced)
                        creates = creates || (a < right && b > left);
                });
            if (creates)
                return true;
        }
        return false;
    }

    bool mayStartX(View<Unit> piece) const { return piece.find(m_p.x.front()) != View<Unit>::npos; }

    View<Unit> firstReplacement(const Occurrence& o) const { return fastrewrite::firstReplacement(m_p, o); }

    bool intersectsRecord(const RoundState& st, size_t start, size_t end) const
    {
        auto it = st.records.lower_bound(end);
        if (it == st.records.begin())
            return false;
        --it;
        return it->second.end > start;
    }

    std::vector<size_t> runPass(RoundState& st, int64_t step, uint32_t id)
    {
        std::vector<size_t> touched;
        const View<Unit> replacement = replacementFor(step);
        const size_t patternLength = m_p.x.size() + contentText(id).size() + m_p.y.size();
        ContentState& content = st.contents[id];
        if (!content.consumed) {
            content.consumed = true;
            size_t lastEnd = 0;
            bool any = false;
            for (size_t start : content.original) {
                const size_t end = start + patternLength;
                if ((any && start < lastEnd) || intersectsRecord(st, start, end))
                    continue;
                st.records.emplace(start, Record { end, Text<Unit>(replacement) });
                st.virtualSize = st.virtualSize + replacement.size() - patternLength;
                st.work += patternLength;
                touched.push_back(start);
                lastEnd = end;
                any = true;
            }
            std::vector<size_t>().swap(content.original);
        }
        std::vector<size_t> keys;
        keys.swap(content.inRecords);
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        const Text<Unit> pattern = patternOf(id);
        for (size_t key : keys) {
            Record& record = st.records.at(key);
            const size_t before = record.text.size();
            st.work += before;
            if (replaceAll<Unit>(record.text, pattern, replacement)) {
                // A record changed costs about as much as this many units
                // of a literal pass (tree walks, copies, a search around it).
                st.work += 1000;
                touched.push_back(key);
                st.virtualSize = st.virtualSize + record.text.size() - before;
            }
        }
        return touched;
    }

    // Searches around every changed record; false when an occurrence that a
    // later pass needs crosses a record's edge.
    bool rescan(RoundState& st, int64_t step, const std::vector<size_t>& touched)
    {
        const size_t reach = m_p.x.size() + st.maxLength + m_p.y.size();
        for (size_t key : touched) {
            const Record& record = st.records.at(key);
            Text<Unit> window = leftContext(st, key, reach);
            const size_t left = window.size();
            const size_t right = left + record.text.size();
            window.append(record.text);
            appendRightContext(st, key, reach, window);
            st.work += window.size();
            bool crossing = false;
            forEachOccurrence(
                View<Unit>(window), step, st.maxLength, [&](size_t a, size_t b, uint32_t id, int64_t) {
                    if (a >= left && b <= right) {
                        st.contents[id].inRecords.push_back(key);
                        schedule(st, id, step);
                    } else if (a < right && b > left) {
                        crossing = true;
                    }
                });
            if (crossing)
                return false;
        }
        return true;
    }

    Text<Unit> leftContext(const RoundState& st, size_t key, size_t reach) const
    {
        std::vector<View<Unit>> pieces;
        size_t need = reach;
        size_t pos = key;
        auto it = st.records.find(key);
        while (need > 0) {
            const size_t gapStart = it == st.records.begin() ? 0 : std::prev(it)->second.end;
            const size_t take = std::min(need, pos - gapStart);
            pieces.push_back(st.base.substr(pos - take, take));
            need -= take;
            if (need == 0 || it == st.records.begin())
                break;
            --it;
            const View<Unit> text(it->second.text);
            const size_t fromRecord = std::min(need, text.size());
            pieces.push_back(text.substr(text.size() - fromRecord));
            need -= fromRecord;
            pos = it->first;
        }
        Text<Unit> out;
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            out.append(*piece);
        return out;
    }

    void appendRightContext(const RoundState& st, size_t key, size_t reach, Text<Unit>& out) const
    {
        size_t need = reach;
        auto it = st.records.find(key);
        size_t pos = it->second.end;
        ++it;
        while (need > 0) {
            const size_t gapEnd = it == st.records.end() ? st.base.size() : it->first;
            const size_t take = std::min(need, gapEnd - pos);
            out.append(st.base.substr(pos, take));
            need -= take;
            if (need == 0 || it == st.records.end())
                break;
            const View<Unit> text(it->second.text);
            const size_t fromRecord = std::min(need, text.size());
            out.append(text.substr(0, fromRecord));
            need -= fromRecord;
            pos = it->second.end;
            ++it;
        }
    }

    // Writes the virtual text out; `text` is the base the round's views point into.
    void materializeInto(const RoundState& st, Text<Unit>& text)
    {
        if (st.records.empty())
            return;
        beforeTextChanges();
        size_t size = st.base.size();
        for (const auto& [start, record] : st.records)
            size = size - (record.end - start) + record.text.size();
        Text<Unit> out;
        out.reserve(size);
        size_t pos = 0;
        for (const auto& [start, record] : st.records) {
            out.append(st.base.substr(pos, start - pos));
            out.append(record.text);
            pos = record.end;
        }
        out.append(st.base.substr(pos));
        text.swap(out);
    }

    const RewriteParams<Unit>& m_p;
    const MiddleIndex<Unit>& m_index;
    MiddleIndex<Unit>* m_lending = nullptr; // the same index, when it may hold lent middles
    RewriteTuning m_tuning;
    Finder<Unit> m_xFinder;
    Finder<Unit> m_yFinder;
    int64_t m_stepCount = 0;
    uint32_t m_emptyId = 0;
    uint32_t m_selfId = MiddleIndex<Unit>::none; // a middle whose pass changes nothing
    bool m_oneCandidate = false; // each X has one candidate span: up to the first Y after it
    FileStop* m_stop = nullptr;
    RewriteStats* m_stats = nullptr;
    // Counts nobody asked for go here, never to a local that run() outlives.
    RewriteStats m_ownStats;
    const Delimiters* m_scanned = nullptr; // of the text the first round starts on
    size_t m_collectedFrom = npos; // where its middles start in the list, when known
    // Scratch space of forEachOccurrence and the creation checks, kept to
    // spare allocations.
    mutable Delimiters m_scratch;
    mutable Text<Unit> m_window;
    StraddleCheck<Unit> m_straddle;
};

template <class Unit>
Rewriter<Unit>::Rewriter(
    const RewriteParams<Unit>& params, const MiddleIndex<Unit>& index, RewriteTuning tuning)
    : m_engine(std::make_unique<Engine>(params, index, tuning))
{
}

template <class Unit> Rewriter<Unit>::~Rewriter() = default;

template <class Unit> void Rewriter<Unit>::keepLentMiddles(MiddleIndex<Unit>& index)
{
    m_engine->keepLentMiddles(index);
}

template <class Unit> void Rewriter<Unit>::stopWith(FileStop* stop)
{
    m_engine->stopWith(stop);
}

template <class Unit>
Text<Unit> Rewriter<Unit>::run(
    Text<Unit> text, RewriteStats* stats, const Delimiters* scanned, size_t collectedFrom)
{
    return m_engine->run(std::move(text), stats, scanned, collectedFrom);
}

template class Rewriter<char>;
template class Rewriter<char16_t>;

} // namespace fastrewrite
