// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The texts a batch run shows, in the user's language (translated in the
// "BatchRun" context); BatchRun hands them to its front ends.
class RunMessages
{
public:
    static QString notFound(const QString& path);
    static QString done();
    static QString missingStrings();
    static QString emptyList();
    // After `failed` of `count` files could not be processed.
    static QString doneWithFailures(int failed, qsizetype count);
    static QString alreadyWritten(const QString& outputPath);
};
