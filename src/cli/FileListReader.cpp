// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FileListReader.h"

#include "platform/DescriptorIo.h"
#include "platform/FileNameCodec.h"
#include "platform/PlatformError.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace
{

// Every line is a path: "-" is the file of that name, not standard input
// (which may be the list itself).
QString pathOf(QByteArrayView line)
{
    // Each entry's bytes are decoded the same way as command-line arguments.
    const QString path = FileNameCodec::decode(line);
    // "-" would otherwise be taken as standard input by CommandLine::isStandardStream, so it
    // becomes "./-", the same file by a name that cannot be mistaken.
    return path == QLatin1String("-") ? QStringLiteral("./-") : path;
}

} // namespace

QStringList FileListReader::split(const QByteArray& list, bool nulSeparated)
{
    QStringList paths;
    const char separator = nulSeparated ? '\0' : '\n';
    qsizetype start = 0;
    while (start < list.size()) {
        // With no separator left, the last entry runs to the end of the list.
        qsizetype end = list.indexOf(separator, start);
        if (end < 0)
            end = list.size();
        // Empty entries are dropped: "a\n\nb\n" gives "a" and "b", since the middle and trailing
        // separators leave end == start.
        if (end > start)
            paths << pathOf(QByteArrayView(list).sliced(start, end - start));
        start = end + 1;
    }
    return paths;
}

QString FileListReader::read(const QString& source, bool nulSeparated, QStringList& paths)
{
    const bool standardInput = source == QLatin1String("-");
    // Standard input is descriptor 0, which is read but never closed here.
    const int fd
        = standardInput ? 0 : ::open(FileNameCodec::encode(source).constData(), O_RDONLY | O_CLOEXEC);
    QByteArray list;
    // errno is taken right after a failed open, before close could change it; otherwise
    // readToEnd's result is used, which is zero on success.
    const int failure = fd < 0 ? errno : DescriptorIo::readToEnd(fd, list);
    if (!standardInput && fd >= 0)
        ::close(fd);
    if (failure != 0)
        return PlatformErrorText(failure);
    // Only a fully read list is appended; on failure `paths` is left as it was.
    paths += split(list, nulSeparated);
    return {};
}
