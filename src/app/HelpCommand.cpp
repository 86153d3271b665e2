// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpCommand.h"

#include "app/ErrorReport.h"
#include "engine/HelpText.h"
#include "ui/PlatformUi.h"

// ErrorReport is named after the button's handler, and the single step that shows the help text is
// numbered 100.
void HelpCommand::run()
{
    ErrorReport report(m_ui, QStringLiteral("PushButton2_Click"));
    GuardedCommand cmd(report);
    cmd.run(100, [&] { m_ui.messageBox(HelpText::prompt()); });
}
