// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin/CursorFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtEndian>

#include <cstdlib>

namespace
{

// A cursor file begins with three 16-bit words (reserved zero, type, entry count), followed by one
// 16-byte directory entry per image.
constexpr int DirectorySize = 6;
constexpr int EntrySize = 16;
constexpr quint16 CursorType = 2;
constexpr quint16 IconType = 1;
// The size the desktop draws pointers at; the entry nearest to it is taken.
constexpr int PreferredSize = 32;

// hotspot comes from the two words where an icon entry keeps planes and bit count. length and
// offset locate the image data inside the file.
struct Entry {
    int size = 0; // width; a stored 0 means 256
    QPoint hotspot;
    quint32 length = 0;
    quint32 offset = 0;
};

// Little-endian fields, read byte by byte; callers check the bounds first.
quint32 field(const QByteArray& bytes, qsizetype at, int size)
{
    quint32 value = 0;
    // Reads from the highest byte down, so the first byte ends up least significant. For example,
    // bytes 0x34 0x12 give 0x1234.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

quint16 word(const QByteArray& bytes, qsizetype at)
{
    return static_cast<quint16>(field(bytes, at, 2));
}

quint32 dword(const QByteArray& bytes, qsizetype at)
{
    return field(bytes, at, 4);
}

Entry readEntry(const QByteArray& bytes, int index)
{
    // Entry i starts at 6 + 16·i, so entry 2 starts at byte 38.
    const qsizetype at = DirectorySize + qsizetype(index) * EntrySize;
    const int width = static_cast<unsigned char>(bytes[at]);
    return { width == 0 ? 256 : width, QPoint(word(bytes, at + 4), word(bytes, at + 6)), dword(bytes, at + 8),
        dword(bytes, at + 12) };
}

std::optional<Entry> bestEntry(const QByteArray& bytes)
{
    if (bytes.size() < DirectorySize || word(bytes, 0) != 0 || word(bytes, 2) != CursorType)
        return std::nullopt;
    const int count = word(bytes, 4);
    // The whole directory must fit before readEntry reads any entry, because field does no bounds
    // checking.
    if (count == 0 || bytes.size() < DirectorySize + qsizetype(count) * EntrySize)
        return std::nullopt;
    Entry best = readEntry(bytes, 0);
    for (int i = 1; i < count; ++i) {
        const Entry entry = readEntry(bytes, i);
        // The strict comparison keeps the earlier entry on a tie. For example, sizes 48 and 16 are
        // both 16 away from 32, so the first one listed wins.
        if (std::abs(entry.size - PreferredSize) < std::abs(best.size - PreferredSize))
            best = entry;
    }
    // The sum is taken in 64 bits so that a large offset plus length cannot wrap around and slip
    // past the size check.
    const quint64 end = quint64(best.offset) + best.length;
    if (best.length == 0 || end > quint64(bytes.size()))
        return std::nullopt;
    return best;
}

// The image data of a cursor entry is laid out exactly as in an icon file, so
// it is decoded by handing Qt a one-image icon built around it.
QImage decodeImage(const QByteArray& bytes, const Entry& entry)
{
    QByteArray icon(DirectorySize + EntrySize, '\0');
    qToLittleEndian<quint16>(IconType, icon.data() + 2);
    qToLittleEndian<quint16>(1, icon.data() + 4);
    char* iconEntry = icon.data() + DirectorySize;
    // A 256-pixel width is written back as 0 because the byte holds at most 255. The height byte
    // simply copies the width.
    iconEntry[0] = char(entry.size == 256 ? 0 : entry.size);
    iconEntry[1] = iconEntry[0];
    // The planes word sits where the cursor entry kept its hotspot x. The bit count after it stays
    // zero.
    qToLittleEndian<quint16>(1, iconEntry + 4); // planes
    qToLittleEndian<quint32>(entry.length, iconEntry + 8);
    // The image data is appended directly after the 22-byte header, so its offset is 22.
    qToLittleEndian<quint32>(DirectorySize + EntrySize, iconEntry + 12);
    icon += bytes.mid(entry.offset, entry.length);

    QBuffer buffer(&icon);
    buffer.open(QIODevice::ReadOnly);
    // The "ico" format is forced rather than guessed from content. On failure, read() returns a
    // null image, which fromBytes refuses.
    QImageReader reader(&buffer, "ico");
    return reader.read();
}

} // namespace

CursorFile::CursorFile(QImage image, QPoint hotspot)
    : m_image(std::move(image))
    , m_hotspot(hotspot)
{
}

std::optional<CursorFile> CursorFile::load(const QString& path)
{
    QFile file(path);
    // The size is checked before readAll, so a larger file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return std::nullopt;
    return fromBytes(file.readAll());
}

std::optional<CursorFile> CursorFile::fromBytes(const QByteArray& bytes)
{
    const std::optional<Entry> entry = bestEntry(bytes);
    if (!entry)
        return std::nullopt;
    QImage image = decodeImage(bytes, *entry);
    // The hotspot must lie inside the decoded image. For example, a 32×32 image with hotspot (40,
    // 5) is refused.
    if (image.isNull() || !image.rect().contains(entry->hotspot))
        return std::nullopt;
    return CursorFile(std::move(image), entry->hotspot);
}

QCursor CursorFile::cursor() const
{
    // A new pixmap and cursor are built on every call.
    return QCursor(QPixmap::fromImage(m_image), m_hotspot.x(), m_hotspot.y());
}
