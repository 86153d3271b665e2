// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/PlatformError.h"

#include "engine/GuardedCommand.h"

#include <cstring>

QString PlatformErrorText(int errorNumber)
{
    // strerror's text is in the C library's locale encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

void ThrowPlatformError(int errorNumber)
{
    // Every platform failure reported this way becomes a CommandError holding only that
    // description.
    throw CommandError(PlatformErrorText(errorNumber));
}

QString NotRegularFileMessage()
{
    return QStringLiteral("not a regular file");
}
