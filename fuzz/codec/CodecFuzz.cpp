// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever bytes a file holds, reading it and writing the text back unchanged
// must give exactly those bytes: the first input byte chooses whether the rest
// is taken as it is (UTF-8 or Windows-1252, whichever the bytes are) or behind
// a UTF-16 byte-order mark of either order. File names must survive their own
// codec the same way, and both UTF-8 checks must agree on every input.
#include "engine/TextCodec.h"
#include "platform/FileNameCodec.h"
#include "platform/Utf8Validator.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

[[noreturn]] void fail(const char* what, const QByteArray& input)
{
    std::fprintf(stderr, "%s for input %s\n", what, input.toHex(' ').constData());
    std::abort();
}

QByteArray withPrefix(const std::uint8_t* data, std::size_t size)
{
    QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 4) {
    case 1:
        return QByteArray("\xFF\xFE", 2) + rest;
    case 2:
        return QByteArray("\xFE\xFF", 2) + rest;
    case 3:
        return QByteArray("\xEF\xBB\xBF", 3) + rest;
    default:
        return rest;
    }
}

void checkText(const QByteArray& bytes)
{
    const TextCodec::Decoded decoded = TextCodec::decode(bytes);
    if (TextCodec::encode(decoded.text, decoded.format) != bytes)
        fail("text codec: encode(decode(bytes)) differs", bytes);
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool expectUtf16 = decoded.format.encoding == TextEncoding::Utf16LE
        || decoded.format.encoding == TextEncoding::Utf16BE;
    if (utf16 != expectUtf16)
        fail("text codec: byte-order mark not recognised", bytes);
}

void checkFileName(const QByteArray& bytes)
{
    if (FileNameCodec::encode(FileNameCodec::decode(bytes)) != bytes)
        fail("file name codec: encode(decode(bytes)) differs", bytes);
    // Valid UTF-8 names read as Qt reads them.
    const QString text = FileNameCodec::decode(bytes);
    if (QString::fromUtf8(bytes).toUtf8() == bytes && text != QString::fromUtf8(bytes))
        fail("file name codec: valid UTF-8 decoded differently from Qt", bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    checkText(withPrefix(data, size));
    const QByteArray raw(reinterpret_cast<const char*>(data), qsizetype(size));
    checkFileName(raw);
    if (Utf8Validator::isValidVectorised(raw.constData(), raw.size())
        != Utf8Validator::isValidByteByByte(raw.constData(), raw.size()))
        fail("UTF-8 check: vectorised and byte-by-byte disagree", raw);
    return 0;
}
