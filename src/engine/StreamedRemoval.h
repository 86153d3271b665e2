// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TextFormat.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class EncodedRemoval;
class Utf16Removal;
class FileStop;
class MiddleList;

// How a streamed file is cut; tests make the pieces tiny.
struct StreamTuning {
    // Read at a time. 32 MB: big enough that reading and sweeping a piece cost
    // far more than its set-up, small enough that four fit the budget.
    std::size_t pieceBytes = std::size_t(32) << 20;
    // The text held at once (a piece with what is read ahead of its cut), or
    // of a middle still open while collected; beyond it the file is not
    // rewritten piece by piece unless its longest middle asks for more (see
    // StreamedRemoval.cpp). 128 MB bounds a run on a machine of a few
    // gigabytes while leaving room for long middles.
    std::size_t budgetBytes = std::size_t(128) << 20;
    // Middles this long on average are few enough for a file to be read
    // whole where they are most of it (StreamedRemoval::collect): some 80
    // bytes a stretch besides the text.
    std::size_t longMiddleBytes = 1024;
    // Scratch files of the literal passes made as on a file system without
    // unnamed files.
    bool namedScratch = false;
};

// EncodedRemoval (or Utf16Removal) on a file too big to hold: read in pieces, once to collect
// its middles and once to rewrite it, so its text never sits in memory
// whole. The rewriting is written piece by piece only where that provably
// gives the whole text's bytes (StreamedRemoval.cpp says why); otherwise it
// says so before writing anything wrong, and the caller takes another way.
class StreamedRemoval
{
public:
    // Fills up to `capacity` bytes at `into`; 0 at the end. Throws on failure.
    using Reader = std::function<std::size_t(char* into, std::size_t capacity)>;
    // As a Reader, from byte `offset` of the file.
    using ReadAt = std::function<std::size_t(char* into, std::size_t capacity, std::size_t offset)>;
    using Writer = std::function<void(std::string_view piece)>;

    struct Collected {
        bool containsBoth = false;
        bool crlf = false; // the text holds a CR LF: the line break put in
        // False when X came again too soon, over more than a piece may
        // hold, for a cut that holds whatever the engine shows: rewrite then
        // needs close cuts (StreamedRemoval.cpp), or a longer middle that
        // lets its pieces grow, or says NotPieceWise.
        bool cuttable = true;
        // The collecting ended early, as asked (see collect): the caller
        // reads the file whole and collects its middles there.
        bool readWhole = false;
    };
    enum class Outcome { Written, NotPieceWise, Stopped };

    StreamedRemoval(const EncodedRemoval& removal, StreamTuning tuning = {});
    // A UTF-16 file, of byte order `byteOrder` (Utf16LE or Utf16BE), as
    // Utf16Removal rewrites it whole: its odd last byte is written back last.
    StreamedRemoval(const Utf16Removal& removal, TextEncoding byteOrder, StreamTuning tuning = {});

    // Appends the file's middles to `middles`, as collectMiddles does, reading
    // the file from its start on a thread of its own (ReaderThread), so
    // `read` must take calls from that thread and, for a middle read back,
    // from the calling one at the same time. A middle that outgrows the
    // budget before its Y is not held but read again once its Y is found: an
    // X with no Y after it costs no memory. After a failure the list holds
    // only some of them, as it does when `stopWhenUncuttable` ends the
    // collecting at the first stretch longer than a piece that no cut could
    // split, or at the first middle longer than a piece (whose Y the caller,
    // reading the file whole, then looks for itself), or once the middles
    // found, with one still open, outgrow `wholeOnceMiddles` bytes while
    // they are half of what was read or more, and long (StreamedRemoval.cpp).
    Collected collect(const ReadAt& read, MiddleList& middles, bool stopWhenUncuttable = false,
        std::size_t wholeOnceMiddles = std::size_t(-1)) const;
    // Writes the rewritten text piece by piece to `write`, reading the file
    // again from its start, on a thread of its own. NotPieceWise may come
    // after some pieces were written: the caller then discards what it got.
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
    // Reads `read` in order from byte `offset` on, a call at a time.
    static Reader inOrder(ReadAt read, std::size_t offset = 0);

private:
    const EncodedRemoval* m_removal = nullptr;
    const Utf16Removal* m_utf16 = nullptr;
    TextFormat m_format;
    StreamTuning m_tuning;
};
