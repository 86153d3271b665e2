// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/EncodedRemoval.h"

#include "engine/FastRewrite.h"
#include "engine/MiddleIndex.h"
#include "engine/MiddleList.h"
#include "engine/MiddleWalk.h"

// Gives nothing, so that the file is decoded instead, for encodings other than UTF-8 and
// Windows-1252, when X, Y or R cannot be encoded without loss, or when X or Y encodes to no bytes
// at all.
std::optional<EncodedRemoval> EncodedRemoval::prepare(const RemovalOptions& options, TextEncoding encoding)
{
    if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Windows1252)
        return std::nullopt;
    EncodedRemoval removal;
    removal.m_encoding = encoding;
    removal.m_delimiterMode = options.delimiterMode;
    removal.m_lineBreak = options.lineBreakFlag;
    if (!TextCodec::encodeLossless(options.x, encoding, removal.m_x)
        || !TextCodec::encodeLossless(options.y, encoding, removal.m_y)
        || !TextCodec::encodeLossless(options.replacement, encoding, removal.m_replacement)
        || removal.m_x.empty() || removal.m_y.empty())
        return std::nullopt;
    return removal;
}

bool EncodedRemoval::containsBoth(std::string_view text) const
{
    // Two whole-text searches. It is false when either string is missing, as then no X + middle +
    // Y can occur in the text.
    return text.find(m_x) != std::string_view::npos && text.find(m_y) != std::string_view::npos;
}

fastrewrite::Delimiters EncodedRemoval::findDelimiters(std::string_view text) const
{
    return fastrewrite::findDelimiters<char>(
        text, fastrewrite::Finder<char>(m_x), fastrewrite::Finder<char>(m_y));
}

void EncodedRemoval::collectMiddles(
    std::string_view text, const fastrewrite::Delimiters& delimiters, MiddleList& middles, bool lend) const
{
    // Each middle starts X's length after its X. The text goes along only when lending, so the
    // list can keep positions in it. The middle hashes already held in the delimiters are passed
    // on with it.
    middles.appendEncoded(MiddlesAt(text, delimiters, m_x.size()), m_encoding,
        lend ? text : std::string_view(), delimiters.middleHashes, m_y);
}

std::string EncodedRemoval::rewrite(std::string text, const fastrewrite::Delimiters& delimiters,
    const MiddleList& middles, fastrewrite::RewriteTuning tuning, qsizetype collectedFrom,
    FileStop* stop) const
{
    // The line break the text as read uses: CR LF when it holds one, else LF.
    // Looked for only when one is put in: it is a pass over the whole text.
    const std::string_view lineBreak = m_lineBreak && text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const auto params = this->params(lineBreak);
    auto& index = middles.bytesIndex(m_encoding);
    fastrewrite::Rewriter<char> rewriter(params, index, tuning);
    // Lent middles are positions in this text, so the rewriter ends the lending before it first
    // changes the text.
    rewriter.keepLentMiddles(index);
    rewriter.stopWith(stop);
    // -1 becomes npos: then no middles are known in advance, and each one is looked up by its
    // hash.
    return rewriter.run(std::move(text), nullptr, &delimiters,
        collectedFrom < 0 ? fastrewrite::npos : static_cast<size_t>(collectedFrom));
}

fastrewrite::RewriteParams<char> EncodedRemoval::params(std::string_view lineBreak) const
{
    return fastrewrite::RewriteParams<char>::make(
        m_x, m_y, m_delimiterMode, m_replacement, m_lineBreak, lineBreak);
}
