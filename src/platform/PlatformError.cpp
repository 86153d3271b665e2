// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlatformError.h"

#include <cstring>

QString PlatformErrorText(int errorNumber)
{
    // strerror may give a translated message in the locale's encoding, which fromLocal8Bit
    // decodes.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

QString NotRegularFileMessage()
{
    return QStringLiteral("not a regular file");
}
