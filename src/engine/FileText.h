#pragma once

#include "TextCodec.h"

#include <QString>
#include <QtGlobal>

#include <string>

// Which file a text was read from, to recognise it when a result is written
// over its own input.
struct FileIdentity {
    bool valid = false;
    quint64 device = 0;
    quint64 inode = 0;
};

// A file's text with what is needed to write a result back like it.
struct FileText {
    QString text;
    TextFormat format;
    FileIdentity source;
};

// Paths are turned into the bytes of a name by FileNameCodec, so every name a
// folder walk lists, valid UTF-8 or not, opens its own file.

// A file's bytes as read, with how they are to be decoded.
struct FileBytes {
    std::string bytes;
    TextFormat format;
    FileIdentity source;
};

// True when the path's modification time can be read; any error gives false,
// and so does a path ending in "/" or holding a NUL character.
bool FileExists(const QString& path);

// The whole file as text: the empty text when the file does not exist;
// otherwise the file's bytes decoded (see TextCodec). Throws CommandError with
// the platform's description when the file cannot be reached, opened or read
// (a path too long, a folder that may not be searched, a loop of links).
FileText ReadWholeFile(const QString& path);

// The same file undecoded, for rewriting that works on the encoded bytes.
FileBytes ReadWholeFileBytes(const QString& path);
