// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The paths of a --files-from list: one a line, or NUL-separated (-0), so
// `find ... -print0` can hand over any number of any names as one run. Paths
// are bytes, as arguments are; empty entries are skipped.
class FileListReader
{
public:
    // Appends the list's paths to `paths`; `source` "-" reads standard input.
    // Returns why the list cannot be read, empty when it was read.
    static QString read(const QString& source, bool nulSeparated, QStringList& paths);

    static QStringList split(const QByteArray& list, bool nulSeparated);
};
