// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LiteralRewrite.h"

#include "engine/RemovalAlgorithm.h"

QString LiteralRewrite::replaceAll(const QString& text, QStringView from, QStringView to)
{
    // An empty pattern would match everywhere without advancing.
    qsizetype match = from.isEmpty() ? -1 : text.indexOf(from);
    if (match < 0)
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    while (match >= 0) {
        result.append(QStringView(text).mid(done, match - done));
        result.append(to);
        done = match + from.size();
        match = text.indexOf(from, done);
    }
    result.append(QStringView(text).mid(done));
    return result;
}

QString LiteralRewrite::rewrite(QString text, const RemovalOptions& options, const MiddleList& middles)
{
    const QString& x = options.x;
    const QString& y = options.y;
    const QString lineBreak = LineBreakOf(text);
    const QString adjacent = x + y;
    const QString separated = x + lineBreak + y;
    const QString keptDelimiters = x + options.replacement + y;

    // Each pass replaces the text it worked on, so at most two texts are alive.
    for (const QStringView middle : middles) {
        QString stretch = x;
        stretch.append(middle).append(y);
        if (options.delimiterMode == 0)
            text = replaceAll(text, stretch, keptDelimiters);
        else if (options.delimiterMode == 1)
            text = replaceAll(text, stretch, options.replacement);
        if (options.lineBreakFlag == 1)
            text = replaceAll(text, adjacent, separated);
    }
    return text;
}
