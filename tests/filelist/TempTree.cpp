// SPDX-License-Identifier: GPL-3.0-or-later
#include "filelist/TempTree.h"

#include "platform/FileNameCodec.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TempTree::TempTree()
{
    if (!m_dir.isValid())
        ADD_FAILURE() << "cannot create a temporary folder";
}

TempTree::~TempTree()
{
    // Trees may hold paths too long or folders too locked for QDir to remove.
    ::chmod(m_dir.path().toLocal8Bit().constData(), 0700);
    // chmod -R gives back access to any folder a test locked, so that rm -rf can enter and delete
    // it. The root's own mode is reset first so that chmod can get in.
    QProcess::execute(
        QStringLiteral("chmod"), { QStringLiteral("-R"), QStringLiteral("u+rwx"), m_dir.path() });
    QProcess::execute(QStringLiteral("rm"), { QStringLiteral("-rf"), m_dir.path() });
}

QByteArray TempTree::absolute(const QByteArray& relative) const
{
    // The path is built as bytes: the temporary root is encoded, and the relative part is appended
    // byte for byte.
    return FileNameCodec::encode(m_dir.path()) + '/' + relative;
}

QString TempTree::path(const QByteArray& relative) const
{
    // Converts back through FileNameCodec, the same codec the scan tests use to reopen listed
    // paths.
    return FileNameCodec::decode(absolute(relative));
}

void TempTree::folder(const QByteArray& relative)
{
    // Creates each missing level in turn, so "A/x/z" makes A, then A/x, then A/x/z. Levels that
    // already exist are left alone.
    QByteArray partial;
    for (const QByteArray& part : relative.split('/')) {
        partial += (partial.isEmpty() ? "" : "/") + part;
        const QByteArray full = absolute(partial);
        struct stat st {
        };
        if (::stat(full.constData(), &st) != 0) {
            ASSERT_EQ(::mkdir(full.constData(), 0755), 0) << full.constData();
        }
    }
}

void TempTree::file(const QByteArray& relative, const QByteArray& content)
{
    const qsizetype slash = relative.lastIndexOf('/');
    // Only a slash after the first byte means a folder part, so a bare name creates no folder.
    if (slash > 0)
        folder(relative.left(slash));
    const QByteArray full = absolute(relative);
    const int fd = ::open(full.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << full.constData();
    // The byte count returned by write is checked against the content size, so a short write fails
    // the test.
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
}

void TempTree::link(const QByteArray& relative, const QByteArray& target)
{
    ASSERT_EQ(::symlink(target.constData(), absolute(relative).constData()), 0) << relative.constData();
}

QSet<QString> asSet(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

void TempTree::tooDeepBelow(const QByteArray& relative, const QByteArray& deepFile)
{
    if (!relative.isEmpty())
        folder(relative);
    // 18 levels of 250-byte names, plus separators, come to about 4518 bytes, beyond Linux's
    // 4096-byte path limit.
    const QByteArray longName(250, 'd');
    // A directory handle is kept, so each new level is made and opened relative to the one above
    // with mkdirat and openat.
    int fd = ::open(absolute(relative).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(fd, 0);
    // Each level is made relative to the one above: the full path soon passes
    // what the system accepts in one name.
    for (int level = 0; level < 18; ++level) {
        ASSERT_EQ(::mkdirat(fd, longName.constData(), 0755), 0);
        const int child = ::openat(fd, longName.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        ASSERT_GE(child, 0);
        fd = child;
    }
    if (!deepFile.isEmpty())
        ::close(::openat(fd, deepFile.constData(), O_WRONLY | O_CREAT, 0644));
    ::close(fd);
}
