// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QString>

#include <cstdint>

class MiddleList;

// A run's middles kept in a file (--collect-middles, --carry-middles), so a
// batch cut into pieces gives the bytes of one run. All numbers are
// little-endian:
//   "VELLUMINE MIDDLES\n", u32 version,
//   u32 size + UTF-8: the rules the middles were collected under,
//   u64 units + UTF-16LE: X, then the same for Y,
//   blocks: u8 form (1 UTF-8, 2 UTF-16LE), u64 count, count x u64 length
//     (bytes or units), the middles back to back,
//   u8 0, u64 the number of middles,
//   the BLAKE2b-256 checksum of everything before it.
// Middles are text: a file's middles are stored as UTF-8 when that holds
// them exactly, else as UTF-16 (a lone surrogate), whatever the file's
// encoding was.
class MiddleListFile
{
public:
    static constexpr QByteArrayView kMagic = "VELLUMINE MIDDLES\n";
    static constexpr quint32 kVersion = 1;
    // What a file's middles depend on besides X and Y. A change of the
    // encoding rules or of "String not found in: " gets a new name here.
    static constexpr QByteArrayView kRules
        = "UTF-16 by byte-order mark, else UTF-8 when valid, else Windows-1252 (lossless); "
          "only files holding both X and Y; restart one unit after each Y";
    static constexpr QCryptographicHash::Algorithm kChecksum = QCryptographicHash::Blake2b_256;
    static constexpr qsizetype kChecksumSize = 32;
    enum Form : quint8 { End = 0, Utf8 = 1, Utf16LE = 2 };

    // Appends the middles of a list made with X `x` and Y `y` to `into`.
    // Throws CommandError, with one line saying why, for anything else: not
    // such a list, another format version or other rules, other X or Y, a
    // list cut short or damaged. Nothing is appended then.
    static void read(QByteArrayView content, const QString& x, const QString& y, MiddleList& into);
    // The same for a file's content.
    static void readFile(const QString& path, const QString& x, const QString& y, MiddleList& into);
};
