// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Returns when the given number of seconds (whole or fractional) has passed on
// the monotonic clock. The wait runs the event loop, so painting and clicks keep
// being handled, and it sleeps between events instead of spinning the processor.
void WaitSeconds(double seconds);
