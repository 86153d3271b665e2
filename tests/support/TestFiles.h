#pragma once

#include <QByteArray>
#include <QString>

// Small file helpers shared by the tests: they fail the running test instead of
// returning error codes, so test bodies stay readable.
namespace testfiles {

void writeBytes(const QString& path, const QByteArray& bytes);
QByteArray readBytes(const QString& path);
// Path of a built program in the build's bin folder (for tests that run it).
QString binaryPath(const QString& name);

} // namespace testfiles
