// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class EncodedRemoval;
namespace fastrewrite
{
template <class Unit> class Finder;
}
class FileStop;
class MiddleList;

// How a streamed file is cut; tests make the pieces tiny.
struct StreamTuning {
    // Read at a time. 32 MB: big enough that reading and sweeping a piece cost
    // far more than its set-up, small enough that four fit the budget.
    std::size_t pieceBytes = std::size_t(32) << 20;
    // The text held at once (a piece with what is read ahead of its cut);
    // beyond it the file is not rewritten piece by piece. 128 MB bounds a run
    // on a machine of a few gigabytes while leaving room for a long middle.
    std::size_t budgetBytes = std::size_t(128) << 20;
    // Scratch files of the literal passes made as on a file system without
    // unnamed files.
    bool namedScratch = false;
};

// EncodedRemoval on a file too big to hold: read in pieces, once to collect
// its middles and once to rewrite it, so its text never sits in memory
// whole. The rewriting is written piece by piece only where that provably
// gives the whole text's bytes (StreamedRemoval.cpp says why); otherwise it
// says so before writing anything wrong, and the caller takes another way.
class StreamedRemoval
{
public:
    // Fills up to `capacity` bytes at `into`; 0 at the end. Throws on failure.
    using Reader = std::function<std::size_t(char* into, std::size_t capacity)>;
    using Writer = std::function<void(std::string_view piece)>;

    struct Collected {
        bool containsBoth = false;
        bool crlf = false; // the text holds a CR LF: the line break put in
        bool fitted = true; // no middle outgrew the budget while collected
    };
    enum class Outcome { Written, NotPieceWise, Stopped };

    StreamedRemoval(const EncodedRemoval& removal, StreamTuning tuning = {})
        : m_removal(removal)
        , m_tuning(tuning)
    {
    }

    // Appends the file's middles to `middles`, as collectMiddles does. When
    // not `fitted`, the list holds only some of them: the caller drops the
    // run's list back to its size before.
    Collected collect(const Reader& read, MiddleList& middles) const;
    // Writes the rewritten text piece by piece to `write`, reading the file
    // again from its start. NotPieceWise may come after some pieces were
    // written: the caller then discards what it got.
    Outcome rewrite(
        const Reader& read, const Writer& write, const MiddleList& middles, bool crlf, FileStop* stop) const;

    // The first position a search for a pattern of `length` units must look
    // at again once it has searched a text of `size` units: an occurrence may
    // begin in its last length - 1 units.
    static std::size_t resumeAt(std::size_t size, std::size_t length)
    {
        return size >= length ? size - length + 1 : 0;
    }
    // Reads up to `bytes` more onto the end of `buffer`; false at the end.
    static bool readMore(const Reader& read, std::string& buffer, std::size_t bytes);

private:
    // The last cut in `buffer` that the pieces may be joined at (0: none),
    // when `reach` is the longest pattern.
    std::size_t cutIn(std::string_view buffer, const fastrewrite::Finder<char>& x, std::size_t reach) const;
    bool fill(const Reader& read, std::string& buffer) const
    {
        return readMore(read, buffer, m_tuning.pieceBytes);
    }

    const EncodedRemoval& m_removal;
    StreamTuning m_tuning;
};
