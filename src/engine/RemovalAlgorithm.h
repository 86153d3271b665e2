// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MiddleList.h"
#include "engine/RemovalOptions.h"

#include <QString>
#include <QStringView>

class FileStop;

// The text transformation. Texts are 16-bit code units compared exactly.

// True when X occurs somewhere in the text and Y occurs somewhere in it (in
// any order).
bool ContainsBoth(QStringView text, QStringView x, QStringView y);

// Appends to `middles` every text found between an X and the next Y, in order.
// After each middle the search goes on one code unit after the start of that Y,
// so the rest of a multi-unit Y may begin the next X.
void CollectMiddles(QStringView text, QStringView x, QStringView y, MiddleList& middles);

// Rewrites the text as read for every middle of the run, from the first entry:
// mode 0 replaces every X+M+Y by X+R+Y, mode 1 by R, other modes change nothing;
// then, with the line-break flag, every X+Y gets the text's own line break
// between them. Taking the text by value lets a caller hand it over. A `stop`
// that gives up ends the rewriting at once, with a text that is no result.
QString RewriteText(QString text, const RemovalOptions& options, const MiddleList& middles,
    RewriteEngine engine = RewriteEngine::Fast, FileStop* stop = nullptr);
