// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FolderScan.h"

#include <QCoreApplication>

#include "platform/FileNameCodec.h"
#include "platform/LinuxPath.h"
#include "platform/PlatformError.h"

#include <cerrno>
#include <sys/stat.h>

namespace
{

const QLatin1Char Separator('/');

QString withoutTrailingSeparators(QString path)
{
    // Stops at one character, so "/" stays "/" while "a//" becomes "a".
    while (path.size() > 1 && path.endsWith(Separator))
        path.chop(1);
    return path;
}

bool vanished(int error)
{
    // The folder was removed, or replaced by a non-folder, between being found and being listed.
    return error == ENOENT || error == ENOTDIR;
}

WalkFailure failureOf(const QString& path, int error)
{
    return { path, error, PlatformErrorText(error) };
}

} // namespace

QString FolderScan::seedFolder(const QString& folder)
{
    // Example: "/home/x//" gives "/home/x/". "/" gives "//", because trimming keeps the lone "/".
    return withoutTrailingSeparators(folder) + Separator;
}

QString FolderScan::entryPath(const QString& folderWithoutSlash, const QString& name)
{
    // The root's collection element is "//", so everything found below it
    // starts with "//"; one separator is enough.
    return LinuxPath::withoutDoubledRoot(folderWithoutSlash + Separator + name);
}

QString FolderScan::failureDescription(const QList<WalkFailure>& failures)
{
    if (failures.isEmpty())
        return {};
    const WalkFailure& first = failures.first();
    // Shows the first failure in full; the others are only counted. Example: three failures add
    // "(and 2 more folders could not be read)".
    QString text = QStringLiteral("%1: %2").arg(first.description, first.folder);
    if (failures.size() == 2)
        text += QCoreApplication::translate("FolderScan", " (and 1 more folder could not be read)");
    else if (failures.size() > 2)
        text += QCoreApplication::translate("FolderScan", " (and %1 more folders could not be read)")
                    .arg(failures.size() - 1);
    return text;
}

bool FolderScan::isHiddenPath(const QString& path)
{
    const QString trimmed = withoutTrailingSeparators(path);
    // With no separator, lastIndexOf gives -1, so mid starts at 0 and takes the whole name.
    // Example: "/a/.git/" gives ".git", which is hidden.
    return trimmed.mid(trimmed.lastIndexOf(Separator) + 1).startsWith(QLatin1Char('.'));
}

ScanResult FolderScan::walkTree(const QString& folder, const WildcardPattern& pattern,
    const FolderWalk::Yield& yield, const PathSink& sink)
{
    FolderWalk walk(yield);
    const QString seed = seedFolder(folder);
    ScanResult result;
    walk.walkTree(seed, pattern, [&](const QString& element, const QStringList& names) {
        // Each collection element ends in "/"; chopping it gives the folder form entryPath
        // expects.
        const QString parent = element.chopped(1);
        QStringList paths;
        for (const QString& name : names) {
            // Names beginning with "~" are filtered here, not in the walk, so sampleFiles still
            // keeps them.
            if (!name.startsWith(QLatin1Char('~')))
                paths.append(entryPath(parent, name));
        }
        // Without a sink, paths accumulate in the result. With one, folders that gave no paths are
        // not passed on.
        if (!sink)
            result.paths += paths;
        else if (!paths.isEmpty())
            sink(paths);
    });
    result.stopped = walk.stopped();
    // Taken by value so rewriting the folder name leaves the walk's own list untouched.
    for (WalkFailure failure : walk.failures()) {
        // Folders that vanish below the seed are dropped. The seed itself is reported for any
        // error.
        if (failure.folder != seed && vanished(failure.error))
            continue;
        // Named as the list entries are, so a walk from the root reports "/proc/1/".
        failure.folder = LinuxPath::withoutDoubledRoot(failure.folder);
        result.failures.append(failure);
    }
    return result;
}

ScanResult FolderScan::addAllFilesInFolder(
    const QString& folder, const QString& answer, const FolderWalk::Yield& yield, const PathSink& sink)
{
    return walkTree(folder, WildcardPattern(patternForAnswer(answer)), yield, sink);
}

ScanResult FolderScan::droppedItem(const QString& path, const FolderWalk::Yield& yield, const PathSink& sink)
{
    struct stat st {
    };
    // stat follows links, so a link to a folder is walked like a folder. A failed stat gives no
    // paths and one failure.
    if (::stat(FileNameCodec::encode(path).constData(), &st) != 0)
        return { {}, { failureOf(path, errno) } };
    // A hidden folder falls through to the next branch and becomes its own entry.
    if (S_ISDIR(st.st_mode) && !isHiddenPath(path))
        return walkTree(path, WildcardPattern(QStringLiteral("*.*")), yield, sink);
    if (S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) {
        if (!sink)
            return { { path }, {} };
        sink({ path });
        // The path went to the sink, so the result carries no paths.
        return {};
    }
    return { {},
        { { path, EINVAL, QCoreApplication::translate("FolderScan", "Not a regular file or folder") } } };
}

ScanResult FolderScan::sampleFiles(const QString& programFolder)
{
    // Trailing separators are trimmed first, so "/opt/p/" gives "/opt/p/Samples".
    const QString samples = entryPath(withoutTrailingSeparators(programFolder), QStringLiteral("Samples"));
    FolderWalk walk;
    ScanResult result;
    for (const QString& name : walk.listFolderFiles(samples, WildcardPattern(QStringLiteral("*.*"))))
        result.paths.append(samples + Separator + name);
    for (const WalkFailure& failure : walk.failures()) {
        // Only a missing folder is silent. ENOTDIR and permission errors are still reported.
        if (failure.error != ENOENT)
            result.failures.append(failure);
    }
    return result;
}
