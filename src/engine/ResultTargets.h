// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FileText.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

class ResultFile;
class ResultGroup;

// Which files one batch run reads and which it writes, for the rules that
// keep a run from undoing itself: no result takes the place of one the run
// wrote already (two inputs of one name into one results folder), a target
// that is an input of the run is replaced only as it was read, and an input
// that a result of the run replaced (or may be about to) was read too early.
class ResultTargets
{
public:
    // A file the run read, as read.
    void inputRead(const FileIdentity& source);
    // A result now stands where `replaced` was (or made a new file when it
    // is not valid).
    void resultPlaced(const FileIdentity& replaced);
    // A result will make a file that was not there.
    void createsFile() { m_createsFiles = true; }

    // Whether a file read as `source` must be read again as the list order
    // has it: a result of this run may replace it (or create it) or did so
    // since; `waiting` holds the results not yet in place.
    bool readTooEarly(const FileIdentity& source, const ResultGroup& waiting) const;
    // Makes `output` refuse to replace an input of this run that changed
    // since it was read (its own input `path`, read as `source`, even when
    // the name now leads to another file).
    void guardInput(
        ResultFile& output, const QString& outputPath, const QString& path, const FileIdentity& source) const;

    // Claims the result file's target (`linksResolved`: its links resolved,
    // not its folder): false when a result of this run was written there.
    bool claimFile(const QString& linksResolved) { return claim(inRealFolder(linksResolved)); }
    // The same for a result the host takes, by the path it would be written to.
    bool claimPath(const QString& outputPath);
    // The last claim's result was not written after all.
    void dropClaim();

private:
    // `linksResolved` with its folder resolved too (links, ".."), each
    // folder once per run; the one spelling of a target, for claims.
    QByteArray inRealFolder(const QString& linksResolved);
    bool claim(const QByteArray& resolved);

    using Key = QPair<quint64, quint64>; // device and inode
    QHash<Key, FileIdentity> m_inputsRead;
    QSet<Key> m_replaced; // files replaced by results of this run
    bool m_createsFiles = false;
    QSet<QByteArray> m_writtenTargets; // links and folders resolved
    QHash<QByteArray, QByteArray> m_realFolders; // as written -> resolved
    QByteArray m_lastClaim;
};
