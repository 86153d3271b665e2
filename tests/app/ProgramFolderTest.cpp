// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

// Installed programs are started through links in <prefix>/bin; they must
// still find the resources beside their real file.
TEST(ProgramFolder, startedThroughLinkIsFolderOfRealFile)
{
    const QString probe = QStringLiteral(VELLUMINE_APPDIR_PROBE);
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString link = bin.filePath("probe");
    ASSERT_TRUE(QFile::link(probe, link));

    QProcess process;
    process.start(link, {});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString reported = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    EXPECT_EQ(reported, QFileInfo(probe).canonicalPath());
    EXPECT_NE(reported, QFileInfo(bin.path()).canonicalFilePath());
}
