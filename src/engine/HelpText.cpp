// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/HelpText.h"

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
    return QStringLiteral("The rain in S falls mainly on the .");
}

QString prompt()
{
    const QString cr = QStringLiteral("\r");
    const QString gap = cr + cr;
    return QStringLiteral("If one of the files has this for content:") + gap + exampleInput() + gap
        + QStringLiteral("and your input is: ") + cr + exampleStart() + cr + exampleEnd() + gap
        + QStringLiteral("then contents between p and n will be deleted.") + gap
        + QStringLiteral("So the results will be") + gap + exampleResult();
}

} // namespace HelpText
