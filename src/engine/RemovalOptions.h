// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/DelimiterMode.h"

#include <QString>

// The inputs of one removal run, taken once when the run starts.
struct RemovalOptions {
    QString x; // start string, never empty during a run
    QString y; // end string, never empty during a run
    QString replacement; // takes the place of the middle, or of the whole stretch when X and Y go too
    DelimiterMode delimiterMode = DelimiterMode::KeepDelimiters;
    bool lineBreakFlag = false; // put a line break between an X directly followed by Y
    QString resultsFolder; // where results are written
};

// Which implementation rewrites the text. Both give identical results; the
// literal one is the plain reference the other is checked against.
enum class RewriteEngine { Fast, Literal };
