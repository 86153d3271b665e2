// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>

// The Windows-1252 ("ANSI") code page. Every byte has a character (the five
// bytes the code page leaves undefined become the C1 controls of the same
// value), so decoding and encoding back is lossless for any file. A character
// the code page lacks encodes as "?".
class Windows1252
{
public:
    static QString decode(const char* bytes, qsizetype size);
    // Appends the encoding of `text` to `out`; a surrogate pair is one
    // character and gives one "?".
    static void encode(QStringView text, QByteArray& out);
    static char16_t toUnicode(unsigned char byte);
    // Appends the bytes of `text` to `out`; false when some character has no
    // byte of its own in the code page.
    static bool encodeLossless(QStringView text, std::string& out);
};
