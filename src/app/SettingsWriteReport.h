// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class PlatformUi;

// Tells the user, once per session, that the settings could not be saved:
// what is typed and chosen from then on would be lost at the next start. The
// store's later failures say nothing new, so they show nothing.
class SettingsWriteReport
{
public:
    explicit SettingsWriteReport(PlatformUi& ui)
        : m_ui(ui)
    {
    }

    void report(const QString& file, const QString& reason);
    static QString message(const QString& file, const QString& reason);

private:
    PlatformUi& m_ui;
    bool m_shown = false;
};
