// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"
#include "engine/RemovalOptions.h"

#include <string>
#include <string_view>

class FileStop;
class MiddleList;
namespace fastrewrite
{
template <class Unit> struct RewriteParams;
}

// The fast removal run on a text's UTF-16 code units where they lie: a
// UTF-16 file read straight into its units, or a decoded text. X, Y and R are
// units already, so every run has one; middles go from the text into the
// run's UTF-16 index without a copy as text.
class Utf16Removal
{
public:
    explicit Utf16Removal(const RemovalOptions& options);

    // containsBoth and findDelimiters touch no shared state (see EncodedRemoval).
    bool containsBoth(std::u16string_view text) const;
    fastrewrite::Delimiters findDelimiters(std::u16string_view text) const;
    // `lend` as EncodedRemoval's.
    void collectMiddles(std::u16string_view text, const fastrewrite::Delimiters& delimiters,
        MiddleList& middles, bool lend = false) const;
    // `delimiters` are those of `text` as passed; `collectedFrom` and `stop`
    // as EncodedRemoval's.
    std::u16string rewrite(std::u16string text, const fastrewrite::Delimiters& delimiters,
        const MiddleList& middles, qsizetype collectedFrom = -1, FileStop* stop = nullptr) const;

    // What the rewriting replaces and by what, with `lineBreak` the text's own.
    fastrewrite::RewriteParams<char16_t> params(std::u16string_view lineBreak) const;
    const std::u16string& x() const { return m_x; }
    const std::u16string& y() const { return m_y; }

private:
    std::u16string m_x;
    std::u16string m_y;
    std::u16string m_replacement;
    DelimiterMode m_delimiterMode = DelimiterMode::KeepDelimiters;
    bool m_lineBreak = false;
};
