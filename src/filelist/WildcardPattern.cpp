// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/WildcardPattern.h"

#include <algorithm>

namespace
{

std::u32string caseFolded(QStringView text)
{
    std::u32string folded;
    folded.reserve(size_t(text.size()));
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        char32_t cp = text[i].unicode();
        // A valid pair is combined into one code point, so it folds correctly and "?" matches it
        // once. A lone surrogate is folded as it is.
        if (QChar::isHighSurrogate(cp) && i + 1 < size && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        folded.push_back(QChar::toCaseFolded(cp));
    }
    return folded;
}

} // namespace

WildcardPattern::WildcardPattern(const QString& pattern)
    : m_text(pattern)
    , m_folded(caseFolded(pattern))
{
    const std::u32string_view folded(m_folded);
    m_dotStarTail = folded.size() >= 2 && folded.substr(folded.size() - 2) == U".*";
    const auto allStars = [](std::u32string_view part) {
        return std::all_of(part.begin(), part.end(), [](char32_t c) { return c == U'*'; });
    };
    // True for "*", "**" and "*.*": these match every name without any folding. An empty pattern
    // is not one of them and matches only an empty name.
    m_everything = !folded.empty()
        && (allStars(folded) || (m_dotStarTail && allStars(folded.substr(0, folded.size() - 2))));
}

bool WildcardPattern::matches(QStringView name) const
{
    if (m_everything)
        return true;
    // The name is folded the same way as the pattern, so comparing code points ignores case.
    const std::u32string folded = caseFolded(name);
    if (globMatch(m_folded, folded))
        return true;
    // "name.*" also stands for the bare "name".
    return m_dotStarTail && folded.find(U'.') == std::u32string::npos
        && globMatch(std::u32string_view(m_folded).substr(0, m_folded.size() - 2), folded);
}

// Greedy matching with one remembered star: linear for patterns with a
// single star, and never exponential.
bool WildcardPattern::globMatch(std::u32string_view pattern, std::u32string_view name)
{
    size_t p = 0, n = 0;
    size_t starAt = std::u32string_view::npos, resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            // Remembers the star and first lets it match nothing.
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::u32string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest.
    while (p < pattern.size() && pattern[p] == U'*')
        ++p;
    return p == pattern.size();
}
