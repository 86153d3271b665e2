#include "FolderWalk.h"

#include "DirectoryListing.h"

#include <cstring>
#include <functional>
#include <unordered_set>

struct FolderWalk::SeenFolders {
    struct Hash {
        size_t operator()(const FolderId& id) const
        {
            return std::hash<ino_t>()(id.inode) ^ (std::hash<dev_t>()(id.device) << 1);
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
    SeenFolders seen;
    for (const QString& folder : std::as_const(collection)) {
        if (const auto id = DirectoryListing::folderIdOf(folder))
            seen.add(*id);
    }
    QStringList found;
    QStringList level = collection;
    while (!level.isEmpty()) {
        QStringList nextLevel;
        for (const QString& folder : std::as_const(level))
            nextLevel += subfoldersOf(folder, seen);
        found += nextLevel;
        if (!recurse)
            break;
        level = std::move(nextLevel);
    }
    for (const QString& folder : std::as_const(found)) {
        yieldNow();
        collection.append(folder);
    }
}

QStringList FolderWalk::subfoldersOf(const QString& folder, SeenFolders& seen)
{
    QStringList subfolders;
    DirectoryListing listing(folder);
    yieldNow();
    if (!listing.isOpen()) {
        recordFailure(folder, listing.error());
        return subfolders;
    }
    while (listing.next()) {
        yieldNow();
        if (listing.isHidden() || listing.kind() != DirectoryListing::Kind::Folder)
            continue;
        const auto id = listing.folderId();
        if (id && seen.add(*id))
            subfolders.append(folder + listing.name() + QLatin1Char('/'));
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
    DirectoryListing listing(folder);
    if (!listing.isOpen()) {
        recordFailure(folder, listing.error());
        return names;
    }
    while (listing.next()) {
        if (listing.kind() != DirectoryListing::Kind::File)
            continue;
        QString name = listing.name();
        if (pattern.matches(name))
            names.append(std::move(name));
    }
    if (listing.error() != 0)
        recordFailure(folder, listing.error());
    return names;
}

void FolderWalk::recordFailure(const QString& folder, int error)
{
    for (const WalkFailure& failure : std::as_const(m_failures)) {
        if (failure.folder == folder)
            return;
    }
    m_failures.append({ folder, error, QString::fromLocal8Bit(std::strerror(error)) });
}

void FolderWalk::yieldNow() const
{
    if (m_yield)
        m_yield();
}
