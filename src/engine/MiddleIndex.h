// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/InTwoHalves.h"
#include "engine/MiddleArena.h"
#include "engine/SpanHash.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace fastrewrite
{

template <class Unit> using Text = std::basic_string<Unit>;
template <class Unit> using View = std::basic_string_view<Unit>;

// The run's middles in one encoding: list order, and their distinct contents
// with a hash lookup. Appended to as the run collects middles; a middle that
// cannot be written in this encoding is appended as absent (it can never match).
// Contents live in an arena and the lookup is an open-addressing table whose
// slots hold a content number beside 32 bits of its hash, so a lookup that
// misses touches one slot and no content, and growing the table reads no
// content at all. A run with a million middles costs a few tens of bytes per
// middle and no allocation of its own for each.
//
// A text may lend its middles: while it does, contents found inside it are
// kept as positions in it, not copied. A run's last text has nothing after it
// that needs its middles, so a big one is not copied a second time; the text
// must stay as it is until `stopLending` copies them or the index is dropped.
template <class Unit> class MiddleIndex
{
public:
    static constexpr uint32_t none = std::numeric_limits<uint32_t>::max();

    void lend(View<Unit> text)
    {
        stopLending();
        m_lender = text;
        m_lentFrom = m_contents.size();
    }
    bool lending() const { return m_lender.data() != nullptr; }
    // Copies the lent contents into the index; the text may change after this.
    void stopLending()
    {
        if (!lending())
            return;
        for (size_t id = m_lentFrom; id < m_contents.size(); ++id) {
            Content& c = m_contents[id];
            if ((c.offset & lentBit) == 0)
                continue;
            c.offset = m_arena.append(text(static_cast<uint32_t>(id)));
        }
        m_lender = View<Unit>();
    }

    static uint64_t hashOf(View<Unit> s) { return SpanHasher::of(s.data(), s.size() * sizeof(Unit)); }

    void append(const View<Unit>* middle)
    {
        if (middle)
            appendHashed(*middle, hashOf(*middle));
        else
            appendAbsent();
    }

    void appendAbsent()
    {
        ++m_absent;
        pushListEntry(none);
    }

    void appendHashed(View<Unit> middle, uint64_t h)
    {
        const auto listIndex = static_cast<uint32_t>(m_listContent.size());
        uint32_t id = find(middle, h);
        if (id == none) {
            id = static_cast<uint32_t>(m_contents.size());
            size_t offset = 0;
            if (isLent(middle)) {
                offset = static_cast<size_t>(middle.data() - m_lender.data()) | lentBit;
            } else {
                offset = m_arena.append(middle);
            }
            m_contents.push_back(Content { offset, middle.size(), listIndex, none });
            insertSlot(id, h);
            m_maxLength = std::max(m_maxLength, middle.size());
        } else {
            Content& c = m_contents[id];
            if (c.duplicates == none) {
                c.duplicates = static_cast<uint32_t>(m_duplicateLists.size());
                m_duplicateLists.push_back({ c.firstIndex });
            }
            m_duplicateLists[c.duplicates].push_back(listIndex);
        }
        pushListEntry(id);
    }

    // Appends middles in order; `known`, when there is one for each middle,
    // are their hashes already. Middles the collecting walk took with Y
    // `collectedWith` (MiddleWalk) each end at the first Y after their X:
    // endAtFirst need not read them.
    void appendAll(const std::vector<View<Unit>>& middles, const std::vector<uint64_t>& known = {},
        View<Unit> collectedWith = {})
    {
        const size_t before = m_contents.size();
        appendAllHashed(middles, known);
        if (collectedWith.empty())
            return;
        if (before == 0 && m_firstChecked == 0) {
            m_firstYChecked.assign(collectedWith);
            m_allEndAtFirst = true;
        }
        if (m_firstChecked == before && collectedWith == View<Unit>(m_firstYChecked))
            m_firstChecked = m_contents.size();
    }

    // A hint that the content with this hash will be looked up soon.
    void prefetch(uint64_t h) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[slotOf(h)]);
    }

    size_t size() const { return m_listContent.size(); }
    size_t contentCount() const { return m_contents.size(); }
    size_t maxLength() const { return m_maxLength; }
    size_t absentCount() const { return m_absent; }
    uint32_t contentAt(size_t listIndex) const { return m_listContent[listIndex]; }
    // How many entries from `listIndex` on start a run of equal entries.
    size_t runsFrom(size_t listIndex) const
    {
        return listIndex >= m_runsBefore.size() ? 0 : m_runsBefore.back() - m_runsBefore[listIndex];
    }
    View<Unit> text(uint32_t id) const
    {
        const Content& c = m_contents[id];
        const Unit* start
            = (c.offset & lentBit) != 0 ? m_lender.data() + (c.offset & ~lentBit) : m_arena.at(c.offset);
        return View<Unit>(start, c.length);
    }

    uint32_t find(View<Unit> s, uint64_t h) const
    {
        if (m_slots.empty())
            return none;
        const size_t mask = m_slots.size() - 1;
        const auto tag = static_cast<uint32_t>(h >> 32);
        for (size_t slot = slotOf(h);; slot = (slot + 1) & mask) {
            const uint64_t entry = m_slots[slot];
            if (entry == emptySlot)
                return none;
            if (static_cast<uint32_t>(entry >> 32) != tag)
                continue;
            const auto id = static_cast<uint32_t>(entry);
            if (m_contents[id].length == s.size() && text(id) == s)
                return id;
        }
    }

    // The first list index above `after` that holds this content, or none.
    uint32_t nextListIndex(uint32_t id, int64_t after) const
    {
        const Content& c = m_contents[id];
        // Most lookups come before the content's first entry: no list to read.
        if (static_cast<int64_t>(c.firstIndex) > after)
            return c.firstIndex;
        if (c.duplicates == none)
            return none;
        const auto& list = m_duplicateLists[c.duplicates];
        auto it = std::upper_bound(list.begin(), list.end(), after,
            [](int64_t v, uint32_t e) { return v < static_cast<int64_t>(e); });
        return it == list.end() ? none : *it;
    }

    // How many list entries hold this content.
    size_t listCount(uint32_t id) const
    {
        const Content& c = m_contents[id];
        return c.duplicates == none ? 1 : m_duplicateLists[c.duplicates].size();
    }

    // Whether no Y starts inside content + Y before the content's end, for
    // every content. Collected middles always qualify (each ends at the first
    // Y after its X); then an occurrence of X + content + Y in any text ends
    // at the first Y after its X, so each X has one candidate span. Checked
    // once per content and remembered, so a run pays for it once.
    bool endAtFirst(View<Unit> y) const
    {
        if (y != View<Unit>(m_firstYChecked)) {
            m_firstYChecked.assign(y);
            m_firstChecked = 0;
            m_allEndAtFirst = true;
        }
        const size_t count = m_contents.size();
        if (m_allEndAtFirst && m_firstChecked < count) {
            const size_t from = m_firstChecked;
            size_t units = 0;
            for (size_t id = from; id < count; ++id)
                units += m_contents[id].length;
            // Many megabytes of contents are read in two halves side by side.
            const size_t minimum
                = units * sizeof(Unit) >= hashSideBySideFrom ? 2 : std::numeric_limits<size_t>::max();
            const auto failures = inTwoHalves(count - from, minimum,
                [&](size_t begin, size_t end) { return allEndAtFirst(y, from + begin, from + end) ? 0 : 1; });
            m_allEndAtFirst = failures.first + failures.second == 0;
            m_firstChecked = count;
        }
        return m_allEndAtFirst;
    }

