#include "EncodedRemoval.h"

#include "FastRewrite.h"
#include "MiddleIndexes.h"

#include <algorithm>

std::optional<EncodedRemoval> EncodedRemoval::prepare(const RemovalOptions& options, TextEncoding encoding)
{
    if (encoding != TextEncoding::Utf8 && encoding != TextEncoding::Windows1252)
        return std::nullopt;
    EncodedRemoval removal;
    removal.m_encoding = encoding;
    removal.m_delimiterMode = options.delimiterMode;
    removal.m_lineBreak = options.lineBreakFlag == 1;
    if (!TextCodec::encodeLossless(options.x, encoding, removal.m_x)
        || !TextCodec::encodeLossless(options.y, encoding, removal.m_y)
        || !TextCodec::encodeLossless(options.replacement, encoding, removal.m_replacement)
        || removal.m_x.empty() || removal.m_y.empty())
        return std::nullopt;
    return removal;
}

bool EncodedRemoval::containsBoth(std::string_view text) const
{
    return text.find(m_x) != std::string_view::npos && text.find(m_y) != std::string_view::npos;
}

void EncodedRemoval::collectMiddles(std::string_view text, MiddleList& middles) const
{
    const fastrewrite::Finder<char> findX(m_x);
    const fastrewrite::Finder<char> findY(m_y);
    // Handed over in batches: enough for the list to look many up at once,
    // few enough to keep no second copy of a big file's positions.
    constexpr std::size_t batch = 4096;
    std::vector<std::string_view> found;
    found.reserve(batch);
    std::size_t from = 0;
    for (;;) {
        const std::size_t start = findX.find(text, from);
        if (start == fastrewrite::npos)
            break;
        const std::size_t middle = start + m_x.size();
        const std::size_t end = findY.find(text, middle);
        if (end == fastrewrite::npos)
            break;
        found.push_back(text.substr(middle, end - middle));
        if (found.size() == batch) {
            middles.appendEncoded(found, m_encoding);
            found.clear();
        }
        from = end + 1;
    }
    middles.appendEncoded(found, m_encoding);
}

std::string EncodedRemoval::rewrite(std::string text, const MiddleList& middles) const
{
    // The line break the text as read uses: CR LF when it holds one, else LF.
    const std::string_view lineBreak = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    const auto params = fastrewrite::RewriteParams<char>::make(
        m_x, m_y, m_delimiterMode, m_replacement, m_lineBreak, lineBreak);
    const auto& index = middles.indexes().bytes(middles, m_encoding);
    fastrewrite::Rewriter<char> rewriter(params, index);
    return rewriter.run(std::move(text));
}
