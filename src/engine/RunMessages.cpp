// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/RunMessages.h"

#include <QCoreApplication>

// The path is appended after translating, so it stays outside the translated text.
QString RunMessages::notFound(const QString& path)
{
    return QCoreApplication::translate("BatchRun", "String not found in: ") + path;
}

QString RunMessages::done()
{
    return QCoreApplication::translate("BatchRun", "Done. The files have been modified.");
}

QString RunMessages::missingStrings()
{
    return QCoreApplication::translate(
        "BatchRun", "Fill out starting text (or character) and fill out ending text (or character).");
}

QString RunMessages::emptyList()
{
    return QCoreApplication::translate("BatchRun", "No files in list.");
}

// %1 takes `failed` and %2 `count`: for 2 of 10 this reads "Done. 2 of 10 files could not be
// processed; ...".
QString RunMessages::doneWithFailures(int failed, qsizetype count)
{
    return QCoreApplication::translate(
        "BatchRun", "Done. %1 of %2 files could not be processed; the messages above say why.")
        .arg(failed)
        .arg(count);
}

// The path follows the translated phrase, which is lowercase because it continues a failure
// report.
QString RunMessages::alreadyWritten(const QString& outputPath)
{
    return QCoreApplication::translate("BatchRun", "another file of this run was already written to ")
        + outputPath;
}
