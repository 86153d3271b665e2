// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultGroup.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using testfiles::readBytes;
using testfiles::writeBytes;

namespace
{

FileIdentity identityOf(const QString& path)
{
    return IdentityOfPath(QFile::encodeName(path));
}

// A finished result for `target`, guarded as a run guards a file it read.
ResultGroup::Entry entryFor(const QString& target, const QByteArray& bytes)
{
    auto result = std::make_unique<ResultFile>(QByteArrayView(bytes), identityOf(target));
    result->guardTarget(identityOf(target));
    result->create(target);
    result->write();
    EXPECT_TRUE(result->finish());
    return { std::move(result), FileLock(), 0, target, target, bytes.size() };
}

} // namespace

// A group sent ahead still counts as replacing its targets until it is in
// place; at the next commit every result takes its place in the order it was
// added, except one whose target another program changed after it was read.
TEST(ResultGroup, resultsTakeTheirPlacesInOrder_butNeverOverATargetChangedSinceItWasRead)
{
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    writeBytes(path("a.txt"), "old a");
    writeBytes(path("b.txt"), "old b");
    const QByteArray a = "new a";
    const QByteArray b = "new b";
    const QByteArray c = "new c";
    QStringList done;
    const auto record = [&](ResultGroup::Entry& entry, const QString* failure) {
        done << QFileInfo(entry.outputPath).fileName() + (failure ? ": " + *failure : QString());
    };

    ResultGroup group;
    group.add(entryFor(path("a.txt"), a));
    group.commitLater(record);
    EXPECT_TRUE(done.isEmpty());
    EXPECT_TRUE(group.replaces(identityOf(path("a.txt"))));
    group.add(entryFor(path("b.txt"), b));
    writeBytes(path("b.txt"), "changed by another program");
    group.add(entryFor(path("c.txt"), c));
    group.commit(record);

    EXPECT_EQ(done, QStringList({ "a.txt", "b.txt: changed while being processed", "c.txt" }));
    EXPECT_TRUE(group.empty());
    EXPECT_EQ(readBytes(path("a.txt")), a);
    EXPECT_EQ(readBytes(path("b.txt")), "changed by another program");
    EXPECT_EQ(readBytes(path("c.txt")), c);
}
