// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Giving a new file the owner and permission bits of the file it replaces.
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
};
