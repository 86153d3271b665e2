// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What the system can still give a program.
class SystemMemory
{
public:
    // The memory available for new allocations without swapping, in bytes
    // (the kernel's MemAvailable, page cache it would drop included); -1
    // when the system does not say.
    static qint64 available();
};
