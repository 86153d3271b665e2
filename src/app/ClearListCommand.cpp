// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClearListCommand.h"

#include "app/ErrorReport.h"
#include "ui/FileListView.h"

void ClearListCommand::run()
{
    // A failure while clearing is reported under PushButton7_Click, as step 100.
    ErrorReport report(m_ui, QStringLiteral("PushButton7_Click"));
    GuardedCommand cmd(report);
    cmd.run(100, [&] { m_list.clear(); });
}
