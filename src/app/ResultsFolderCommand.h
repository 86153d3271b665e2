// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class PlatformUi;
class QLineEdit;
class QWidget;

// The "..." button beside the results folder: puts the chosen folder, ending
// in "/", into the results folder box (whose change handler stores it at once).
class ResultsFolderCommand
{
public:
    ResultsFolderCommand(PlatformUi& ui, QWidget* owner, QLineEdit& resultsFolder);

    void run();

private:
    PlatformUi& m_ui;
    QWidget* m_owner;
    QLineEdit& m_resultsFolder;
};
