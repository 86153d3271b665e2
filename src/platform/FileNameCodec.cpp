// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FileNameCodec.h"

#include "platform/Utf8Validator.h"

#include <QStringDecoder>

#include <algorithm>

namespace
{

constexpr char16_t EscapeBase = 0xDC00;

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Valid UTF-8 as text. Not QString::fromUtf8: it drops a leading byte-order
// mark, which in a name is a character like any other.
QString fromValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString FileNameCodec::decode(QByteArrayView bytes)
{
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    QString text;
    text.reserve(bytes.size());
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    // Valid stretches go to Qt whole; each byte outside valid UTF-8 becomes its escape.
    qsizetype valid = 0;
    for (qsizetype i = 0; i < size;) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        if (const qsizetype length = Utf8Validator::sequenceLength(s + i, size - i); length > 0) {
            i += length;
            continue;
        }
        text.append(fromValidUtf8(bytes.sliced(valid, i - valid)));
        text.append(QChar(char16_t(EscapeBase + s[i])));
        valid = ++i;
    }
    text.append(fromValidUtf8(bytes.sliced(valid)));
    return text;
}

QByteArray FileNameCodec::encode(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype size = text.size();
    // Stretches without escapes or lone surrogates go to Qt whole.
    qsizetype plain = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (!QChar::isSurrogate(unit))
            continue;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        out.append(text.sliced(plain, i - plain).toUtf8());
        if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF)
            out.append(char(unit - EscapeBase));
        else
            out.append("\xEF\xBF\xBD"); // U+FFFD: a lone surrogate names no byte
        plain = i + 1;
    }
    out.append(text.sliced(plain).toUtf8());
    return out;
}
