// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CpuFeatures.h"

bool CpuFeatures::detectAvx2()
{
#if defined(__x86_64__)
    // Asks the running processor; builds for other architectures report false.
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}
