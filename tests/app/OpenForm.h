// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Form1.h"

#include <QApplication>

// The main window the test made, found among the application's windows, or
// nullptr when there is none (a box's script asks for it mid-run).
inline Form1* OpenForm()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form1*>(window))
            return form;
    return nullptr;
}
