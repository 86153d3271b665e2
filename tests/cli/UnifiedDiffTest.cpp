// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/UnifiedDiff.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <random>

namespace
{

// `before` with `diff` applied by the system's patch, as a user applies it.
QByteArray patched(const QByteArray& before, const QByteArray& diff)
{
    QTemporaryDir dir;
    testfiles::writeBytes(dir.filePath("file"), before);
    testfiles::writeBytes(dir.filePath("changes.diff"), diff);
    QProcess patch;
    patch.start(
        "patch", { "-s", "-o", dir.filePath("out"), dir.filePath("file"), dir.filePath("changes.diff") });
    EXPECT_TRUE(patch.waitForFinished(30000));
    EXPECT_EQ(patch.exitCode(), 0) << patch.readAllStandardError().toStdString() << diff.toStdString();
    return testfiles::readBytes(dir.filePath("out"));
}

// A few different lines over and over, so that equal lines abound and a
// hunk's context is easily ambiguous; the last line break may be missing.
QList<QByteArray> randomLines(std::mt19937& random, int count)
{
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines << "line " + QByteArray::number(int(random() % 5)) + "\n";
    if (!lines.isEmpty() && random() % 4 == 0)
        lines.last().chop(1);
    return lines;
}

// Each hunk shows three unchanged lines before and after its changes (fewer
// only at the file's ends), and no run of more than six inside it.
void expectThreeLinesOfContext(const QByteArray& diff, qsizetype beforeLines)
{
    const QRegularExpression head(QStringLiteral("^@@ -(\\d+)(?:,(\\d+))? "));
    const QList<QByteArray> lines = diff.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = head.match(QString::fromLatin1(lines[i]));
        if (!match.hasMatch())
            continue;
        const qsizetype start = match.captured(1).toLongLong();
        const qsizetype count = match.captured(2).isEmpty() ? 1 : match.captured(2).toLongLong();
        QByteArray kinds; // ' ', '-' or '+' per line of the hunk
        for (qsizetype j = i + 1; j < lines.size() && !lines[j].startsWith("@@") && !lines[j].isEmpty(); ++j)
            if (!lines[j].startsWith('\\'))
                kinds += lines[j][0];
        qsizetype lead = 0;
        while (lead < kinds.size() && kinds[lead] == ' ')
            ++lead;
        qsizetype trail = 0;
        while (trail < kinds.size() && kinds[kinds.size() - 1 - trail] == ' ')
            ++trail;
        const bool atStart = start <= 1;
        // A range of no lines is named by the line before it.
        const bool atEnd = (count == 0 ? start : start + count - 1) >= beforeLines;
        EXPECT_TRUE(atStart ? lead <= 3 : lead == 3) << diff.toStdString();
        EXPECT_TRUE(atEnd ? trail <= 3 : trail == 3) << diff.toStdString();
        EXPECT_FALSE(kinds.mid(lead, kinds.size() - lead - trail).contains("       ")) << diff.toStdString();
    }
}

} // namespace

TEST(UnifiedDiff, randomEdits_patchTheTextBeforeIntoTheTextAfter_withThreeLinesOfContext)
{
    std::mt19937 random(27);
    for (int round = 0; round < 80; ++round) {
        const QList<QByteArray> beforeLines = randomLines(random, int(random() % 40));
        QList<QByteArray> afterLines = beforeLines;
        for (int edits = int(random() % 4); edits > 0; --edits) {
            const qsizetype at
                = afterLines.isEmpty() ? 0 : qsizetype(random() % std::size_t(afterLines.size()));
            if (random() % 2 == 0 && !afterLines.isEmpty())
                afterLines.removeAt(at);
            else
                afterLines.insert(at, "new " + QByteArray::number(round) + "\n");
        }
        const QByteArray before = beforeLines.join();
        const QByteArray after = afterLines.join();
        const QByteArray diff = UnifiedDiff::make(before, after, { "file", {} }, false);
        SCOPED_TRACE(round);
        if (before == after) {
            EXPECT_TRUE(diff.isEmpty());
            continue;
        }
        EXPECT_EQ(patched(before, diff), after);
        expectThreeLinesOfContext(diff, beforeLines.size());
    }
}

// Far more changes than the shortest search may afford on texts this long:
// the lines found once on each side anchor the texts, so the diff still shows
// only the lines that changed.
TEST(UnifiedDiff, changesScatteredOverALongText_stayAsSmallAsTheyAre)
{
    QByteArray before;
    QByteArray after;
    for (int i = 0; i < 20000; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + "\n";
        before += line;
        after += i % 20 == 7 ? "changed " + QByteArray::number(i) + "\n" : line;
    }
    const QByteArray diff = UnifiedDiff::make(before, after, { "big", {} }, false);
    EXPECT_EQ(diff.count("\n-"), 1000);
    EXPECT_EQ(diff.count("\n+"), 1001); // the header's "+++" too
    EXPECT_EQ(patched(before, diff), after);
}
