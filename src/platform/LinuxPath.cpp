// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinuxPath.h"

QString LinuxPath::withoutDoubledRoot(QString path)
{
    // Only one slash goes: "//etc" becomes "/etc", "///x" becomes "//x".
    if (path.startsWith(QLatin1String("//")))
        path.remove(0, 1);
    return path;
}

QByteArray LinuxPath::folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    // A slash at index 0 is the root, not an empty left part.
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray LinuxPath::nameOf(const QByteArray& path)
{
    // No slash gives -1, so the whole path is the name.
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray LinuxPath::joined(const QByteArray& folder, const QByteArray& name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}
