// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The inputs of one removal run, taken once when the run starts.
struct RemovalOptions {
    QString x; // start string, never empty during a run
    QString y; // end string, never empty during a run
    QString replacement; // takes the place of the middle (mode 0) or the whole stretch (mode 1)
    int delimiterMode = 0; // 0: keep X and Y; 1: remove them too; other: leave stretches alone
    int lineBreakFlag = 0; // 1: put a line break between an X directly followed by Y
    QString resultsFolder; // where results are written
};

// Which implementation rewrites the text. Both give identical results; the
// literal one is the plain reference the other is checked against.
enum class RewriteEngine { Fast, Literal };
