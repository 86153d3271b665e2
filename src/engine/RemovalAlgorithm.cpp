#include "RemovalAlgorithm.h"

#include "LiteralRewrite.h"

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
        middles.append(rest.left(end).toString());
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
    // The fast engine has not been written yet: until it is, the default engine
    // is the literal rewriting, so both give the same bytes by construction.
    return LiteralRewrite::rewrite(std::move(text), options, middles);
}
