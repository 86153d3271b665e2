// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

// Buffers of many megabytes (a big file's bytes, the middle index of a
// million middles) are filled page by page, and with ordinary 4 KiB pages a
// hundred megabytes cost twenty-five thousand page faults, a good part of
// the whole rewriting. Asking for huge pages where the system offers them
// cuts that to a few dozen. Only advice: where huge pages are off, nothing
// changes. Buffers over 256 MB are not advised (HugePages.cpp says why).
void AdviseHugePages(void* data, std::size_t bytes);

// Gives the whole pages inside a buffer back to the system: a buffer read
// once and no longer needed, long before it is freed. What they held reads
// as zeros afterwards.
void ReleasePages(void* data, std::size_t bytes);
