// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LiteralRewrite.h"

#include "engine/FileStop.h"
#include "engine/LineBreak.h"

#include <algorithm>
#include <vector>

namespace
{

// A lengthening pass remembers where every this many matches start, and
// finds the matches between two such places again when it fills them in:
// its memory stays small however many matches there are.
constexpr qsizetype kMatchesPerStretch = 65536;

} // namespace

QString LiteralRewrite::replaceAll(QString text, QStringView from, QStringView to)
{
    replaceAllIn(text, from, to);
    return text;
}

void LiteralRewrite::replaceAllIn(QString& text, QStringView from, QStringView to)
{
    // An empty pattern would match everywhere without advancing.
    const qsizetype match = from.isEmpty() ? -1 : text.indexOf(from);
    if (match < 0)
        return;
    if (to.size() <= from.size())
        shrinkIn(text, match, from, to);
    else
        growIn(text, match, from, to);
}

void LiteralRewrite::shrinkIn(QString& text, qsizetype match, QStringView from, QStringView to)
{
    // What is written never reaches beyond what is still to be searched.
    QChar* const data = text.data();
    qsizetype written = match;
    qsizetype done = match;
    while (match >= 0) {
        std::copy(data + done, data + match, data + written);
        written += match - done;
        std::copy(to.begin(), to.end(), data + written);
        written += to.size();
        done = match + from.size();
        match = text.indexOf(from, done);
    }
    std::copy(data + done, data + text.size(), data + written);
    written += text.size() - done;
    text.truncate(written);
}

void LiteralRewrite::growIn(QString& text, qsizetype match, QStringView from, QStringView to)
{
    // First the matches of the text as it is, counted, every so many of them
    // remembered; the text then grows at its end and is filled in from the
    // right, a stretch of matches at a time, so the part still to be read is
    // never written over.
    std::vector<qsizetype> stretchStarts;
    qsizetype count = 0;
    for (; match >= 0; match = text.indexOf(from, match + from.size()), ++count) {
        if (count % kMatchesPerStretch == 0)
            stretchStarts.push_back(match);
    }
    const qsizetype oldSize = text.size();
    text.resize(oldSize + count * (to.size() - from.size()));
    QChar* const data = text.data();
    qsizetype readEnd = oldSize;
    qsizetype writeEnd = text.size();
    std::vector<qsizetype> matches;
    for (auto stretch = qsizetype(stretchStarts.size()); stretch-- > 0;) {
        // The original text still lies below readEnd, and so do all of this
        // stretch's matches.
        matches.clear();
        const qsizetype inStretch = std::min(kMatchesPerStretch, count - stretch * kMatchesPerStretch);
        for (qsizetype m = stretchStarts[std::size_t(stretch)]; qsizetype(matches.size()) < inStretch;
             m = QStringView(data, readEnd).indexOf(from, m + from.size()))
            matches.push_back(m);
        for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
            const qsizetype after = *m + from.size();
            writeEnd -= readEnd - after;
            std::copy_backward(data + after, data + readEnd, data + writeEnd + (readEnd - after));
            writeEnd -= to.size();
            std::copy(to.begin(), to.end(), data + writeEnd);
            readEnd = *m;
        }
    }
}

QString LiteralRewrite::rewrite(
    QString text, const RemovalOptions& options, const MiddleList& middles, FileStop* stop)
{
    const QString& x = options.x;
    const QString& y = options.y;
    const QString lineBreak = LineBreakOf(text);
    const QString adjacent = x + y;
    const QString separated = x + lineBreak + y;
    const QString keptDelimiters = x + options.replacement + y;

    // Every pass works within the one text.
    for (const QStringView middle : middles) {
        if (stop && stop->givenUp())
            break;
        QString stretch = x;
        stretch.append(middle).append(y);
        if (options.delimiterMode == DelimiterMode::KeepDelimiters)
            replaceAllIn(text, stretch, keptDelimiters);
        else if (options.delimiterMode == DelimiterMode::RemoveDelimiters)
            replaceAllIn(text, stretch, options.replacement);
        if (options.lineBreakFlag)
            replaceAllIn(text, adjacent, separated);
    }
    return text;
}
