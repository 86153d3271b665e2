// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filelist/FolderWalk.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// What a scan found: the paths to append to the file list, in order, the
// folders that could not be read on the way, and whether the yield stopped
// the walk before its end.
struct ScanResult {
    QStringList paths;
    QList<WalkFailure> failures;
    bool stopped = false;
};

// The three ways folders feed the file list: "Add All Files In Folder", a
// folder or file dropped on the list, and the example files beside the program.
class FolderScan
{
public:
    // Receives the entries of one folder as soon as that folder has been read,
    // so a long walk can fill the file list as it goes. A scan given a sink
    // hands every entry to it and returns none in ScanResult::paths.
    using PathSink = std::function<void(const QStringList& paths)>;

    // Every file in the folder and all folders below it whose name matches
    // "*." followed by the answer exactly as typed ("*" gives every file, "txt"
    // the .txt files in any case), in level order, each folder's files in
    // listing order. Names beginning with "~" are left out. A folder that
    // vanishes or stops being a folder during the walk is passed over quietly;
    // any other folder that cannot be read is named in the failures (with one
    // "/" after the root, as the entries are), and so is the chosen folder
    // itself whenever it cannot be read.
    static ScanResult addAllFilesInFolder(const QString& folder, const QString& answer,
        const FolderWalk::Yield& yield = {}, const PathSink& sink = {});

    // The entries one dropped path gives: a folder that is not hidden is walked
    // like "Add All Files In Folder" with every file; a file, or a hidden
    // folder, is its own entry. A path that cannot be read, or that is neither
    // a regular file nor a folder, gives nothing (and a failure).
    static ScanResult droppedItem(
        const QString& path, const FolderWalk::Yield& yield = {}, const PathSink& sink = {});

    // The example files at the top level of programFolder's "Samples" folder,
    // every name (hidden ones and those beginning with "~" too), in listing
    // order. A missing samples folder gives nothing and no failure.
    static ScanResult sampleFiles(const QString& programFolder);

    // The pattern for an extension answer: "*." followed by the answer.
    static QString patternForAnswer(const QString& answer) { return QStringLiteral("*.") + answer; }
    // The first element of a walk's folder collection: the folder followed by
    // "/" (a trailing "/" the caller typed is not doubled, except at the root).
    static QString seedFolder(const QString& folder);
    // The entry for a name in a folder given without its trailing "/": folder,
    // "/", name, with the doubled separator after the root collapsed, so the
    // root's files read "/a.txt".
    static QString entryPath(const QString& folderWithoutSlash, const QString& name);
    // One description for every folder a scan could not read ("" for none), so
    // a scan over a damaged tree is reported once instead of once per folder.
    static QString failureDescription(const QList<WalkFailure>& failures);
    // Whether the path's last name begins with ".".
    static bool isHiddenPath(const QString& path);

private:
    static ScanResult walkTree(const QString& folder, const WildcardPattern& pattern,
        const FolderWalk::Yield& yield, const PathSink& sink);
};
