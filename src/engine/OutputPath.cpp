// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/OutputPath.h"

QString FileNameOf(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString OutputPath(const QString& resultsFolder, const QString& path)
{
    QString output = resultsFolder + QLatin1Char('/') + FileNameOf(path);
    if (output.startsWith(QLatin1String("//")))
        output.remove(0, 1);
    return output;
}

QString FolderOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}
