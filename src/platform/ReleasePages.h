// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Gives the whole pages inside a buffer back to the system: a buffer read
// once and no longer needed, long before it is freed. What they held reads
// as zeros afterwards.
void ReleasePages(void* data, std::size_t bytes);
