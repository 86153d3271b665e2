// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/RemovalOptions.h"

#include <QString>

#include <chrono>

// How a batch run works, fixed for the run: said once, up front, by the front end.
struct BatchRunConfig {
    RewriteEngine engine = RewriteEngine::Fast;
    // Write each result over its own input (the file's folder as results folder).
    bool inPlace = false;
    // How long a file another run holds is waited for before it is reported busy.
    std::chrono::milliseconds lockWait { 10000 };
    // Prepare the next files on a second thread while one is written.
    bool readAhead = true;
    // Every result goes to the host's takeResult instead of a file (a preview).
    bool resultsToHost = false;
    // A listed name that stands for the host's own stream (standard input):
    // the host reads it (readInput) and takes its result. Empty: none.
    QString hostStream {};
};
