#pragma once

#include "FileText.h"

#include <QString>
#include <QStringView>

#include <memory>

class QSaveFile;

// Writes one result atomically: the text goes to a temporary file beside the
// target, which replaces the target only when complete, so a failure never
// leaves a truncated file. The three calls are the three steps of writing
// (create, write, close); each throws CommandError with the platform's
// description on failure.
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
    // A result already encoded; `bytes` must stay alive until close().
    explicit ResultFile(QByteArrayView bytes, const FileIdentity& source = {});
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    void create(const QString& outputPath);
    // Without a successful create there is no file to write to ("Bad file descriptor").
    void write();
    // Does nothing when nothing is open or the write failed (that was reported).
    void close();

    bool leftUntouched() const { return m_untouched; }

private:
    bool targetHoldsAlready() const;
    // Hands the bytes to write to `sink` piece by piece.
    bool emitBytes(const TextCodec::Sink& sink) const;
    void abandon();

    QStringView m_text;
    TextFormat m_format;
    QByteArrayView m_bytes;
    bool m_encoded = false;
    FileIdentity m_source;
    std::unique_ptr<QSaveFile> m_file;
    QString m_target;
    bool m_targetExisted = false;
    quint32 m_mode = 0;
    quint32 m_owner = 0;
    quint32 m_group = 0;
    bool m_untouched = false;
};

// Creates, writes and closes in one go.
void WriteResultFile(
    const QString& outputPath, QStringView text, const TextFormat& format, const FileIdentity& source = {});
