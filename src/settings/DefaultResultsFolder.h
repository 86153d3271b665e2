// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The results folder proposed when none is stored: the user's desktop folder
// followed by "/", or the home folder followed by "/" when there is no desktop
// folder on disk.
QString DefaultResultsFolder();

// The same choice for given folders (what DefaultResultsFolder() decides with
// the platform's desktop and home folders).
QString DefaultResultsFolderFrom(const QString& desktopFolder, const QString& homeFolder);
