// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TextCodec.h"
#include "platform/FileLock.h"
#include "platform/FileStatus.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

class FileDescriptor;
class Utf8Stream;

// Which file a text was read from, and that file's state at the read: to
// recognise it when a result is written over its own input, and to tell
// whether it changed since (another program wrote or replaced it).
struct FileIdentity {
    bool valid = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;

    bool sameFile(const FileIdentity& other) const
    {
        return valid && other.valid && device == other.device && inode == other.inode;
    }
    // The same file, neither written nor touched since `other` was taken.
    bool unchangedSince(const FileIdentity& other) const
    {
        return sameFile(other) && size == other.size && modifiedNs == other.modifiedNs
            && changedNs == other.changedNs;
    }
};

// The identity of a file from its status, or of the file a path (encoded,
// links followed) names now; not valid when it cannot be had.
FileIdentity IdentityOfStatus(const FileStatus& status);
FileIdentity IdentityOfPath(const QByteArray& encodedPath);

// A file's text with what is needed to write a result back like it.
struct FileText {
    QString text;
    TextFormat format;
    FileIdentity source;
};

// Paths are turned into the bytes of a name by FileNameCodec, so every name a
// folder walk lists, valid UTF-8 or not, opens its own file.

// A file's bytes as read, with how they are to be decoded. A UTF-16 file is
// read straight into its code units (in the machine's order, the byte-order
// mark first; an odd last byte is kept in `format`), so that it is rewritten
// where it lies, with no decoded copy; other files may be decoded into them.
struct FileBytes {
    std::string bytes;
    std::u16string units;
    TextFormat format;
    FileIdentity source;
    // Held from the read until the result replaces the file (locked reads only).
    FileLock lock;
    // A locked read that found the file held by another run and did not wait.
    bool busy = false;
    // A file too big to be read whole: `bytes` stays empty, `format` is
    // decided already (unless `formatPending`), and the file stays open here
    // to be read in pieces.
    std::shared_ptr<FileDescriptor> unread;
    // A file left unread whose encoding, UTF-8 or Windows-1252, is not
    // decided yet (`format` says UTF-8 meanwhile): it is decided as the file
    // is first read in pieces (SettleUnreadFormat), read whole
    // (ReadUnreadWhole), or in a pass of its own (DecideUnreadFormat).
    bool formatPending = false;
};

// Whether a file left unread has its encoding decided as it is opened, or
// later (FileBytes::formatPending).
enum class UnreadFormat { Now, Later };

// No file is too big to be read whole.
constexpr qint64 kReadAnySizeWhole = std::numeric_limits<qint64>::max();

// The file's bytes decoded into its units (unless it has them already: a
// UTF-16 file read from disk), each piece of bytes given back to the system
// as soon as it is decoded. The units are then written back in `format`.
void MoveBytesToUnits(FileBytes& file);

// The text of a file as read: its units, or its bytes decoded.
QString TextOfFile(const FileBytes& file);

// The same, taken out of `file`, which keeps no content: decoded with its
// bytes given back piece by piece, as MoveBytesToUnits does.
QString TakeTextOfFile(FileBytes& file);

// The file's bytes as they were read (valid while `file` lives unchanged).
QByteArray BytesOfFile(const FileBytes& file);

// The whole file undecoded: nothing when the file does not exist; otherwise
// its bytes, with the format they are read in (see TextCodec). Throws
// CommandError with the platform's description when the file cannot be
// reached, opened or read (a path too long, a folder that may not be
// searched, a loop of links).
// A file of `unreadFrom` bytes or more is left `unread`, its format decided
// by its first bytes (UTF-16) or in one pass over its pieces instead, which
// throws ReadGivenUp once `givenUp` (when given) says so; or left undecided
// (UnreadFormat::Later).
FileBytes ReadWholeFileBytes(const QString& path, qint64 unreadFrom = kReadAnySizeWhole,
    const std::function<bool()>& givenUp = {}, UnreadFormat decideFormat = UnreadFormat::Now);

// As ReadWholeFileBytes, holding the file's lock (FileLock) in the result,
// for a run that replaces the file. Another writer's lock is waited for up to `wait`; a wait of zero gives
// `busy` at once, a longer one that runs out fails with BusyText().
FileBytes ReadLockedFileBytes(const QString& path, std::chrono::milliseconds wait,
    qint64 unreadFrom = kReadAnySizeWhole, const std::function<bool()>& givenUp = {},
    UnreadFormat decideFormat = UnreadFormat::Now);

// Decides the encoding of a file left unread with its format pending, in a
// pass over its pieces (see ReadWholeFileBytes).
void DecideUnreadFormat(FileBytes& file, const std::function<bool()>& givenUp = {});

// Decides it from `utf8`, when that took all of the file's bytes in order.
void SettleUnreadFormat(FileBytes& file, const Utf8Stream& utf8);

// A read given up (see ReadWholeFileBytes): no failure of the file.
struct ReadGivenUp {
};

// Up to `capacity` bytes of a file left unread, from `offset`; 0 at its end.
// Throws CommandError.
std::size_t ReadUnreadAt(const FileBytes& file, char* into, std::size_t capacity, qint64 offset);

// Follows a whole read's bytes as they arrive: `filled` is every byte read so
// far, and `toEnd` says it is all of them (the last call). Called in order,
// for a big file on a thread of its own; never for a file read into units.
using ReadFollower = std::function<void(std::string_view filled, bool toEnd)>;

// Reads a file left unread whole after all, as a small one is read (into
// `units` when it starts as UTF-16); false when it changed since it was
// opened. `follow`, where given, sees its bytes as they arrive.
[[nodiscard]] bool ReadUnreadWhole(FileBytes& file, const ReadFollower& follow = {});

// Whether a file left unread is still as it was when opened (`source`).
bool UnreadUnchanged(const FileBytes& file);

// The failure of a file another writer kept locked for the whole wait,
// naming the holder's process when the system said which (else 0).
QString BusyText(qint64 holder = 0);
