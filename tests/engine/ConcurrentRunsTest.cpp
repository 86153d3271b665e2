// SPDX-License-Identifier: GPL-3.0-or-later
// Two vellumine-cli runs in place over the same files at once, with different
// edits: every file ends with both edits, or the run that could not have it
// says so; no edit is lost without a word.
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using testfiles::readBytes;
using testfiles::writeBytes;

TEST(ConcurrentRunsTest, twoRunsInPlaceOverTheSameFiles_loseNoEdit)
{
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 1000; ++i) {
        const QString path = dir.filePath(QString("f%1.txt").arg(i));
        writeBytes(
            path, QByteArray(2000, 'a') + "[x" + QByteArray::number(i) + "]<y" + QByteArray::number(i) + ">");
        paths << path;
    }
    QProcess first;
    QProcess second;
    first.start(testfiles::binaryPath("vellumine-cli"),
        QStringList { "-q", "-x", "[", "-y", "]", "-d", "--in-place" } + paths);
    second.start(testfiles::binaryPath("vellumine-cli"),
        QStringList { "-q", "-x", "<", "-y", ">", "-d", "--in-place" } + paths);
    ASSERT_TRUE(first.waitForFinished(120000));
    ASSERT_TRUE(second.waitForFinished(120000));
    const QString reports = QString::fromUtf8(first.readAllStandardError() + second.readAllStandardError());

    int both = 0;
    for (const QString& path : paths) {
        const QByteArray text = readBytes(path);
        if (text == QByteArray(2000, 'a'))
            ++both;
        else
            EXPECT_TRUE(reports.contains(path))
                << path.toStdString() << " holds " << text.right(20).constData();
    }
    EXPECT_EQ(both + reports.count("locked by another program"), paths.size()) << reports.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), paths.size());
}
