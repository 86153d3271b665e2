// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/FolderScan.h"

#include "filelist/TempTree.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFileInfo>

// The example files delivered beside the program must each show a removal:
// every one holds "<removeme>" blocks, in its own encoding.
TEST(ShippedSamples, everySampleHoldsRemovemeBlocks)
{
    // Reads the Samples folder under the resources directory fixed at build time. It checks the
    // exact set of names, including one starting with "~", which sampleFiles does not skip.
    const ScanResult result = FolderScan::sampleFiles(QStringLiteral(VELLUMINE_RESOURCES_DIR));
    EXPECT_TRUE(result.failures.isEmpty());
    QStringList names;
    for (const QString& path : result.paths)
        names << QFileInfo(path).fileName();
    EXPECT_EQ(asSet(names),
        asSet({ "bakery-menu.html", "backup-sync.log", "order-letter-utf16.txt", "~meeting-draft.txt" }));

    const QString utf16Start = QStringLiteral("<removeme>");
    // The marker as UTF-16 code units in host byte order, for searching the UTF-16 sample.
    const QByteArray utf16Bytes(reinterpret_cast<const char*>(utf16Start.utf16()), utf16Start.size() * 2);
    for (const QString& path : result.paths) {
        const QByteArray bytes = testfiles::readBytes(path);
        // Files that begin with the little-endian UTF-16 byte-order mark are searched for the
        // UTF-16 form of the marker.
        if (bytes.startsWith("\xFF\xFE"))
            EXPECT_GE(bytes.count(utf16Bytes), 2) << path.toStdString();
        else
            EXPECT_GE(bytes.count("<removeme>"), 2) << path.toStdString();
        // For the UTF-16 file both ASCII counts are zero, so this check binds only the other
        // files.
        EXPECT_EQ(bytes.count("<removeme>"), bytes.count("</removeme>")) << path.toStdString();
    }
}
