// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolder.h"

#include <QDir>
#include <QFileInfo>

QString DataFolder::of(const QString& programFolder)
{
    // VELLUMINE_DATA_FROM_BIN: the data folder relative to the programs' one
    // (../share/vellumine), set from the install directories at configure time.
    const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/" VELLUMINE_DATA_FROM_BIN));
    return QFileInfo(installed).isDir() ? installed : programFolder;
}
