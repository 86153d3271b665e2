// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace testfiles
{

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // Missing parent folders are created first, so a test can write straight into a fresh nested
    // path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // An ASSERT in a void helper returns only from the helper, not from the calling test, which
    // carries on after the failure is recorded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened marks the test failed but lets it go on with an empty array.
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

QString binaryPath(const QString& name)
{
    // An unset variable gives an empty folder name, which QDir treats as the current directory, so
    // the name then resolves relative to where the test runs.
    const QString dir = qEnvironmentVariable("VELLUMINE_BIN_DIR");
    return QDir(dir).filePath(name);
}

CliOutcome runCli(const QStringList& arguments, const QString& workingDirectory, const QByteArray& input)
{
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(binaryPath("vellumine-cli"), arguments);
    process.write(input);
    // Closing the write channel gives the program end of input, so one that reads standard input
    // to its end does not wait for more.
    process.closeWriteChannel();
    CliOutcome outcome;
    // A failure to start, a run past 60 seconds or a crash all land here, leaving exitCode at -1
    // and both texts empty.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "vellumine-cli did not finish normally";
        return outcome;
    }
    outcome.exitCode = process.exitCode();
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    return outcome;
}

} // namespace testfiles
