// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemMemory.h"

#include <QByteArray>
#include <QFile>

qint64 SystemMemory::available()
{
    QFile info(QStringLiteral("/proc/meminfo"));
    // -1 means unknown: the file cannot be opened, has no MemAvailable line, or its number does
    // not parse.
    if (!info.open(QIODevice::ReadOnly))
        return -1;
    // "MemAvailable:   12345678 kB"
    for (QByteArray line = info.readLine(); !line.isEmpty(); line = info.readLine()) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        // Skips the 13-character label and drops "kB": "   12345678 kB" gives 12345678, times 1024
        // for bytes.
        const qint64 kb = line.mid(13).trimmed().chopped(2).trimmed().toLongLong(&ok);
        return ok ? kb * 1024 : -1;
    }
    return -1;
}
