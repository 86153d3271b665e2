#include "TextCodec.h"

#include "Utf8Validator.h"
#include "Windows1252.h"

#include <QStringDecoder>
#include <QtEndian>

namespace
{

constexpr qsizetype kPieceUnits = qsizetype(1) << 20;

QString decodeUtf16(QByteArrayView bytes, TextEncoding encoding)
{
    const qsizetype units = bytes.size() / 2;
    QString text(units, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    if (encoding == TextEncoding::Utf16LE)
        qFromLittleEndian<char16_t>(bytes.data(), units, out);
    else
        qFromBigEndian<char16_t>(bytes.data(), units, out);
    return text;
}

QString decodeUtf8(QByteArrayView bytes)
{
    // The input is known to be valid; keep a leading byte-order mark in the text.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

// Strict UTF-8 of a text; a lone surrogate, which UTF-8 cannot hold, becomes "?".
void encodeUtf8(QStringView text, QByteArray& out)
{
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype clean = i;
        while (clean < n && !QChar::isSurrogate(s[clean]))
            ++clean;
        out.append(text.mid(i, clean - i).toUtf8());
        i = clean;
        if (i >= n)
            break;
        if (QChar::isHighSurrogate(s[i]) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            const char32_t c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
            i += 2;
        } else {
            out.append('?');
            ++i;
        }
    }
}

void encodeUtf16(QStringView text, TextEncoding encoding, QByteArray& out)
{
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    if (encoding == TextEncoding::Utf16LE)
        qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
    else
        qToBigEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

void encodePiece(QStringView text, TextEncoding encoding, QByteArray& out)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        encodeUtf8(text, out);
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

TextCodec::Decoded TextCodec::decode(QByteArrayView bytes)
{
    Decoded result;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool littleBom = bytes.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE;
    const bool bigBom = bytes.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF;
    if (littleBom || bigBom) {
        result.format.encoding = littleBom ? TextEncoding::Utf16LE : TextEncoding::Utf16BE;
        if (bytes.size() % 2 != 0) {
            result.format.hasTrailingByte = true;
            result.format.trailingByte = bytes.back();
        }
        result.text = decodeUtf16(bytes, result.format.encoding);
    } else if (Utf8Validator::isValid(bytes.data(), bytes.size())) {
        result.format.encoding = TextEncoding::Utf8;
        result.text = decodeUtf8(bytes);
    } else {
        result.format.encoding = TextEncoding::Windows1252;
        result.text = Windows1252::decode(bytes.data(), bytes.size());
    }
    return result;
}

bool TextCodec::encodeInPieces(QStringView text, const TextFormat& format, const Sink& sink)
{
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

QByteArray TextCodec::encode(QStringView text, const TextFormat& format)
{
    QByteArray bytes;
    encodeInPieces(text, format, [&](QByteArrayView piece) {
        bytes.append(piece);
        return true;
    });
    return bytes;
}
