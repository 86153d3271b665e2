// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/RemovalOptions.h"
#include "engine/StreamedRemoval.h"

#include <QString>

#include <atomic>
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
    // How many times the run was asked to stop so far (Ctrl-C, SIGTERM, the
    // window's Stop or its closing), never going down; none: never asked.
    // Counted by the front end from a signal handler or any thread, read by
    // the run before each file and, while a file is in hand, between the
    // passes of its rewriting and between its phases: after the first
    // request the run takes up no further file and finishes the one in hand
    // if that takes at most about a second more, else gives it up; after the
    // second it gives it up at once. A file given up is not written: its
    // input and any earlier result stay as they were, and no temporary file
    // is left.
    const std::atomic<int>* stopRequests = nullptr;
    // A UTF-8 or Windows-1252 file of this many bytes or more is read and
    // written in pieces (StreamedRemoval) where that gives its bytes, so
    // that its text never sits in memory whole. 256 MB, twice the pieces'
    // budget: a smaller file is as fast read whole (100 MB in 0.40 s, in
    // pieces 0.5 s), and holds at most about 2.5 times its size there.
    qint64 streamFrom = qint64(256) << 20;
    // How such a file is cut; tests make the pieces tiny.
    StreamTuning streamTuning {};
    // Where its pieces cannot stand alone (no cut is safe, as where X comes
    // again and again within three times the longest stretch), such a file of
    // up to this many bytes is read whole after all; a bigger one takes the
    // streamed literal passes, which hold a few pieces but read and write the
    // file once per middle. -1: up to a third of the memory the system has
    // available, as the whole-file path holds up to about 2.5 times the file.
    qint64 holdWholeUpTo = -1;
};

// The requests a stop counter holds so far, 0 when there is no counter.
inline int StopRequestsIn(const std::atomic<int>* counter)
{
    return counter ? counter->load(std::memory_order_relaxed) : 0;
}
