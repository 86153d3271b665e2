// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QtGlobal>

// Giving a new file the owner, permission bits and extended attributes of
// the file it replaces.
class FileAttributes
{
public:
    // 0 or the error number of fchmod; only the permission bits (07777) count.
    [[nodiscard]] static int setMode(int fd, quint32 mode);
    // Owner and group first, as changing them may clear the set-user-ID bits,
    // then the mode. A refused change of owner is no failure: only a
    // privileged process may give a file away, and the file then keeps ours,
    // as any file a user edits and saves again would.
    static void keepOwnerAndMode(int fd, quint32 owner, quint32 group, quint32 mode);
    // Gives the file open at `fd` every extended attribute of the file at
    // `path` (user attributes, access control lists, security labels): after
    // the owner and mode, as an access control list sets the group bits of
    // the mode itself. An attribute the process may not read or set, or one
    // the file system cannot hold, is left out, as a refused owner is.
    static void keepExtended(const QByteArray& path, int fd);
};
