// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the folder walk for timing.
//   vellumine_walk_bench generate DIR [FOLDERS FILES_PER_FOLDER]
//       builds a deterministic tree (default 10,000 folders, 10 files each)
//   vellumine_walk_bench scan DIR ANSWER [yield] [REPEAT]
//       runs "Add All Files In Folder" on DIR, appends the paths to a list and
//       prints the count and the best time in milliseconds; "yield" passes the
//       throttled event yield the desktop program uses
//   vellumine_walk_bench qdir DIR
//       the same listing done with a recursive QDirIterator, for comparison
#include "filelist/FolderScan.h"
#include "filelist/ThrottledEventYield.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

const char* const Extensions[]
    = { ".txt", ".log", ".html", ".TXT", "", ".md", ".txt", ".csv", ".dat", ".txt" };

int generate(const QByteArray& root, int folders, int filesPerFolder)
{
    // Folder i (i >= 1) lives in folder (i - 1) / 10: a ten-way tree four levels deep.
    std::vector<QByteArray> paths { root };
    if (::mkdir(root.constData(), 0755) != 0) {
        std::perror(root.constData());
        return 1;
    }
    for (int i = 1; i < folders; ++i) {
        paths.push_back(paths[size_t((i - 1) / 10)] + "/d" + QByteArray::number(i));
        if (::mkdir(paths.back().constData(), 0755) != 0) {
            std::perror(paths.back().constData());
            return 1;
        }
    }
    for (int i = 0; i < folders; ++i) {
        for (int f = 0; f < filesPerFolder; ++f) {
            const int n = i * filesPerFolder + f;
            QByteArray name = (n % 97 == 0          ? "."
                                      : n % 89 == 0 ? "~"
                                                    : "")
                + QByteArray("file") + QByteArray::number(n) + Extensions[n % 10];
            const int fd
                = ::open((paths[size_t(i)] + "/" + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) {
                std::perror(name.constData());
                return 1;
            }
            ::close(fd);
        }
    }
    std::printf("%d folders, %d files in %s\n", folders, folders * filesPerFolder, root.constData());
    return 0;
}

int scan(const QString& dir, const QString& answer, bool withYield, int repeat)
{
    qint64 best = -1;
    qsizetype count = 0;
    for (int run = 0; run < repeat; ++run) {
        QElapsedTimer timer;
        timer.start();
        QStringList fileList;
        FolderWalk::Yield yield;
        if (withYield)
            yield = ThrottledEventYield();
        const ScanResult result = FolderScan::addAllFilesInFolder(dir, answer, yield);
        fileList += result.paths;
        const qint64 elapsed = timer.nsecsElapsed();
        best = best < 0 ? elapsed : std::min(best, elapsed);
        count = fileList.size();
    }
    std::printf(
        "%lld files, best of %d: %.1f ms\n", static_cast<long long>(count), repeat, double(best) / 1e6);
    return 0;
}

int qdir(const QString& dir)
{
    QElapsedTimer timer;
    timer.start();
    QStringList fileList;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        fileList.append(it.next());
    std::printf("%lld files (QDirIterator): %.1f ms\n", static_cast<long long>(fileList.size()),
        double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "generate")
        return generate(args[2].toLocal8Bit(), args.size() > 3 ? args[3].toInt() : 10000,
            args.size() > 4 ? args[4].toInt() : 10);
    if (args.size() >= 4 && args[1] == "scan") {
        const bool withYield = args.size() > 4 && args[4] == "yield";
        const int repeat = args.size() > (withYield ? 5 : 4) ? args.last().toInt() : 1;
        return scan(args[2], args[3], withYield, std::max(repeat, 1));
    }
    if (args.size() >= 3 && args[1] == "qdir")
        return qdir(args[2]);
    std::fprintf(stderr,
        "usage: vellumine_walk_bench generate DIR [FOLDERS FILES] | scan DIR ANSWER [yield] [REPEAT] | qdir "
        "DIR\n");
    return 2;
}
