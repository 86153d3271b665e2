// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"
#include "engine/RemovalOptions.h"
#include "engine/RewriteTuning.h"
#include "engine/TextCodec.h"

#include <optional>
#include <string>
#include <string_view>

class FileStop;
class MiddleList;
namespace fastrewrite
{
template <class Unit> struct RewriteParams;
}

// The removal algorithm run on a UTF-8 or Windows-1252 file's bytes as read,
// with no decoding to UTF-16 and no encoding back. It gives exactly the bytes
// that decoding, working on code units and encoding back would give, provided
// X, Y and R are written in the file's encoding without loss:
//  - Windows-1252 maps each byte to one code unit and back, so positions and
//    comparisons are the same unit for unit.
//  - UTF-8 text (valid, as a file is taken as UTF-8 only when it is) is
//    self-synchronising: a search string with no lone surrogate matches the
//    bytes exactly where its code units match the decoded text, always at
//    character boundaries, in the same order. Every replacement is itself
//    valid UTF-8, so the text stays valid throughout.
//  - Collecting restarts one unit after the start of each Y: one byte here,
//    one code unit there. Both land inside or just after Y's first character,
//    and the next X can only start at a character boundary, so the next X
//    found is the same one.
//  - A middle of the run that the encoding cannot hold cannot occur in the
//    file at all: it is indexed as absent.
// When the encoding cannot hold X, Y or R (a character of R that Windows-1252
// lacks would become "?" only when written, and until then could take part in
// a later match), `prepare` gives nothing and the file is decoded instead.
class EncodedRemoval
{
public:
    static std::optional<EncodedRemoval> prepare(const RemovalOptions& options, TextEncoding encoding);

    // containsBoth and findDelimiters touch no shared state: a batch run calls
    // them for the next files on a second thread while collectMiddles and
    // rewrite work on the current one.
    bool containsBoth(std::string_view text) const;
    // Where X and Y occur in the text, found once for collecting and rewriting.
    fastrewrite::Delimiters findDelimiters(std::string_view text) const;
    // Appends the middles to `middles`. With `lend`, they stay positions in
    // `text` (see MiddleList::appendEncoded): the text then goes to rewrite
    // unchanged, moved, as the run's last, and the list is cleared after.
    void collectMiddles(std::string_view text, const fastrewrite::Delimiters& delimiters, MiddleList& middles,
        bool lend = false) const;
    // `delimiters` are those of `text` as passed. The fuzz target passes a
    // tuning that keeps short runs off the literal passes. `collectedFrom`,
    // when not -1, is the size `middles` had just before collectMiddles
    // appended this text's middles to it (and nothing since), which spares
    // looking them up again. A `stop` that gives up ends the rewriting at
    // once, with a text that is no result.
    std::string rewrite(std::string text, const fastrewrite::Delimiters& delimiters,
        const MiddleList& middles, fastrewrite::RewriteTuning tuning = {}, qsizetype collectedFrom = -1,
        FileStop* stop = nullptr) const;

    // What the rewriting replaces and by what, with `lineBreak` the text's own.
    fastrewrite::RewriteParams<char> params(std::string_view lineBreak) const;
    const std::string& x() const { return m_x; }
    const std::string& y() const { return m_y; }
    TextEncoding encoding() const { return m_encoding; }
    // Whether X, Y and R are the same bytes here as in `other`.
    bool sameBytesAs(const EncodedRemoval& other) const
    {
        return m_x == other.m_x && m_y == other.m_y && m_replacement == other.m_replacement;
    }

private:
    EncodedRemoval() = default;

    TextEncoding m_encoding = TextEncoding::Utf8;
    std::string m_x;
    std::string m_y;
    std::string m_replacement;
    DelimiterMode m_delimiterMode = DelimiterMode::KeepDelimiters;
    bool m_lineBreak = false;
};
