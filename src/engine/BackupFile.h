// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Keeps a file that is about to be replaced beside it, under its name with a
// suffix ("NAME~"). The backup appears whole or not at all: it is made under a
// temporary name and renamed into place. A hard link costs nothing and cannot
// be half-written; where the file system has no hard links, a copy is made and
// put on disk first.
class BackupFile
{
public:
    // Throws CommandError ("backup NAME: reason") on failure.
    static void make(const QByteArray& original, const QByteArray& suffix);

private:
    static void copyDurably(const QByteArray& from, const QByteArray& to);
};
