// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FileText.h"

#include <QCoreApplication>

#include "engine/GuardedCommand.h"
#include "engine/PageBlock.h"
#include "engine/StreamUnits.h"
#include "engine/Trailing.h"
#include "platform/DropBehind.h"
#include "platform/FileDescriptor.h"
#include "platform/FileNameCodec.h"
#include "platform/PagesAhead.h"
#include "platform/PlatformError.h"
#include "platform/ReleasePages.h"
#include "platform/Utf8Stream.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace
{

bool isUsablePath(const QString& path)
{
    return !path.isEmpty() && !path.contains(QChar(0));
}

// Reads a file's bytes to the end onto `out`, as pieces are read (see
// ReadMoreBytes): read straight into a string, which malloc starts 16 bytes
// into a page, a gigabyte took 1.3-1.5 s; through a page-aligned block,
// with no filling with zeros first, 0.8-1.0 s; with a second thread readying
// the string's pages (PagesAhead), 0.45-0.5 s. `arrived`, where given, takes
// the bytes as they arrive, while they are still in the processors' cache,
// on a thread of its own for a big file (Trailing).
void readAllBytes(int fd, qint64 expectedSize, std::string& out, const Arrived& arrived)
{
    out.reserve(std::size_t(qMax<qint64>(expectedSize, 0)));
    const StreamReader read = [fd](char* into, std::size_t capacity) {
        for (;;) {
            const ssize_t got = ::read(fd, into, capacity);
            if (got >= 0)
                return std::size_t(got);
            if (errno != EINTR)
                ThrowPlatformError(errno);
        }
    };
    constexpr std::size_t call = std::size_t(1) << 20;
    const auto handOn = [&](bool toEnd) {
        if (arrived)
            arrived(out.data(), out.size(), toEnd);
    };
    {
        // Within the room reserved, so that the last read does not grow the
        // string (a copy of the whole file) only to find the end.
        PagesAhead ahead(out.data() + out.size(), out.capacity() - out.size());
        // A thread costs more than handing a few megabytes on.
        constexpr std::size_t trailFrom = std::size_t(16) << 20;
        std::optional<Trailing> trailing;
        if (arrived && out.capacity() - out.size() >= trailFrom)
            trailing.emplace(out.data(), out.size(), arrived);
        if (trailing && !trailing->started())
            trailing.reset(); // no thread to be had: handed on here, as a small file's bytes
        // Where the file's bytes start in `out`, and in the file.
        const std::size_t start = out.size();
        const qint64 from = ::lseek(fd, 0, SEEK_CUR);
        DropBehind dropBehind(fd, from, qint64(out.capacity() - start));
        bool more = true;
        while (more && out.size() < out.capacity()) {
            more = ReadMoreBytes(read, out, std::min(call, out.capacity() - out.size()));
            dropBehind.readTo(from + qint64(out.size() - start));
            if (trailing)
                trailing->filledTo(out.size());
            else
                handOn(false);
            ahead.filledTo(out.data() + out.size());
        }
        if (trailing)
            trailing->finish();
        if (!more) {
            handOn(true);
            return;
        }
    }
    // It grew since its size was taken: on to its end.
    for (bool more = true; more;) {
        more = ReadMoreBytes(read, out, call);
        handOn(!more);
    }
}

// Reads a UTF-16 file to the end into its units, in one read for an ordinary
// file, in more if it grows; returns the number of bytes read (the last unit
// may be half full).
std::size_t readAllUnits(int fd, qint64 expectedSize, std::u16string& out)
{
    using Unit = char16_t;
    out.reserve((std::size_t(qMax<qint64>(expectedSize, 0)) + sizeof(Unit) - 1) / sizeof(Unit));
    out.resize(out.capacity());
    std::size_t filled = 0;
    for (;;) {
        if (filled == out.size() * sizeof(Unit))
            out.resize(qMax<std::size_t>(out.size() * 2, std::size_t(64) * 1024 / sizeof(Unit)));
        // Bytes are written into the units' storage as the system gives them.
        char* const at = reinterpret_cast<char*>(out.data()) + filled;
        const ssize_t got = ::read(fd, at, out.size() * sizeof(Unit) - filled);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowPlatformError(errno);
        }
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return filled;
}

// Whether the file starts with a UTF-16 byte-order mark, so that it is best
// read into code units.
bool startsAsUtf16(int fd, qint64 size)
{
    char head[2];
    return size >= 2 && ::pread(fd, head, sizeof head, 0) == sizeof head
        && TextCodec::isUtf16(TextCodec::detect(QByteArrayView(head, 2)));
}

// A UTF-16 file's format as its whole bytes give it: the byte order from its
// first two, and its last when their count is odd.
TextFormat utf16FormatAt(int fd, qint64 size)
{
    char head[2] = {};
    if (::pread(fd, head, sizeof head, 0) != qint64(sizeof head))
        ThrowPlatformError(errno != 0 ? errno : EIO);
    TextFormat format = TextCodec::detect(QByteArrayView(head, 2));
    if (size % 2 != 0) {
        format.hasTrailingByte = true;
        if (::pread(fd, &format.trailingByte, 1, size - 1) != 1)
            ThrowPlatformError(errno != 0 ? errno : EIO);
    }
    return format;
}

// Reads the file into `file`: into its units when it starts as UTF-16.
// `formatKnown`: its bytes were checked already, and are checked to be
// unchanged after this read, so they are not checked again.
void readContent(
    int fd, qint64 size, FileBytes& file, bool formatKnown = false, const ReadFollower& follow = {})
{
    // Reading one byte past the known size tells the end without another call
    // for files that did not change.
    const qint64 expected = size + 1;
    if (!startsAsUtf16(fd, size)) {
        Utf8Stream utf8;
        Arrived arrived;
        if (!formatKnown || follow) {
            arrived = [&](const char* data, std::size_t filled, bool toEnd) {
                if (!formatKnown) {
                    const auto taken = std::size_t(utf8.taken());
                    utf8.take(data + taken, qsizetype(filled - taken));
                }
                if (follow)
                    follow(std::string_view(data, filled), toEnd);
            };
        }
        readAllBytes(fd, expected, file.bytes, arrived);
        if (formatKnown)
            return;
        const QByteArrayView bytes(file.bytes.data(), qsizetype(file.bytes.size()));
        // A byte-order mark that came since the first look: as a whole read
        // would tell it.
        if (TextCodec::isUtf16(TextCodec::detect(bytes.first(qMin<qsizetype>(2, bytes.size())))))
            file.format = TextCodec::detect(bytes);
        else
            file.format = TextFormat { utf8.validToEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252 };
        return;
    }
    const std::size_t filled = readAllUnits(fd, expected, file.units);
    file.format = TextCodec::detect(
        QByteArrayView(reinterpret_cast<const char*>(file.units.data()), qsizetype(filled)));
    file.units.resize(filled / 2);
    if (!TextCodec::isUtf16(file.format)) {
        // It changed since its first bytes were looked at.
        file.bytes.assign(reinterpret_cast<const char*>(file.units.data()), filled);
        std::u16string().swap(file.units);
        return;
    }
    TextCodec::unitsFromFileOrder(file.units.data(), file.units.size(), file.format);
}

// Fills `into` from `offset` on as far as the file goes; the bytes read.
std::size_t readPieceAt(int fd, char* into, std::size_t capacity, qint64 offset)
{
    std::size_t filled = 0;
    while (filled < capacity) {
        const ssize_t got = ::pread(fd, into + filled, capacity - filled, off_t(offset) + off_t(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowPlatformError(errno);
        if (got == 0)
            break;
        filled += std::size_t(got);
    }
    return filled;
}

// TextCodec::detect for a file that does not start as UTF-16, reading it
// a piece at a time: UTF-8 when all of it is valid, else Windows-1252.
// `givenUp` is asked before each piece.
TextFormat detectInPieces(int fd, const std::function<bool()>& givenUp)
{
    // Pieces of a megabyte, into one buffer: read into memory still in the
    // processor's cache, a gigabyte took 0.4 s instead of 1.0 s in 4 MB
    // pieces. A megabyte is checked on this thread: one started for it cost
    // more than it saved.
    constexpr std::size_t piece = std::size_t(1) << 20;
    const PageBlock buffer { piece };
    Utf8Stream utf8;
    for (;;) {
        if (givenUp && givenUp())
            throw ReadGivenUp();
        const std::size_t got = readPieceAt(fd, buffer.data(), piece, utf8.taken());
        utf8.take(buffer.data(), qsizetype(got));
        if (!utf8.stillValid())
            return TextFormat { TextEncoding::Windows1252 };
        if (got == 0)
            return TextFormat { utf8.validToEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252 };
    }
}

// Refuses what is no regular file, and reads the open file whole, or leaves
// it unread when it has `unreadFrom` bytes or more.
void readOpened(int fd, FileBytes& file, qint64 unreadFrom, UnreadFormat decideFormat,
    const std::function<bool()>& givenUp)
{
    FileStatus status;
    if (const int error = FileStatus::ofDescriptor(fd, status); error != 0)
        ThrowPlatformError(error);
    if (status.directory)
        ThrowPlatformError(EISDIR);
    // Devices and pipes are no text files, and some never end (/dev/zero).
    if (!status.regular)
        throw CommandError(NotRegularFileMessage());

    // Taken before reading: a write during the read changes it too.
    file.source = IdentityOfStatus(status);
    if (status.size >= unreadFrom) {
        if (startsAsUtf16(fd, status.size))
            file.format = utf16FormatAt(fd, status.size);
        else if (decideFormat == UnreadFormat::Now)
            file.format = detectInPieces(fd, givenUp);
        else
            file.formatPending = true;
        // Its own descriptor, kept open while the file is in hand, even by
        // a read that holds no lock.
        file.unread = std::make_shared<FileDescriptor>(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
        if (file.unread->get() < 0)
            ThrowPlatformError(errno);
        return;
    }
    readContent(fd, status.size, file);
}

// Opens the file for reading (locked when `wait` is given), refuses what is
// no regular file, and reads it whole.
FileBytes readBytes(const QString& path, const std::chrono::milliseconds* wait, qint64 unreadFrom,
    UnreadFormat decideFormat, const std::function<bool()>& givenUp)
{
    // Only a file that is not there reads as the empty text. One the system
    // cannot reach (a path too long, a folder that may not be searched, a loop
    // of links) is a failure, not a file without the strings. Told by the
    // opening itself: one lookup of the path less per file.
    if (!isUsablePath(path) || path.endsWith(QLatin1Char('/')))
        return {};
    const auto failed = [](int error) {
        if (error != ENOENT && error != ENOTDIR)
            ThrowPlatformError(error);
    };
    FileBytes file;
    const QByteArray name = FileNameCodec::encode(path);
    int fd = -1;
    std::optional<FileDescriptor> unlocked;
    if (wait) {
        const FileLock::Outcome outcome = file.lock.acquire(name, *wait);
        if (outcome == FileLock::Outcome::Failed) {
            failed(file.lock.error());
            return {};
        }
        if (outcome == FileLock::Outcome::Busy) {
            if (wait->count() > 0)
                throw CommandError(BusyText(file.lock.holder()));
            file.busy = true;
            return file;
        }
        fd = file.lock.descriptor();
    } else {
        // Non-blocking, so that a listed pipe cannot hang the run before it is refused.
        unlocked.emplace(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        fd = unlocked->get();
        if (fd < 0) {
            failed(errno);
            return {};
        }
    }
    readOpened(fd, file, unreadFrom, decideFormat, givenUp);
    return file;
}

} // namespace

FileIdentity IdentityOfStatus(const FileStatus& status)
{
    return FileIdentity { true, status.device, status.inode, status.size, status.modifiedNs,
        status.changedNs };
}

FileIdentity IdentityOfPath(const QByteArray& encodedPath)
{
    FileStatus status;
    return FileStatus::ofPath(encodedPath.constData(), status) == 0 ? IdentityOfStatus(status)
                                                                    : FileIdentity();
}

QString BusyText(qint64 holder)
{
    QString text = QCoreApplication::translate("FileText", "The file is locked by another program");
    if (holder <= 0)
        return text;
    // The holder's name as the system knows it, when it can be read.
    QFile comm(QStringLiteral("/proc/%1/comm").arg(holder));
    const QString name
        = comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readLine()).trimmed() : QString();
    return text
        + QCoreApplication::translate("FileText", " (process %1%2)")
              .arg(holder)
              .arg(name.isEmpty() ? QString() : ", " + name);
}

FileBytes ReadWholeFileBytes(
    const QString& path, qint64 unreadFrom, const std::function<bool()>& givenUp, UnreadFormat decideFormat)
{
    return readBytes(path, nullptr, unreadFrom, decideFormat, givenUp);
}

FileBytes ReadLockedFileBytes(const QString& path, std::chrono::milliseconds wait, qint64 unreadFrom,
    const std::function<bool()>& givenUp, UnreadFormat decideFormat)
{
    return readBytes(path, &wait, unreadFrom, decideFormat, givenUp);
}

void DecideUnreadFormat(FileBytes& file, const std::function<bool()>& givenUp)
{
    if (!file.formatPending)
        return;
    file.format = detectInPieces(file.unread->get(), givenUp);
    file.formatPending = false;
}

void SettleUnreadFormat(FileBytes& file, const Utf8Stream& utf8)
{
    if (!file.formatPending || utf8.taken() != file.source.size)
        return;
    file.format = TextFormat { utf8.validToEnd() ? TextEncoding::Utf8 : TextEncoding::Windows1252 };
    file.formatPending = false;
}

std::size_t ReadUnreadAt(const FileBytes& file, char* into, std::size_t capacity, qint64 offset)
{
    return readPieceAt(file.unread->get(), into, capacity, offset);
}

bool ReadUnreadWhole(FileBytes& file, const ReadFollower& follow)
{
    const int fd = file.unread->get();
    if (::lseek(fd, 0, SEEK_SET) < 0)
        ThrowPlatformError(errno);
    readContent(fd, file.source.size, file, /*formatKnown=*/!file.formatPending, follow);
    file.formatPending = false;
    const bool unchanged = UnreadUnchanged(file);
    file.unread.reset();
    return unchanged;
}

bool UnreadUnchanged(const FileBytes& file)
{
    FileStatus status;
    return FileStatus::ofDescriptor(file.unread->get(), status) == 0
        && IdentityOfStatus(status).unchangedSince(file.source);
}

namespace
{

// Decodes the file's bytes a piece at a time, handing each piece of text to
// `append` and giving each piece's bytes back to the system at once, so that
// a big file's bytes and its whole text are never in memory side by side.
template <class Append> void decodeReleasing(FileBytes& file, Append append)
{
    std::size_t released = 0;
    TextCodec::decodeInPieces(QByteArrayView(file.bytes.data(), qsizetype(file.bytes.size())), file.format,
        [&](QStringView piece, qsizetype decoded) {
            append(piece);
            ReleasePages(file.bytes.data() + released, std::size_t(decoded) - released);
            released = std::size_t(decoded);
        });
    std::string().swap(file.bytes);
}

QStringView viewOf(const std::u16string& units)
{
    return QStringView(units.data(), qsizetype(units.size()));
}

} // namespace

void MoveBytesToUnits(FileBytes& file)
{
    if (!file.units.empty() || file.bytes.empty())
        return;
    file.units.reserve(file.bytes.size());
    decodeReleasing(file, [&](QStringView piece) {
        file.units.append(reinterpret_cast<const char16_t*>(piece.utf16()), std::size_t(piece.size()));
    });
}

QString TextOfFile(const FileBytes& file)
{
    if (!file.units.empty())
        return viewOf(file.units).toString();
    return TextCodec::decodeAs(QByteArrayView(file.bytes.data(), qsizetype(file.bytes.size())), file.format);
}

QString TakeTextOfFile(FileBytes& file)
{
    QString text;
    if (!file.units.empty()) {
        text = viewOf(file.units).toString();
        std::u16string().swap(file.units);
        return text;
    }
    text.reserve(qsizetype(file.bytes.size()));
    decodeReleasing(file, [&](QStringView piece) { text.append(piece); });
    return text;
}

QByteArray BytesOfFile(const FileBytes& file)
{
    if (!file.units.empty())
        return TextCodec::encode(viewOf(file.units), file.format);
    return QByteArray::fromRawData(file.bytes.data(), qsizetype(file.bytes.size()));
}
