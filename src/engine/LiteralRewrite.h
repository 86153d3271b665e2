// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MiddleList.h"
#include "engine/RemovalOptions.h"

#include <QString>
#include <QStringView>

// The rewriting done exactly as worded: one left-to-right, non-overlapping
// replace-all pass over the whole text per middle (and one more for the line
// break), in list order. Slow on big runs, but plainly right: it is the
// reference every faster rewriting is tested against.
class LiteralRewrite
{
public:
    static QString rewrite(QString text, const RemovalOptions& options, const MiddleList& middles);

    // Replaces every occurrence of `from` in `text` by `to`, left to right; a
    // match resumes the search after it, so matches never overlap and inserted
    // text is not searched again. An empty `from` changes nothing.
    static QString replaceAll(const QString& text, QStringView from, QStringView to);
};
