// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the rewriting does with each stretch from an X to the next Y. The
// values are those of the "remove X and Y too" check box as the settings file
// stores them: 0 unticked, 1 ticked, 2 grayed.
enum class DelimiterMode {
    KeepDelimiters = 0, // X and Y stay, the middle goes (or is replaced)
    RemoveDelimiters = 1, // the whole stretch goes (or is replaced)
    LeaveStretches = 2, // nothing is replaced; the line-break step still runs
};

// The mode a check box's value stands for: any value but 0 and 1 (a grayed
// box) leaves the stretches alone.
constexpr DelimiterMode DelimiterModeOf(int checkValue)
{
    if (checkValue == 0)
        return DelimiterMode::KeepDelimiters;
    return checkValue == 1 ? DelimiterMode::RemoveDelimiters : DelimiterMode::LeaveStretches;
}

// Whether the line-break check box's value turns the line break on: only
// ticked (1), never grayed.
constexpr bool LineBreakFlagOf(int checkValue)
{
    return checkValue == 1;
}
