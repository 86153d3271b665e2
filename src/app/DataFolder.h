// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The folder that holds the files delivered with the program (Samples/,
// Splash/, x/o.cjs, HAND-M.CUR): the installation's data folder,
// <prefix>/share/vellumine, reached from the program's own folder, so that a
// copy unpacked anywhere (or installed under any prefix) finds its own data;
// in a build tree, where there is none, the program's folder itself.
class DataFolder
{
public:
    static QString of(const QString& programFolder);
};
