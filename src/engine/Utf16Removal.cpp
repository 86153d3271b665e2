// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Utf16Removal.h"

#include "engine/ByteSearch.h"
#include "engine/FastRewrite.h"
#include "engine/MiddleList.h"
#include "engine/MiddleWalk.h"

namespace
{

// Copies the QString's units as they are, with no check that surrogates pair up.
std::u16string unitsOf(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

// FindUnits searches from unit 0 and returns size_t(-1) when the pattern is absent.
bool occurs(std::u16string_view text, std::u16string_view pattern)
{
    return FindUnits(text.data(), text.size(), 0, pattern.data(), pattern.size()) != std::size_t(-1);
}

} // namespace

Utf16Removal::Utf16Removal(const RemovalOptions& options)
    : m_x(unitsOf(options.x))
    , m_y(unitsOf(options.y))
    , m_replacement(unitsOf(options.replacement))
    , m_delimiterMode(options.delimiterMode)
    , m_lineBreak(options.lineBreakFlag)
{
}

// Only requires that both X and Y occur somewhere. Their order is not checked, so a Y that only
// comes before every X still counts.
bool Utf16Removal::containsBoth(std::u16string_view text) const
{
    return occurs(text, m_x) && occurs(text, m_y);
}

fastrewrite::Delimiters Utf16Removal::findDelimiters(std::u16string_view text) const
{
    return fastrewrite::findDelimiters<char16_t>(
        text, fastrewrite::Finder<char16_t>(m_x), fastrewrite::Finder<char16_t>(m_y));
}

void Utf16Removal::collectMiddles(
    std::u16string_view text, const fastrewrite::Delimiters& delimiters, MiddleList& middles, bool lend) const
{
    // The text is handed to the list only when `lend` is set, so the middles can point into it
    // instead of being copied. The text must then outlive their use.
    middles.appendUnits(MiddlesAt(text, delimiters, m_x.size()), lend ? text : std::u16string_view());
}

std::u16string Utf16Removal::rewrite(std::u16string text, const fastrewrite::Delimiters& delimiters,
    const MiddleList& middles, qsizetype collectedFrom, FileStop* stop) const
{
    // The line break the text as read uses: CR LF when it holds one, else LF.
    // Looked for only when one is put in: it is a pass over the whole text.
    const std::u16string_view lineBreak = m_lineBreak && occurs(text, u"\r\n") ? u"\r\n" : u"\n";
    const auto params = this->params(lineBreak);
    auto& index = middles.utf16Index();
    fastrewrite::Rewriter<char16_t> rewriter(params, index);
    rewriter.keepLentMiddles(index);
    rewriter.stopWith(stop);
    // A negative `collectedFrom` becomes npos, as the header's default of -1 expects.
    return rewriter.run(std::move(text), nullptr, &delimiters,
        collectedFrom < 0 ? fastrewrite::npos : static_cast<size_t>(collectedFrom));
}

// Bundles X, Y, the replacement, the mode and the line-break flag with the line break chosen for
// this text.
fastrewrite::RewriteParams<char16_t> Utf16Removal::params(std::u16string_view lineBreak) const
{
    return fastrewrite::RewriteParams<char16_t>::make(
        m_x, m_y, m_delimiterMode, m_replacement, m_lineBreak, lineBreak);
}
