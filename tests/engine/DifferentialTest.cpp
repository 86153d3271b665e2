#include "LiteralRewrite.h"
#include "RemovalAlgorithm.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QStringList>

// Random small runs over tiny alphabets, so that overlapping and nested
// stretches, X = Y, multi-unit delimiters, empty and repeated middles and
// middles carried over between files all occur often. The engine must give
// exactly what the literal rewriting gives.

namespace
{

QString randomText(QRandomGenerator& random, const QString& alphabet, int maxLength)
{
    const int length = int(random.bounded(maxLength + 1));
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(int(random.bounded(alphabet.size())));
    return text;
}

// A third, independent spelling of the literal rewriting on top of Qt's own
// replace-all, to check the reference itself.
QString qtReplaceRewrite(QString text, const RemovalOptions& o, const MiddleList& middles)
{
    const QString lineBreak = text.contains(QLatin1String("\r\n")) ? "\r\n" : "\n";
    for (const QString& m : middles) {
        if (o.delimiterMode == 0)
            text.replace(o.x + m + o.y, o.x + o.replacement + o.y);
        else if (o.delimiterMode == 1)
            text.replace(o.x + m + o.y, o.replacement);
        if (o.lineBreakFlag == 1)
            text.replace(o.x + o.y, o.x + lineBreak + o.y);
    }
    return text;
}

struct RunResult {
    QStringList texts;
    QStringList middles;
};

RunResult simulateRun(const QStringList& files, const RemovalOptions& options, RewriteEngine engine)
{
    RunResult result;
    MiddleList middles;
    for (const QString& text : files) {
        if (!ContainsBoth(text, options.x, options.y)) {
            result.texts << QString();
            continue;
        }
        CollectMiddles(text, options.x, options.y, middles);
        result.texts << RewriteText(text, options, middles, engine);
    }
    result.middles = QStringList(middles.begin(), middles.end());
    return result;
}

} // namespace

TEST(Differential, randomRunsGiveTheLiteralResult)
{
    QRandomGenerator random(20261207);
    const QStringList alphabets = { "ab", "abc", "a\r\n", "ab|" };
    for (int round = 0; round < 4000; ++round) {
        const QString alphabet = alphabets.at(round % alphabets.size());
        RemovalOptions options;
        options.x = randomText(random, alphabet, 3);
        options.y = random.bounded(4) == 0 ? options.x : randomText(random, alphabet, 3);
        if (options.x.isEmpty())
            options.x = alphabet.left(1);
        if (options.y.isEmpty())
            options.y = alphabet.right(1);
        options.replacement = random.bounded(3) == 0 ? randomText(random, alphabet, 3) : QString();
        options.delimiterMode = int(random.bounded(3));
        options.lineBreakFlag = int(random.bounded(2));
        QStringList files;
        const int fileCount = 1 + int(random.bounded(4));
        for (int f = 0; f < fileCount; ++f)
            files << randomText(random, alphabet, 24);

        const RunResult literal = simulateRun(files, options, RewriteEngine::Literal);
        const RunResult fast = simulateRun(files, options, RewriteEngine::Fast);
        ASSERT_EQ(fast.texts, literal.texts)
            << "X=" << options.x.toStdString() << " Y=" << options.y.toStdString()
            << " R=" << options.replacement.toStdString() << " mode=" << options.delimiterMode
            << " lb=" << options.lineBreakFlag << " files=" << files.join('/').toStdString();
        ASSERT_EQ(fast.middles, literal.middles);

        MiddleList middles;
        for (const QString& text : files) {
            if (!ContainsBoth(text, options.x, options.y))
                continue;
            CollectMiddles(text, options.x, options.y, middles);
            ASSERT_EQ(
                LiteralRewrite::rewrite(text, options, middles), qtReplaceRewrite(text, options, middles));
        }
    }
}
