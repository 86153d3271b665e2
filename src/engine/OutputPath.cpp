// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/OutputPath.h"

#include "platform/LinuxPath.h"

QString FileNameOf(const QString& path)
{
    // lastIndexOf gives -1 when there is no "/", so mid(0) is the whole path; "a/b/" gives "".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString OutputPath(const QString& resultsFolder, const QString& path)
{
    return LinuxPath::withoutDoubledRoot(resultsFolder + QLatin1Char('/') + FileNameOf(path));
}

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    // A slash at 0 would leave left(0) empty, so the root is returned: "/f" gives "/", and "a/b/f"
    // gives "a/b".
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}
