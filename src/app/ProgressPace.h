// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a long task's progress window keeps up with it.
namespace ProgressPace
{
// A task shorter than this looks as it always did: no progress window.
constexpr int DelayMs = 1000;
// The window follows the task at this pace, not step by step.
constexpr int TickMs = 100;
} // namespace ProgressPace
