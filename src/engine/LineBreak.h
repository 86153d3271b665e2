// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// The line break a text uses: CR LF when it holds one, else LF.
inline QString LineBreakOf(QStringView text)
{
    return text.indexOf(u"\r\n") >= 0 ? QStringLiteral("\r\n") : QStringLiteral("\n");
}
