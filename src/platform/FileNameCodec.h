// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Converts between the bytes of a Linux file name and the text the program
// shows and stores. Valid UTF-8 becomes the same text Qt would give; each byte
// that is not part of valid UTF-8 becomes one unpaired low surrogate
// (U+DC80..U+DCFF), so that every name, however it is encoded, comes back to
// exactly the same bytes and the file can still be opened.
class FileNameCodec
{
public:
    static QString decode(QByteArrayView bytes);
    static QByteArray encode(QStringView text);
};
