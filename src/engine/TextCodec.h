#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <functional>

// How a file's bytes were turned into text, so that its result can be written
// back the same way.
enum class TextEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    // A UTF-16 file of odd length: its last byte, kept to be written back.
    bool hasTrailingByte = false;
    char trailingByte = 0;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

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

    static QByteArray encode(QStringView text, const TextFormat& format);

    // Encodes piece by piece, handing each piece to `sink`, so a big text never
    // needs a full second copy as bytes. Stops early, returning false, when
    // the sink returns false.
    using Sink = std::function<bool(QByteArrayView)>;
    static bool encodeInPieces(QStringView text, const TextFormat& format, const Sink& sink);
};
