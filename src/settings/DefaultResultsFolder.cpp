// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DefaultResultsFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{

QString withTrailingSeparator(const QString& folder)
{
    // Adds "/" only when it is missing, so "/home/u" and "/home/u/" both give "/home/u/"; an empty
    // folder gives "/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

QString DefaultResultsFolderFrom(const QString& desktopFolder, const QString& homeFolder)
{
    // An empty desktop path, or one that is not a directory on disk, falls back to the home
    // folder, which is used without a check.
    if (!desktopFolder.isEmpty() && QFileInfo(desktopFolder).isDir())
        return withTrailingSeparator(desktopFolder);
    return withTrailingSeparator(homeFolder);
}

QString DefaultResultsFolder()
{
    return DefaultResultsFolderFrom(
        QStandardPaths::writableLocation(QStandardPaths::DesktopLocation), QDir::homePath());
}
