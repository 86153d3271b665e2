// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RemovalAlgorithm.h"

#include "engine/LiteralRewrite.h"
#include "engine/Utf16Removal.h"

namespace
{

// Copies the text's UTF-16 code units into a std::u16string, finds the X and Y positions in it,
// and rewrites them with Utf16Removal, converting the result back to a QString.
QString fastRewrite(
    const QString& text, const RemovalOptions& options, const MiddleList& middles, FileStop* stop)
{
    const Utf16Removal removal(options);
    std::u16string units(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
    const fastrewrite::Delimiters delimiters = removal.findDelimiters(units);
    const std::u16string result = removal.rewrite(std::move(units), delimiters, middles, -1, stop);
    return QString(reinterpret_cast<const QChar*>(result.data()), qsizetype(result.size()));
}

} // namespace

bool ContainsBoth(QStringView text, QStringView x, QStringView y)
{
    return text.indexOf(x) >= 0 && text.indexOf(y) >= 0;
}

void CollectMiddles(QStringView text, QStringView x, QStringView y, MiddleList& middles)
{
    QStringView rest = text;
    for (;;) {
        // When no X remains, collection ends, even if Y still occurs later in the text.
        const qsizetype start = rest.indexOf(x);
        if (start < 0)
            return;
        // This skips past the whole X, so the middle starts right after it. For text "aXbYYc" with
        // X "X" and Y "Y", start is 1 and rest becomes "bYYc", end is 1, and the middle is "b".
        rest = rest.mid(start + x.size());
        const qsizetype end = rest.indexOf(y);
        if (end < 0)
            return;
        middles.append(rest.left(end));
        rest = rest.mid(end + 1);
    }
}

QString RewriteText(QString text, const RemovalOptions& options, const MiddleList& middles,
    RewriteEngine engine, FileStop* stop)
{
    switch (engine) {
    case RewriteEngine::Literal:
        return LiteralRewrite::rewrite(std::move(text), options, middles, stop);
    case RewriteEngine::Fast:
        break;
    }
    // Any engine other than Literal, including Fast, reaches the UTF-16 rewrite.
    return fastRewrite(text, options, middles, stop);
}
