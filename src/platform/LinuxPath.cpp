// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/LinuxPath.h"

QString LinuxPath::withoutDoubledRoot(QString path)
{
    if (path.startsWith(QLatin1String("//")))
        path.remove(0, 1);
    return path;
}
