// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fast rewriting engine. It produces exactly the text of the literal
// rewriting (one replace-all pass per middle of the run, in list order, each
// followed by the line-break pass when that option is on) without running a
// pass over the whole text for every middle (FastRewrite.cpp says how).
// Units are either bytes (UTF-8 or Windows-1252 text searched in its encoded
// form, `char`) or UTF-16 code units (`char16_t`); both are compiled once, in
// the engine's own sources.
//
// Only the engine's own sources include this header; the rest of the program
// sees `Delimiters` and `RewriteTuning` through their small headers.

#include "engine/Delimiters.h"
#include "engine/MiddleIndex.h"
#include "engine/RewriteParams.h"
#include "engine/RewriteTuning.h"

#include <cstdint>
#include <limits>
#include <memory>

class FileStop;

namespace fastrewrite
{

constexpr size_t npos = std::numeric_limits<size_t>::max();

// Finds a fixed pattern; every start position, overlapping ones included, can
// be reached by searching again from the last start + 1.
template <class Unit> class Finder
{
public:
    explicit Finder(View<Unit> pattern)
        : m_pattern(pattern)
    {
    }
    size_t find(View<Unit> text, size_t from) const;
    // All start positions in text, in increasing order, overlapping ones included.
    std::vector<size_t> findAll(View<Unit> text) const;
    View<Unit> pattern() const { return m_pattern; }

private:
    View<Unit> m_pattern;
};

// Left-to-right, non-overlapping replacement of every occurrence; replaced
// text is not searched again. Returns false (and leaves text alone) when the
// pattern does not occur.
// `placed`, when given, gets where each replacement starts in the result.
template <class Unit>
bool replaceAll(
    Text<Unit>& text, View<Unit> pattern, View<Unit> replacement, std::vector<size_t>* placed = nullptr);

// Every start of X and of Y in `text`; a big text's two halves are searched
// side by side.
template <class Unit>
Delimiters findDelimiters(View<Unit> text, const Finder<Unit>& x, const Finder<Unit>& y);
// The same into `out`, on this thread.
template <class Unit>
void findDelimitersInto(View<Unit> text, const Finder<Unit>& x, const Finder<Unit>& y, Delimiters& out);

struct RewriteStats {
    size_t rounds = 0;
    size_t roundsTogether = 0;
    size_t passesSimulated = 0;
    size_t literalPasses = 0;
    // Rounds written in one sweep shown so without clusters (see
    // applyTogether): from conditions on each occurrence and the text up to
    // an X or a Y around it, and on each X and its span to the first Y.
    size_t roundsShownLocally = 0;

    // Every pass found only occurrences the text held as given, and each
    // replaced them: the text was written in one sweep, or not changed.
    bool sweptOnly() const { return passesSimulated == 0 && literalPasses == 0 && rounds == roundsTogether; }
    bool sweptShownLocally() const { return sweptOnly() && roundsShownLocally == rounds; }
};

template <class Unit> class Rewriter
{
public:
    Rewriter(const RewriteParams<Unit>& params, const MiddleIndex<Unit>& index, RewriteTuning tuning = {});
    ~Rewriter();
    Rewriter(const Rewriter&) = delete;
    Rewriter& operator=(const Rewriter&) = delete;

    // `index`, the one this rewriter reads, may hold middles lent by the text
    // given to run (see MiddleIndex::lend). They are copied into it before
    // the text first changes while they may still be read; the one write
    // after which nothing reads them (the common case's single sweep) leaves
    // them lent, so the caller drops the index after that run.
    void keepLentMiddles(MiddleIndex<Unit>& index);

    // Asked between rounds and passes; once it gives up, run returns at once
    // with a text that is no result.
    void stopWith(FileStop* stop);

    // `scanned`, when given, holds the delimiters of `text` as it is now.
    // `collectedFrom`, when given with them, is the list index from which
    // the middles of `text` were appended, collected from those delimiters:
    // an X the collecting walk took then needs no lookup.
    Text<Unit> run(Text<Unit> text, RewriteStats* stats = nullptr, const Delimiters* scanned = nullptr,
        size_t collectedFrom = npos);

private:
    class Engine;
    std::unique_ptr<Engine> m_engine;
};

extern template class Finder<char>;
extern template class Finder<char16_t>;
extern template class Rewriter<char>;
extern template class Rewriter<char16_t>;

} // namespace fastrewrite
