// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FolderWalk.h"

#include "filelist/DirectoryListing.h"
#include "platform/PlatformError.h"
#include "platform/TemporaryName.h"

#include <cstdint>
#include <functional>
#include <unordered_set>

struct FolderWalk::SeenFolders {
    struct Hash {
        size_t operator()(const FolderId& id) const
        {
            return std::hash<std::uint64_t>()(id.inode) ^ (std::hash<std::uint64_t>()(id.device) << 1);
        }
    };
    std::unordered_set<FolderId, Hash> ids;

    // True the first time a folder is seen.
    bool add(const FolderId& id) { return ids.insert(id).second; }
};

FolderWalk::FolderWalk(Yield yield)
    : m_yield(std::move(yield))
{
}

void FolderWalk::collectSubfolders(QStringList& collection, bool recurse)
{
    collection += walkLevels(collection, recurse, nullptr, {});
}

void FolderWalk::walkTree(const QString& seed, const WildcardPattern& pattern, const FolderSink& sink)
{
    walkLevels({ seed }, true, &pattern, sink);
}

QStringList FolderWalk::walkLevels(
    const QStringList& seeds, bool recurse, const WildcardPattern* pattern, const FolderSink& sink)
{
    // The queue holds the seeds, then each level below them in turn, so reading
    // it front to back visits the tree level by level, grouped by parent. It is
    // a copy because code run from the yield may change the caller's collection.
    QStringList queue = seeds;
    const qsizetype seedCount = queue.size();
    SeenFolders seen;
    for (const QString& folder : std::as_const(queue)) {
        if (const auto id = DirectoryListing::folderIdOf(folder))
            seen.add(*id);
    }
    QStringList found;
    for (qsizetype i = 0; i < queue.size(); ++i) {
        if (!recurse && i >= seedCount)
            break;
        const QString folder = queue.at(i);
        QStringList files;
        const QStringList subfolders = readFolder(folder, &seen, pattern, pattern ? &files : nullptr);
        if (m_stopped)
            break;
        if (sink)
            sink(folder, files);
        for (const QString& subfolder : subfolders) {
            if (!yieldNow())
                return found;
            found.append(subfolder);
            queue.append(subfolder);
        }
    }
    return found;
}

QStringList FolderWalk::readFolder(
    const QString& folder, SeenFolders* seen, const WildcardPattern* pattern, QStringList* files)
{
    // Only the tree walk yields; listing one folder's files does not.
    const auto goesOn = [&] { return !seen || yieldNow(); };
    QStringList subfolders;
    DirectoryListing listing(folder);
    if (!goesOn())
        return {};
    if (!listing.isOpen()) {
        recordFailure(folder, listing.error());
        return subfolders;
    }
    while (listing.next()) {
        if (!goesOn())
            return {};
        const DirectoryListing::Kind kind = listing.kind();
        if (kind == DirectoryListing::Kind::File && files) {
            QString name = listing.name();
            // A result being written, or one a killed run left, is no file of the user's.
            if (pattern->matches(name) && !TemporaryName::matches(name))
                files->append(std::move(name));
        } else if (kind == DirectoryListing::Kind::Folder && seen && !listing.isHidden()) {
            const auto id = listing.folderId();
            if (id && seen->add(*id))
                subfolders.append(folder + listing.name() + QLatin1Char('/'));
        }
    }
    if (listing.error() != 0)
        recordFailure(folder, listing.error());
    return subfolders;
}

QStringList FolderWalk::listFolderFiles(QString folder, const WildcardPattern& pattern)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    QStringList names;
    readFolder(folder, nullptr, &pattern, &names);
    return names;
}

void FolderWalk::recordFailure(const QString& folder, int error)
{
    if (m_failedFolders.contains(folder))
        return;
    m_failedFolders.insert(folder);
    m_failures.append({ folder, error, PlatformErrorText(error) });
}

bool FolderWalk::yieldNow()
{
    if (!m_stopped && m_yield && !m_yield())
        m_stopped = true;
    return !m_stopped;
}