private:
    // Room for all is made first, and their slots are fetched from memory a
    // few middles ahead, so that a big file's many lookups wait for memory
    // side by side rather than one after another. Many megabytes of middles
    // are hashed first, in two halves side by side: hashing is most of the
    // work (870 MB of middles: 0.25 s on one thread).
    void appendAllHashed(const std::vector<View<Unit>>& middles, const std::vector<uint64_t>& known)
    {
        reserve(middles);
        constexpr size_t ahead = 8;
        const bool given = known.size() == middles.size();
        if (given || unitsIn(middles) * sizeof(Unit) >= hashSideBySideFrom) {
            const std::vector<uint64_t> computed = given ? std::vector<uint64_t>() : hashesOf(middles);
            const std::vector<uint64_t>& hashes = given ? known : computed;
            for (size_t i = 0; i < middles.size(); ++i) {
                if (i + ahead < middles.size())
                    prefetch(hashes[i + ahead]);
                appendHashed(middles[i], hashes[i]);
            }
            return;
        }
        uint64_t hashes[ahead];
        for (size_t i = 0; i < middles.size() + ahead; ++i) {
            if (i >= ahead)
                appendHashed(middles[i - ahead], hashes[i % ahead]);
            if (i < middles.size()) {
                hashes[i % ahead] = hashOf(middles[i]);
                prefetch(hashes[i % ahead]);
            }
        }
    }

    static constexpr uint64_t emptySlot = std::numeric_limits<uint64_t>::max();
    // Marks a content's offset as a position in the lending text.
    static constexpr size_t lentBit = size_t(1) << (std::numeric_limits<size_t>::digits - 1);

    bool isLent(View<Unit> middle) const
    {
        return lending() && std::less_equal<const Unit*>()(m_lender.data(), middle.data())
            && std::less_equal<const Unit*>()(
                middle.data() + middle.size(), m_lender.data() + m_lender.size());
    }

    // A middle of 4 GiB or more keeps its length: held in 32 bits, its length
    // wrapped round and its stretch was left in place.
    struct Content {
        size_t offset; // in the arena, or in the lending text with lentBit
        size_t length;
        uint32_t firstIndex;
        uint32_t duplicates;
    };

    // The slot is taken from the hash's top bits, which are also the ones a
    // slot keeps, so the table can grow from the slots alone.
    size_t slotOf(uint64_t h) const { return slotOfTag(static_cast<uint32_t>(h >> 32)); }
    size_t slotOfTag(uint32_t tag) const
    {
        // Shifted as 64 bits, so an empty table (no bits) gives slot 0, not undefined behaviour.
        return m_bits <= 32 ? static_cast<size_t>(uint64_t(tag) >> (32 - m_bits))
                            : static_cast<size_t>(tag) << (m_bits - 32);
    }

    static constexpr size_t hashSideBySideFrom = size_t(16) << 20;

    // Whether contents [begin, end) all end at their first Y.
    bool allEndAtFirst(View<Unit> y, size_t begin, size_t end) const
    {
        Text<Unit> joined;
        for (size_t id = begin; id < end; ++id) {
            const View<Unit> content = text(static_cast<uint32_t>(id));
            // A Y within the content, or one that starts in its last units
            // and runs on into the Y after it; only those units are copied.
            const size_t tail = std::min(content.size(), y.size() - 1);
            joined.assign(content.substr(content.size() - tail));
            joined.append(y);
            if (content.find(y) != View<Unit>::npos || joined.find(y) != tail)
                return false;
        }
        return true;
    }

    static size_t unitsIn(const std::vector<View<Unit>>& middles)
    {
        size_t units = 0;
        for (const View<Unit>& middle : middles)
            units += middle.size();
        return units;
    }

    // The middles' hashes, those of the second half on another thread.
    static std::vector<uint64_t> hashesOf(const std::vector<View<Unit>>& middles)
    {
        std::vector<uint64_t> hashes(middles.size());
        inTwoHalves(middles.size(), 2, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                hashes[i] = hashOf(middles[i]);
            return 0;
        });
        return hashes;
    }

    void reserve(const std::vector<View<Unit>>& middles)
    {
        makeRoom(m_contents, middles.size());
        makeRoom(m_listContent, middles.size());
        makeRoom(m_runsBefore, middles.size() + 1);
        // The table is not sized for every middle: most middles of a big file
        // repeat earlier ones, and a table every slot of which is written
        // would cost more memory and time than growing it from its slots.
    }

    // Room for `more` elements, growing by half at least so that many small
    // batches cost no more than one big one.
    template <class Container> static void makeRoom(Container& c, size_t more)
    {
        if (c.size() + more > c.capacity())
            c.reserve(std::max(c.size() + more, c.capacity() + c.capacity() / 2));
    }

    void pushListEntry(uint32_t id)
    {
        const bool newRun = m_listContent.empty() || m_listContent.back() != id;
        if (m_runsBefore.empty())
            m_runsBefore.push_back(0);
        m_runsBefore.push_back(m_runsBefore.back() + (newRun ? 1 : 0));
        m_listContent.push_back(id);
    }

    // Keeps the table at most half full.
    void insertSlot(uint32_t id, uint64_t h)
    {
        if (m_contents.size() * 2 > m_slots.size())
            growSlots(m_slots.size() * 2);
        place((h >> 32 << 32) | id);
    }

    void growSlots(size_t atLeast)
    {
        size_t size = 16;
        while (size < atLeast)
            size *= 2;
        {
            std::vector<uint64_t> old(size, emptySlot);
            old.swap(m_slots);
            m_bits = 0;
            while ((size_t(1) << m_bits) < m_slots.size())
                ++m_bits;
            for (uint64_t entry : old) {
                if (entry != emptySlot)
                    place(entry);
            }
        }
    }

    void place(uint64_t entry)
    {
        const size_t mask = m_slots.size() - 1;
        size_t slot = slotOfTag(static_cast<uint32_t>(entry >> 32));
        while (m_slots[slot] != emptySlot)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }

    MiddleArena<Unit> m_arena;
    std::vector<Content> m_contents;
    std::vector<uint64_t> m_slots;
    unsigned m_bits = 0;
    std::vector<std::vector<uint32_t>> m_duplicateLists;
    std::vector<uint32_t> m_listContent;
    // Entry i: how many of the entries before i start a run of equal entries.
    std::vector<uint32_t> m_runsBefore;
    View<Unit> m_lender;
    size_t m_lentFrom = 0;
    size_t m_maxLength = 0;
    size_t m_absent = 0;
    mutable Text<Unit> m_firstYChecked;
    mutable size_t m_firstChecked = 0;
    mutable bool m_allEndAtFirst = true;
};

} // namespace fastrewrite
