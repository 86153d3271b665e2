// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TextCodec.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

class MiddleIndexes;

namespace fastrewrite
{
template <class Unit> class MiddleIndex;
}

// The middles found so far in one run, in the order they were found. Duplicates
// and empty texts are kept: each entry is one rewriting pass. The list belongs
// to the run, so middles of earlier files are applied to later ones too.
//
// Middles are kept in one buffer, not one string each: a big file has a
// million of them. Middles found in a file's bytes are kept as those bytes,
// in the index for their encoding, and decoded only when the list is first
// read as text; a run over UTF-8 files may never need them decoded.
class MiddleList
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringView;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = QStringView;

        const_iterator(const MiddleList& list, qsizetype i)
            : m_list(&list)
            , m_i(i)
        {
        }
        QStringView operator*() const { return m_list->at(m_i); }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator==(const const_iterator& other) const { return m_i == other.m_i; }

    private:
        const MiddleList* m_list;
        qsizetype m_i;
    };

    MiddleList();
    ~MiddleList();
    // A copy has the same middles; its indexes are built again when needed.
    MiddleList(const MiddleList& other);
    MiddleList& operator=(const MiddleList& other);
    MiddleList(MiddleList&& other) noexcept;
    MiddleList& operator=(MiddleList&& other) noexcept;

    void append(QStringView middle);
    // Appends middles found in a UTF-8 or Windows-1252 text as their bytes
    // there (valid in that encoding, as the text is). A `lender` (the text
    // they were found in) keeps them as positions in it instead of copies
    // (see MiddleIndex::lend): only for a run's last text, after whose
    // rewriting the list is cleared without being read. The lender's string
    // is moved into the rewriting, so a short one (which may sit inside its
    // string object) is not taken at its word. `hashes`, when there is one
    // for each middle, spare hashing them again (see Delimiters); `y`, the
    // Y they were collected with, spares checking where they end (see
    // MiddleIndex::appendAll).
    void appendEncoded(const std::vector<std::string_view>& middles, TextEncoding encoding,
        std::string_view lender = {}, const std::vector<std::uint64_t>& hashes = {}, std::string_view y = {});
    // Appends middles found in a text of UTF-16 units; they are kept in the
    // UTF-16 index only until the list is read as text. `lender` as above.
    void appendUnits(const std::vector<std::u16string_view>& middles, std::u16string_view lender = {});

    // All of the list's middles, appended as bytes in `from`, are bytes in
    // `to` after all: found in one file whose encoding was decided later,
    // where X and Y are the same bytes in both.
    void relabel(TextEncoding from, TextEncoding to);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Valid until the list changes.
    QStringView at(qsizetype i) const;
    const_iterator begin() const { return const_iterator(*this, 0); }
    const_iterator end() const { return const_iterator(*this, m_size); }
    void clear();

    // The fast rewriting's lookup structures for this list, caught up with
    // the list when asked for, so a run indexes each middle once rather than
    // once per file. `bytesIndex` takes UTF-8 or Windows-1252; a caller that
    // appends a middle to the list may append its bytes there at once,
    // sparing the encoding.
    fastrewrite::MiddleIndex<char16_t>& utf16Index() const;
    fastrewrite::MiddleIndex<char>& bytesIndex(TextEncoding encoding) const;

private:
    void decodePending() const;
    MiddleIndexes& indexes() const;

    qsizetype m_size = 0;
    // Middles 0 .. m_ends.size() - 1 as text, one after another.
    mutable QString m_units;
    mutable std::vector<qsizetype> m_ends;
    // The rest are still bytes in this encoding's index (units in the UTF-16
    // index for either UTF-16 encoding).
    TextEncoding m_pendingEncoding = TextEncoding::Utf8;
    mutable std::unique_ptr<MiddleIndexes> m_indexes;
};
