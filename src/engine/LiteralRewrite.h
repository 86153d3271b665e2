// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MiddleList.h"
#include "engine/RemovalOptions.h"

#include <QString>
#include <QStringView>

class FileStop;

// The rewriting done exactly as worded: one left-to-right, non-overlapping
// replace-all pass over the whole text per middle (and one more for the line
// break), in list order. Slow on big runs, but plainly right: it is the
// reference every faster rewriting is tested against.
class LiteralRewrite
{
public:
    // A `stop` that gives up ends it between passes, with a text that is no result.
    static QString rewrite(
        QString text, const RemovalOptions& options, const MiddleList& middles, FileStop* stop = nullptr);

    // Replaces every occurrence of `from` in `text` by `to`, left to right; a
    // match resumes the search after it, so matches never overlap and inserted
    // text is not searched again. An empty `from` changes nothing.
    static QString replaceAll(QString text, QStringView from, QStringView to);

    // The same within `text` itself, so that a big text never has a second
    // copy beside it: a pass that shortens the text closes it up from the left;
    // one that lengthens it grows it once and fills it from the right.
    static void replaceAllIn(QString& text, QStringView from, QStringView to);

private:
    static void shrinkIn(QString& text, qsizetype match, QStringView from, QStringView to);
    static void growIn(QString& text, qsizetype match, QStringView from, QStringView to);
};
