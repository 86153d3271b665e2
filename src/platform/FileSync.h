// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Getting written bytes onto the disk. Each call gives 0 or the error number;
// a file system that cannot sync at all (EINVAL, EROFS) counts as success,
// as there is nothing more the program could do for it.
class FileSync
{
public:
    // The file open at `fd` (fsync).
    [[nodiscard]] static int file(int fd);
    // Everything waiting for the file system that holds `fd` (syncfs): one
    // call for a whole group of results.
    [[nodiscard]] static int fileSystemOf(int fd);
    // The file system holding the folder at the encoded `path`; failures are
    // not reported, as the data written is already in place, only not yet
    // forced to the disk.
    static void fileSystemAt(const char* path);
};
