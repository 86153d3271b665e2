// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "filelist/WildcardPattern.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// A folder that could not be listed, with the system's reason.
struct WalkFailure {
    QString folder;
    int error = 0; // errno
    QString description;
    friend bool operator==(const WalkFailure&, const WalkFailure&) = default;
};

// The two building blocks of every folder scan: gathering a tree's folders in
// level order, and listing one folder's files. Folder paths in a collection end
// in "/". The walk calls the given yield function while it scans (the desktop
// program lets window events through there), and keeps no state that code run
// from that function could disturb: each listing owns its stream and each
// collection belongs to its caller. The yield answers whether the walk goes
// on: once it says no, the walk returns at once with what it found so far and
// calls neither the yield nor a sink again.
class FolderWalk
{
public:
    using Yield = std::function<bool()>;

    explicit FolderWalk(Yield yield = {});

    // Appends every folder below the collection's folders to it, in level order:
    // all first-level subfolders (grouped by parent, each group in listing
    // order), then the second level, and so on (only the first level without
    // recurse). Hidden folders are never entered, and no folder (same device and
    // inode) is added twice, so a link back up the tree ends the descent.
    void collectSubfolders(QStringList& collection, bool recurse);

    // The names of the folder's files (hidden ones too) that match the pattern,
    // in listing order, leaving out the temporary files of result writing;
    // empty when the folder cannot be listed.
    QStringList listFolderFiles(QString folder, const WildcardPattern& pattern);

    // Both of the above in one pass over the tree: for the seed and every
    // folder below it, in the order collectSubfolders gives them, hands the
    // folder and the names listFolderFiles would give to the sink. Each folder
    // is read once instead of twice, which halves the work of a large scan.
    using FolderSink = std::function<void(const QString& folder, const QStringList& names)>;
    void walkTree(const QString& seed, const WildcardPattern& pattern, const FolderSink& sink);

    // The folders that could not be listed so far, each once.
    const QList<WalkFailure>& failures() const { return m_failures; }
    // Whether the yield has stopped the walk.
    bool stopped() const { return m_stopped; }

private:
    struct SeenFolders;

    // Lists a folder once: given the folders seen so far, returns its new
    // subfolders; given a pattern, puts its matching file names into files.
    QStringList readFolder(
        const QString& folder, SeenFolders* seen, const WildcardPattern* pattern, QStringList* files);
    // Breadth-first over the seeds (and, with recurse, everything below them),
    // handing each folder read to the sink; returns the folders found below the seeds.
    QStringList walkLevels(
        const QStringList& seeds, bool recurse, const WildcardPattern* pattern, const FolderSink& sink);
    void recordFailure(const QString& folder, int error);
    // Calls the yield; false once the walk is stopped.
    bool yieldNow();

    Yield m_yield;
    bool m_stopped = false;
    QList<WalkFailure> m_failures;
    QSet<QString> m_failedFolders;
};
