// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TextCodec.h"

#include "engine/Windows1252.h"
#include "platform/Utf8Validator.h"

#include <QStringDecoder>
#include <QSysInfo>
#include <QtEndian>

namespace
{

// Pieces are counted in UTF-16 units, 1,048,576 of them; decodeInPieces doubles this to 2 MiB of
// bytes, an even count, so a UTF-16 piece never ends inside a unit.
constexpr qsizetype kPieceUnits = qsizetype(1) << 20;

// Takes size / 2 units, so a file's odd last byte is left out here: 7 bytes give 3 units, and
// detect keeps the seventh in trailingByte.
QString decodeUtf16(QByteArrayView bytes, TextEncoding encoding)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    // Swaps each unit from the file's order into the machine's, writing straight into the string's
    // storage.
    if (encoding == TextEncoding::Utf16LE)
        qFromLittleEndian<char16_t>(bytes.data(), units, out);
    else
        qFromBigEndian<char16_t>(bytes.data(), units, out);
    return text;
}

// ConvertInitialBom keeps a leading EF BB BF as U+FEFF instead of dropping it, so encoding the
// text back reproduces the mark.
QString decodeUtf8(QByteArrayView bytes)
{
    // The input is known to be valid; keep a leading byte-order mark in the text.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// Appends after what `out` already holds: it grows by two bytes a unit from `start`, and the units
// are written there in the file's byte order.
void encodeUtf16(QStringView text, TextEncoding encoding, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    if (encoding == TextEncoding::Utf16LE)
        qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
    else
        qToBigEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

// Appends the piece's bytes to `out`; the caller clears it between pieces.
void encodePiece(QStringView text, TextEncoding encoding, QByteArray& out)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        // Qt writes strict UTF-8 and a lone surrogate, which UTF-8 cannot
        // hold, as "?".
        out.append(text.toUtf8());
        return;
    case TextEncoding::Windows1252:
        Windows1252::encode(text, out);
        return;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        encodeUtf16(text, encoding, out);
        return;
    }
}

} // namespace

// A byte-order mark is looked for first, and FF or FE can never begin valid UTF-8, so the two
// tests cannot both match. For 5 bytes FF FE 41 00 0A, the odd length keeps 0A as trailingByte.
// Any bytes that are not valid UTF-8 become Windows-1252. An empty input passes the UTF-8 check
// and is read as UTF-8.
TextFormat TextCodec::detect(QByteArrayView bytes)
{
    TextFormat format;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool littleBom = bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    const bool bigBom = bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF;
    if (littleBom || bigBom) {
        format.encoding = littleBom ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        if (bytes.size() % 2 != 0) {
            format.hasTrailingByte = true;
            format.trailingByte = bytes.back();
        }
    } else if (Utf8Validator::isValid(bytes.data(), bytes.size())) {
        format.encoding = TextEncoding::Utf8;
    } else {
        format.encoding = TextEncoding::Windows1252;
    }
    return format;
}

// Both UTF-16 cases leave the switch and share the decode after it.
QString TextCodec::decodeAs(QByteArrayView bytes, const TextFormat& format)
{
    switch (format.encoding) {
    case TextEncoding::Utf8:
        return decodeUtf8(bytes);
    case TextEncoding::Windows1252:
        return Windows1252::decode(bytes.data(), bytes.size());
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE:
        break;
    }
    return decodeUtf16(bytes, format.encoding);
}

TextCodec::Decoded TextCodec::decode(QByteArrayView bytes)
{
    Decoded result;
    result.format = detect(bytes);
    result.text = decodeAs(bytes, result.format);
    return result;
}

// The UTF-8 decoder lives across the loop, so a character cut at a piece's end comes out with the
// next piece. Windows-1252 has one byte per character, and UTF-16 pieces end on a unit, so the
// other encodings decode each piece on its own. `done` counts the bytes up to the end of the piece
// just handed on.
void TextCodec::decodeInPieces(QByteArrayView bytes, const TextFormat& format, const TextSink& take)
{
    // A byte-order mark stays in the text; a character cut between two
    // pieces is held over to the next (valid UTF-8 as the bytes are).
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    constexpr qsizetype piece = kPieceUnits * 2;
    for (qsizetype done = 0; done < bytes.size();) {
        const qsizetype size = std::min(piece, bytes.size() - done);
        const QByteArrayView part = bytes.sliced(done, size);
        done += size;
        if (format.encoding == TextEncoding::Utf8)
            take(QString(utf8.decode(part)), done);
        else
            take(decodeAs(part, format), done);
    }
}

// `out` is cleared first. Both UTF-16 encodings return false with `out` empty.
bool TextCodec::encodeLossless(QStringView text, TextEncoding encoding, std::string& out)
{
    out.clear();
    if (encoding == TextEncoding::Windows1252)
        return Windows1252::encodeLossless(text, out);
    if (encoding != TextEncoding::Utf8)
        return false;
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    // A high surrogate must be followed by a low one, and the pair is stepped over whole. For "a"
    // then a lone U+D800, i = 1 has no next unit, so the result is false. A low surrogate met on
    // its own fails the first test.
    for (qsizetype i = 0; i < n; ++i) {
        if (!QChar::isSurrogate(s[i]))
            continue;
        if (!QChar::isHighSurrogate(s[i]) || i + 1 >= n || !QChar::isLowSurrogate(s[i + 1]))
            return false;
        ++i;
    }
    const QByteArray bytes = text.toUtf8();
    out.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}

// Does nothing for encodings that are not UTF-16.
void TextCodec::unitsFromFileOrder(char16_t* units, std::size_t count, const TextFormat& format)
{
    if (format.encoding == TextEncoding::Utf16LE)
        qFromLittleEndian<char16_t>(units, qsizetype(count), units);
    else if (format.encoding == TextEncoding::Utf16BE)
        qFromBigEndian<char16_t>(units, qsizetype(count), units);
}

bool TextCodec::encodeInPieces(QStringView text, const TextFormat& format, const Sink& sink)
{
    // Units in the machine's order are already the file's bytes: they are
    // handed out as they lie, still in bounded pieces (a sink may copy each).
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian ? format.encoding == TextEncoding::Utf16LE
                                                      : format.encoding == TextEncoding::Utf16BE) {
        const auto* bytes = reinterpret_cast<const char*>(text.utf16());
        for (qsizetype done = 0; done < text.size(); done += kPieceUnits) {
            const qsizetype units = std::min(kPieceUnits, text.size() - done);
            if (!sink(QByteArrayView(bytes + done * 2, units * 2)))
                return false;
        }
        // The odd byte of the file goes last, after all units.
        return !format.hasTrailingByte || sink(QByteArrayView(&format.trailingByte, 1));
    }
    QByteArray piece;
    qsizetype done = 0;
    while (done < text.size()) {
        qsizetype units = std::min(kPieceUnits, text.size() - done);
        // Never split a surrogate pair between two pieces.
        if (done + units < text.size() && QChar::isHighSurrogate(text[done + units - 1].unicode()))
            --units;
        piece.clear();
        encodePiece(text.mid(done, units), format.encoding, piece);
        if (!sink(piece))
            return false;
        done += units;
    }
    if (format.hasTrailingByte)
        return sink(QByteArrayView(&format.trailingByte, 1));
    return true;
}

// The sink always accepts, so the false return of encodeInPieces never happens here and is
// ignored.
QByteArray TextCodec::encode(QStringView text, const TextFormat& format)
{
    QByteArray bytes;
    encodeInPieces(text, format, [&](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return bytes;
}
