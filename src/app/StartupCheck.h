// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Main.h"

#include <QString>

class Form1;

// A self-test for an installed program, switched on by the environment
// variable VELLUMINE_STARTUP_CHECK: start-up runs as usual, but the start-up
// picture is not held and the home page never opens; once the main window is
// shown, the program prints what it found in its data folder and ends.
class StartupCheck
{
public:
    static bool requested();
    // VELLUMINE_NO_HOME_PAGE: a test aid that keeps the home page shut while the
    // program otherwise runs as usual, so no browser starts under a test display.
    static bool homePageBarred();
    // A draw that never opens the home page.
    static Main::RandomDraw homePageDraw();
    // Before Form_Load: the picture shows and hides at once.
    static void prepare(Form1& form);
    // After the window is shown: lets it appear, then prints the report on
    // standard output. Returns the program's exit status (0 when the window is up).
    static int finish(Form1& form);
    // One line each: the data folder, the skin, the hand pointer, the
    // start-up picture, the main window, and the start string, end string and
    // results folder the window came up with.
    static QString report(Form1& form);
};
