// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The desktop program's own options, answered before QApplication is created
// so that they work without a display (help2man builds the manual page from
// them). Every other argument is left to Qt (-platform, -style, ...).
class WindowCommandLine
{
public:
    enum class Action { OpenWindow, Help, Version };

    // The first -h/--help or -V/--version before a "--" decides.
    static Action parse(int argc, const char* const* argv);
    static QString helpText();
    static QString versionText();
    // Prints what the action asks for on standard output; the exit status.
    static int answer(Action action);
};
