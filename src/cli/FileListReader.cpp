// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileListReader.h"

#include "platform/FileNameCodec.h"
#include "platform/PlatformError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// 0 or the error number.
int readAll(int fd, QByteArray& out)
{
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return 0;
        out.append(buffer, got);
    }
}

// Every line is a path: "-" is the file of that name, not standard input
// (which may be the list itself).
QString pathOf(QByteArrayView line)
{
    const QString path = FileNameCodec::decode(line);
    return path == QLatin1String("-") ? QStringLiteral("./-") : path;
}

} // namespace

QStringList FileListReader::split(const QByteArray& list, bool nulSeparated)
{
    QStringList paths;
    const char separator = nulSeparated ? '\0' : '\n';
    qsizetype start = 0;
    while (start < list.size()) {
        qsizetype end = list.indexOf(separator, start);
        if (end < 0)
            end = list.size();
        if (end > start)
            paths << pathOf(QByteArrayView(list).sliced(start, end - start));
        start = end + 1;
    }
    return paths;
}

bool FileListReader::read(const QString& source, bool nulSeparated, QStringList& paths, QString& error)
{
    const bool standardInput = source == QLatin1String("-");
    const int fd
        = standardInput ? 0 : ::open(FileNameCodec::encode(source).constData(), O_RDONLY | O_CLOEXEC);
    QByteArray list;
    const int failure = fd < 0 ? errno : readAll(fd, list);
    if (!standardInput && fd >= 0)
        ::close(fd);
    if (failure != 0) {
        error = PlatformErrorText(failure);
        return false;
    }
    paths += split(list, nulSeparated);
    return true;
}
