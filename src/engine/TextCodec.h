// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/TextFormat.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>
#include <string>

// Decoding of whole files and encoding of results. A byte-order mark stays in
// the text as U+FEFF, so writing the text back reproduces it.
class TextCodec
{
public:
    struct Decoded {
        QString text;
        TextFormat format;
    };

    // FF FE: UTF-16 little-endian; FE FF: UTF-16 big-endian; otherwise strict
    // UTF-8 when the bytes are valid UTF-8, else Windows-1252.
    static Decoded decode(QByteArrayView bytes);

    // The two halves of decode: how the bytes are to be read, and reading them so.
    static TextFormat detect(QByteArrayView bytes);
    static QString decodeAs(QByteArrayView bytes, const TextFormat& format);

    // The bytes of `text` in `encoding` (UTF-8 or Windows-1252) when they decode
    // back to exactly `text`; false when some character cannot be written so
    // (a lone surrogate in UTF-8, a character Windows-1252 lacks).
    static bool encodeLossless(QStringView text, TextEncoding encoding, std::string& out);

    static QByteArray encode(QStringView text, const TextFormat& format);

    static bool isUtf16(const TextFormat& format)
    {
        return format.encoding == TextEncoding::Utf16LE || format.encoding == TextEncoding::Utf16BE;
    }
    // A UTF-16 file's units as they lie in the file turned, in place, into the
    // machine's order (the same swap turns them back).
    static void unitsFromFileOrder(char16_t* units, std::size_t count, const TextFormat& format);

    // Encodes piece by piece, handing each piece to `sink`, so a big text never
    // needs a full second copy as bytes. Stops early, returning false, when
    // the sink returns false.
    using Sink = std::function<bool(QByteArrayView)>;
    static bool encodeInPieces(QStringView text, const TextFormat& format, const Sink& sink);

    // decodeAs piece by piece: hands `take` each piece of text with the number
    // of bytes decoded so far, so the bytes behind can be let go of.
    using TextSink = std::function<void(QStringView, qsizetype)>;
    static void decodeInPieces(QByteArrayView bytes, const TextFormat& format, const TextSink& take);
};
