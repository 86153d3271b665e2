// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ResultTargets.h"

#include "engine/ResultFile.h"
#include "engine/ResultGroup.h"
#include "platform/FileNameCodec.h"
#include "platform/LinuxPath.h"

#include <QDir>

#include <climits>
#include <cstdlib>

void ResultTargets::inputRead(const FileIdentity& source)
{
    if (source.valid)
        m_inputsRead.insert(qMakePair(source.device, source.inode), source);
}

void ResultTargets::resultPlaced(const FileIdentity& replaced)
{
    // The file it replaced is no longer an input of this run.
    if (!replaced.valid)
        return;
    m_inputsRead.remove(qMakePair(replaced.device, replaced.inode));
    m_replaced.insert(qMakePair(replaced.device, replaced.inode));
}

bool ResultTargets::readTooEarly(const FileIdentity& source, const ResultGroup& waiting) const
{
    if (!source.valid)
        return m_createsFiles;
    return waiting.replaces(source) || m_replaced.contains(qMakePair(source.device, source.inode));
}

void ResultTargets::guardInput(
    ResultFile& output, const QString& outputPath, const QString& path, const FileIdentity& source) const
{
    if (source.valid && QDir::cleanPath(outputPath) == QDir::cleanPath(path)) {
        output.guardTarget(source);
        return;
    }
    const FileIdentity& found = output.targetFound();
    if (found.valid) {
        const auto input = m_inputsRead.constFind(qMakePair(found.device, found.inode));
        if (input != m_inputsRead.cend())
            output.guardTarget(*input);
    }
}

bool ResultTargets::claimPath(const QString& outputPath)
{
    // No file resolves the name's own links here: the whole path is
    // resolved when it leads to a file, else its folder.
    const QByteArray path = FileNameCodec::encode(outputPath);
    char buffer[PATH_MAX];
    return claim(::realpath(path.constData(), buffer) ? QByteArray(buffer) : inRealFolder(outputPath));
}

void ResultTargets::dropClaim()
{
    m_writtenTargets.remove(m_lastClaim);
}

QByteArray ResultTargets::inRealFolder(const QString& linksResolved)
{
    // realpath would look up every folder of the path again for each file
    // (one readlink each); a batch writes thousands of files into few folders.
    const QByteArray path = FileNameCodec::encode(linksResolved);
    const QByteArray folder = LinuxPath::folderOf(path);
    auto known = m_realFolders.constFind(folder);
    if (known == m_realFolders.cend()) {
        char buffer[PATH_MAX];
        known = m_realFolders.insert(
            folder, ::realpath(folder.constData(), buffer) ? QByteArray(buffer) : folder);
    }
    return LinuxPath::joined(*known, LinuxPath::nameOf(path));
}

bool ResultTargets::claim(const QByteArray& resolved)
{
    m_lastClaim = resolved;
    if (m_writtenTargets.contains(m_lastClaim)) {
        m_lastClaim.clear();
        return false;
    }
    m_writtenTargets.insert(m_lastClaim);
    return true;
}
