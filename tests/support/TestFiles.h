// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small file helpers shared by the tests: they fail the running test instead of
// returning error codes, so test bodies stay readable.
namespace testfiles
{

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
// Path of a built program in the build's bin folder (for tests that run it).
QString binaryPath(const QString& name);

// What one run of the built vellumine-cli gave; exitCode -1 when it did not end normally.
struct CliOutcome {
    int exitCode = -1;
    QString err;
    QString out;
};
// Runs the built vellumine-cli to its end (fails the test when it does not finish),
// with `input` on its standard input.
CliOutcome runCli(
    const QStringList& arguments, const QString& workingDirectory = QString(), const QByteArray& input = {});

} // namespace testfiles
