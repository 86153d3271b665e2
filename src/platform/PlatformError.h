// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The platform's one-line description of an error number ("No such file or
// directory", "Permission denied", ...), as failures are reported to the user.
QString PlatformErrorText(int errorNumber);

// Why a pipe, a device or a socket is neither read as text nor replaced.
QString NotRegularFileMessage();
