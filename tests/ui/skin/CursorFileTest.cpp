// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/skin/CursorFile.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace
{

// A cursor file around one image, with `count` identical directory entries
// except for size and hotspot.
struct CraftedEntry {
    // Width and height of the square image in pixels, and the hotspot written into its directory
    // entry.
    int size;
    QPoint hotspot;
};

// A transparent square PNG with one black pixel at its centre, so the image is not entirely empty.
QByteArray pngOf(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixelColor(size / 2, size / 2, Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray craftCursor(const std::vector<CraftedEntry>& entries)
{
    // A 6-byte header (reserved word, type 2 for a cursor at offset 2, entry count at offset 4)
    // and 16 bytes per entry; for one entry the first image starts at byte 22.
    QByteArray directory(6 + 16 * qsizetype(entries.size()), '\0');
    qToLittleEndian<quint16>(2, directory.data() + 2);
    qToLittleEndian<quint16>(quint16(entries.size()), directory.data() + 4);
    QByteArray images;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QByteArray png = pngOf(entries[i].size);
        char* entry = directory.data() + 6 + 16 * i;
        // Width and height bytes; bytes 4 to 7 of the entry hold hotspot x and y, 8 to 11 the
        // image size and 12 to 15 its offset from the start of the file.
        entry[0] = entry[1] = char(entries[i].size);
        qToLittleEndian<quint16>(quint16(entries[i].hotspot.x()), entry + 4);
        qToLittleEndian<quint16>(quint16(entries[i].hotspot.y()), entry + 6);
        qToLittleEndian<quint32>(quint32(png.size()), entry + 8);
        // An image's offset is the whole directory plus the images before it: 22 for a single
        // entry, 54 for the first of three.
        qToLittleEndian<quint32>(quint32(directory.size() + images.size()), entry + 12);
        images += png;
    }
    return directory + images;
}

} // namespace

TEST(CursorFile, shippedHandHasFingertipHotspot)
{
    const auto hand = CursorFile::load(QStringLiteral(VELLUMINE_RESOURCES_DIR "/HAND-M.CUR"));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->image().size(), QSize(32, 32));
    // The hotspot comes from the shipped file's directory entry; the alpha checks below confirm
    // the pixel it names is opaque.
    EXPECT_EQ(hand->hotspot(), QPoint(11, 1));
    // Transparent around the hand, opaque at the fingertip.
    EXPECT_EQ(qAlpha(hand->image().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(hand->image().pixel(11, 1)), 255);
    EXPECT_EQ(hand->cursor().hotSpot(), QPoint(11, 1));
}

TEST(CursorFile, readsHotspotOfEntryNearestStandardSize)
{
    const auto single = CursorFile::fromBytes(craftCursor({ { 48, { 3, 40 } } }));
    ASSERT_TRUE(single);
    EXPECT_EQ(single->hotspot(), QPoint(3, 40));
    EXPECT_EQ(single->image().size(), QSize(48, 48));

    const auto several
        = CursorFile::fromBytes(craftCursor({ { 16, { 1, 2 } }, { 32, { 30, 5 } }, { 64, { 7, 8 } } }));
    ASSERT_TRUE(several);
    // Of 16, 32 and 64, the 32 entry is chosen, and its own hotspot is reported rather than the
    // first entry's.
    EXPECT_EQ(several->hotspot(), QPoint(30, 5));
    EXPECT_EQ(several->image().size(), QSize(32, 32));
}

TEST(CursorFile, malformedFilesAreRejected)
{
    const QByteArray good = craftCursor({ { 32, { 4, 4 } } });
    // Overwrites bytes of a copy of the good file at an offset, keeping its length.
    auto patched = [&good](qsizetype at, const QByteArray& bytes) {
        QByteArray copy = good;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    // The offsets follow craftCursor with one entry: 2 is the type, 4 the count, 10 the hotspot x
    // (64 is outside a 32 image), 18 the image offset, 22 the start of the PNG; 12 bytes end
    // inside the entry.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        { "empty", {} },
        { "header only", good.left(6) },
        { "icon, not cursor", patched(2, QByteArray("\x01\x00", 2)) },
        { "no images", patched(4, QByteArray("\x00\x00", 2)) },
        { "entries cut off", good.left(12) },
        { "image beyond end", patched(18, QByteArray("\xff\xff\x00\x00", 4)) },
        { "image cut short", good.left(good.size() - 20) },
        { "hotspot outside image", patched(10, QByteArray("\x40\x00", 2)) },
        { "garbage image", patched(22, QByteArray(32, 'z')) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(CursorFile::fromBytes(c.bytes));
    }
    // The unpatched file is accepted, so each rejection above comes from its own change alone.
    EXPECT_TRUE(CursorFile::fromBytes(good));
    // A file that cannot be read gives an empty result rather than an error.
    EXPECT_FALSE(CursorFile::load(QStringLiteral("/nonexistent/HAND-M.CUR")));
}
