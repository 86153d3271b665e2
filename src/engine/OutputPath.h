// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The part of a path after its last "/"; the whole path when it holds none.
QString FileNameOf(const QString& path);

// Where the result for `path` goes: the results folder, "/", the file's name.
// A doubled "/" right after the root (a results folder given as "/") collapses;
// no other doubled "/" changes. An empty results folder means the root.
QString OutputPath(const QString& resultsFolder, const QString& path);

// The folder part of a path as its own results folder: "." for a bare name,
// "/" for a file in the root.
QString FolderOf(const QString& path);
