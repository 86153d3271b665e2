// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PlatformUi;

// "Help": the worked example of a removal in one message box.
class HelpCommand
{
public:
    explicit HelpCommand(PlatformUi& ui)
        : m_ui(ui)
    {
    }

    void run();

private:
    PlatformUi& m_ui;
};
