// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HelpText.h"

#include <QCoreApplication>

namespace HelpText
{

QString exampleInput()
{
    return QStringLiteral("The rain in Spain falls mainly on the plain.");
}

QString exampleStart()
{
    return QStringLiteral("p");
}

QString exampleEnd()
{
    return QStringLiteral("n");
}

QString exampleResult()
{
    // Each p and the next n after it are removed, with all between: "Spain" keeps only its "S",
    // "plain" goes whole, and "rain" stays because no p comes before its n.
    return QStringLiteral("The rain in S falls mainly on the .");
}

QString prompt()
{
    const QString cr = QStringLiteral("\r");
    const QString gap = cr + cr;
    // Only the sentences go through translate under the "HelpText" context; the example strings
    // stay untranslated, so input, typed strings and result still agree.
    return QCoreApplication::translate("HelpText", "If one of the files has this for content:") + gap
        + exampleInput() + gap + QCoreApplication::translate("HelpText", "and your input is: ") + cr
        + exampleStart() + cr + exampleEnd() + gap
        + QCoreApplication::translate("HelpText", "then contents between p and n will be deleted.") + gap
        + QCoreApplication::translate("HelpText", "So the results will be") + gap + exampleResult();
}

} // namespace HelpText
