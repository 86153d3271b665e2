// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SettingsWriteReport.h"

#include "ui/PlatformUi.h"

#include <QCoreApplication>

void SettingsWriteReport::report(const QString& file, const QString& reason)
{
    // Only the first failure of the session is shown. m_shown is set before the box opens, so a
    // failure reported while that box is still open shows nothing either.
    if (m_shown)
        return;
    m_shown = true;
    m_ui.messageBox(message(file, reason), PlatformUi::Buttons::OkWithWarning);
}

QString SettingsWriteReport::message(const QString& file, const QString& reason)
{
    // File and reason fill %1 and %2 in a single arg call.
    return QCoreApplication::translate("SettingsWriteReport",
        "The settings could not be saved in %1: %2.\r\n\r\n"
        "What you type and choose now will not be there at the next start.")
        .arg(file, reason);
}
