// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// A one-line progress display on a terminal: files done out of all, and the
// rate, as wide as the terminal allows. It appears only once a run has lasted a second, so short runs print
// nothing, and is redrawn at most ten times a second.
class ProgressBar
{
public:
    // `enabled` is false for pipes, files and quiet runs: then nothing is ever drawn.
    ProgressBar(std::FILE* out, bool enabled);

    // Called as file `done` (counted from 0) of `total` is taken up.
    void update(qsizetype done, qsizetype total);
    // Removes the bar, so that a message can take its line; the next update draws it again.
    void clear();

    // What update draws, given the time since the run started; empty while
    // the bar is not due (first second) or not due again (within 100 ms).
    QString due(qsizetype done, qsizetype total, qint64 elapsedMs);

    // Fitted into `columns` (0: no limit) so that it never wraps: a wrapped
    // line could not be taken back by returning to its start.
    static QString line(qsizetype done, qsizetype total, qint64 elapsedMs, int columns = 0);

private:
    // The terminal's width now (it may be resized during a run), else $COLUMNS.
    int columns() const;

    std::FILE* m_out;
    bool m_enabled;
    bool m_shown = false;
    qint64 m_lastDrawMs = -1;
    QElapsedTimer m_clock;
};
