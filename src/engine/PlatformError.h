#pragma once

#include <QString>

// The platform's one-line description of an error number ("No such file or
// directory", "Permission denied", ...), as failures are reported to the user.
QString PlatformErrorText(int errorNumber);

// Throws CommandError with the description of `errorNumber`.
[[noreturn]] void ThrowPlatformError(int errorNumber);
