// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RemovalAlgorithm.h"

#include "engine/FastRewrite.h"
#include "engine/LiteralRewrite.h"
#include "engine/MiddleIndex.h"

namespace
{

std::u16string unitsOf(QStringView text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size()));
}

QString fastRewrite(const QString& text, const RemovalOptions& options, const MiddleList& middles)
{
    const QString lineBreak = LineBreakOf(text);
    const auto params = fastrewrite::RewriteParams<char16_t>::make(unitsOf(options.x), unitsOf(options.y),
        options.delimiterMode, unitsOf(options.replacement), options.lineBreakFlag == 1, unitsOf(lineBreak));
    fastrewrite::Rewriter<char16_t> rewriter(params, middles.utf16Index());
    const std::u16string result = rewriter.run(unitsOf(text));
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
        const qsizetype start = rest.indexOf(x);
        if (start < 0)
            return;
        rest = rest.mid(start + x.size());
        const qsizetype end = rest.indexOf(y);
        if (end < 0)
            return;
        middles.append(rest.left(end));
        rest = rest.mid(end + 1);
    }
}

QString LineBreakOf(QStringView text)
{
    return text.indexOf(u"\r\n") >= 0 ? QStringLiteral("\r\n") : QStringLiteral("\n");
}

QString RewriteText(
    QString text, const RemovalOptions& options, const MiddleList& middles, RewriteEngine engine)
{
    switch (engine) {
    case RewriteEngine::Literal:
        return LiteralRewrite::rewrite(std::move(text), options, middles);
    case RewriteEngine::Fast:
        break;
    }
    return fastRewrite(text, options, middles);
}
