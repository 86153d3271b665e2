// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/MiddleList.h"

#include <QStringList>

// A middle list's middles as text, for comparing lists.
inline QStringList MiddleTexts(const MiddleList& middles)
{
    QStringList texts;
    for (const QStringView middle : middles)
        texts << middle.toString();
    return texts;
}
