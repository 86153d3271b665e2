// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/FileText.h"

#include "engine/TextCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// Writes one result atomically: the text goes to a temporary file beside the
// target, which replaces the target only when complete and on disk, so a
// failure or a crash never leaves a truncated file. The three calls are the
// three steps of writing (create, write, close); each throws CommandError with
// the platform's description on failure.
//  - Paths go through FileNameCodec, so any name a folder walk lists, valid
//    UTF-8 or not, is written under exactly its own bytes.
//  - The temporary file is unnamed (O_TMPFILE) where the file system allows,
//    so a killed run leaves nothing behind; it gets a TemporaryName (which
//    carries its inode) only for the instant between being linked and
//    renamed, or while written where unnamed files are not supported. It is
//    locked while in use; one left behind by a killed run is removed by
//    RemoveStrayTemporaries, a look-alike of someone else's never, and the
//    folder walks never list it.
//  - A path that is a symbolic link is written through: the link's target is
//    replaced, the link stays.
//  - A replaced file keeps its permission bits, and its owner, group and
//    extended attributes (access control lists, security labels) where the
//    process may set them.
//  - When the target is the source file itself and already holds exactly the
//    bytes to write, it is left untouched (same inode, same modification
//    time), and nothing needs to be created for it.
//  - A target that must still be the file a run read (its own input, see
//    guardTarget) is not replaced when it changed since: that fails with
//    changedText().
//  - A file that replaces an existing one reaches the disk before it takes
//    the old one's place, so a crash leaves the old or the new file whole.
//    close() syncs the one file; a batch instead calls finish() and leaves
//    the sync and the renaming to a ResultGroup, which makes many results
//    durable at once. A new file (nothing to lose) is not synced one by one.
//    SyncFolders flushes a run's new results and renames once at its end.
//    A result made as its file is read again (a big file) is sent to the disk
//    while it grows and leaves the page cache behind it (WriteBehind), which
//    only starts that writing earlier.
class ResultFile
{
public:
    // `text` must stay alive until write() returns.
    ResultFile(QStringView text, const TextFormat& format, const FileIdentity& source = {});
    // A result already encoded; `bytes` must stay alive until write() returns.
    explicit ResultFile(QByteArrayView bytes, const FileIdentity& source = {});
    // Hands the result to the sink piece by piece, from its start at each
    // call, as made (a file rewritten as it is read); false when the sink
    // refused a piece or no result came (see withdrawn()).
    using Producer = std::function<bool(const TextCodec::Sink&)>;
    explicit ResultFile(Producer produce, const FileIdentity& source = {});
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void create(const QString& outputPath);
    // Without a successful create there is no file to write to ("Bad file descriptor").
    void write();
    // Does nothing when nothing is open or the write failed (that was reported).
    void close();

    // The target must be this very file, unchanged, when the result replaces it.
    void guardTarget(const FileIdentity& expected) { m_guard = expected; }
    // The file at the target when create() looked (not valid when there was none).
    const FileIdentity& targetFound() const { return m_targetFound; }

    // The result written but not yet durable nor in place: true when it can
    // wait for a group's sync (an unnamed file, which a crash leaves nowhere).
    bool finish();
    // True while a finished result waits to be committed.
    bool pending() const { return m_fd >= 0; }
    bool replacesFile() const { return m_targetExisted; }
    int descriptor() const { return m_fd; }
    // Puts a finished result in place (its data must be on disk already when
    // it replaces a file).
    void commit();

    // When not empty, a file the result replaces is first kept as its name
    // with this suffix (see BackupFile), just before it is replaced; a file
    // left untouched gets none.
    void setBackupSuffix(const QString& suffix);

    bool leftUntouched() const { return m_untouched; }
    // The producer gave no result after all: its temporary file is gone, and
    // nothing is to be put in place.
    bool withdrawn() const { return m_withdrawn; }
    // The file written (links followed), as a path.
    QString target() const;

    // The failure of a result whose target changed after it was read.
    static QString changedText();

private:
    bool targetHoldsAlready() const;
    void openTemporary();
    bool openUnnamed(const QByteArray& folder);
    void openNamed();
    QByteArray temporaryPath(quint64 token) const;
    int nameUnnamed();
    // Hands the bytes to write to `sink` piece by piece.
    bool emitBytes(const TextCodec::Sink& sink) const;
    void abandon();

    QStringView m_text;
    TextFormat m_format;
    QByteArrayView m_bytes;
    bool m_encoded = false;
    Producer m_produce;
    bool m_withdrawn = false;
    FileIdentity m_source;
    FileIdentity m_guard;
    FileIdentity m_targetFound;
    int m_fd = -1;
    bool m_unnamed = false;
    bool m_temporaryNamed = false;
    QByteArray m_target;
    QByteArray m_temporary;
    bool m_targetExisted = false;
    quint32 m_mode = 0;
    quint32 m_owner = 0;
    quint32 m_group = 0;
    bool m_untouched = false;
    QByteArray m_backupSuffix;
};

// Flushes to disk the file systems that hold these folders.
void SyncFolders(const QStringList& folders);

// Removes from `folder` the temporary files provably ours (their name carries
// their own inode) that no live writer holds (their lock died with the run
// that made them); anything else with a look-alike name is left alone.
void RemoveStrayTemporaries(const QString& folder);
