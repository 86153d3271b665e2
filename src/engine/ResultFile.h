#pragma once

#include "FileText.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// Writes one result atomically: the text goes to a temporary file beside the
// target, which replaces the target only when complete and on disk, so a
// failure or a crash never leaves a truncated file. The three calls are the
// three steps of writing (create, write, close); each throws CommandError with
// the platform's description on failure.
//  - Paths go through FileNameCodec, so any name a folder walk lists, valid
//    UTF-8 or not, is written under exactly its own bytes.
//  - The temporary file is ".<name>.vellumine-new" (".vellumine-new-<hash>"
//    when that would be too long a name). It is locked while in use; one left
//    behind by a killed run is removed when its target is written again, and
//    the folder walks never list it.
//  - A path that is a symbolic link is written through: the link's target is
//    replaced, the link stays.
//  - A replaced file keeps its permission bits, and its owner and group where
//    the process may set them.
//  - When the target is the source file itself and already holds exactly the
//    bytes to write, it is left untouched (same inode, same modification
//    time), and nothing needs to be created for it.
class ResultFile
{
public:
    // `text` must stay alive until close().
    ResultFile(QStringView text, const TextFormat& format, const FileIdentity& source = {});
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void create(const QString& outputPath);
    // Without a successful create there is no file to write to ("Bad file descriptor").
    void write();
    // Does nothing when nothing is open or the write failed (that was reported).
    void close();

    bool leftUntouched() const { return m_untouched; }

    // The name of the temporary file for a target name, and whether a name is one.
    static QByteArray temporaryName(const QByteArray& targetName);
    static bool isTemporaryName(QStringView name);

private:
    bool targetHoldsAlready() const;
    void openTemporary();
    void abandon();

    QStringView m_text;
    TextFormat m_format;
    FileIdentity m_source;
    int m_fd = -1;
    QByteArray m_target;
    QByteArray m_temporary;
    bool m_targetExisted = false;
    quint32 m_mode = 0;
    quint32 m_owner = 0;
    quint32 m_group = 0;
    bool m_untouched = false;
};

// Creates, writes and closes in one go.
void WriteResultFile(
    const QString& outputPath, QStringView text, const TextFormat& format, const FileIdentity& source = {});
