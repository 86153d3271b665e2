// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A unified diff of one file (three lines of context, "--- a/NAME" and
// "+++ b/NAME"), as `patch -p1` applies it; optionally coloured as git
// colours its diffs, for a terminal or `less -R`.
class UnifiedDiff
{
public:
    struct Labels {
        QByteArray name; // the file's name as bytes, shown after "a/" and "b/"
        QByteArray note; // an extra header line (the encoding shown), or empty
    };

    // Empty when the two texts are equal.
    static QByteArray make(QByteArrayView before, QByteArrayView after, const Labels& labels, bool colour);
};
