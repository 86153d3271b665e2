// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QuotedName.h"

#include "platform/FileNameCodec.h"
#include "platform/Utf8Validator.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace
{

char32_t codePointOf(const unsigned char* s, qsizetype length)
{
    static constexpr unsigned char kLeadBits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    char32_t point = s[0] & kLeadBits[length];
    for (qsizetype i = 1; i < length; ++i)
        point = (point << 6) | (s[i] & 0x3F);
    return point;
}

bool printable(char32_t point)
{
    // C0, DEL and C1 controls; then what Unicode leaves unshown (format
    // characters such as the bidirectional overrides, unassigned points).
    if (point < 0x20 || (point >= 0x7F && point < 0xA0))
        return false;
    return point < 0x7F || QChar::isPrint(point);
}

// The bytes a terminal would not show as themselves: those of control and
// other unprintable characters, and every byte of no valid UTF-8 sequence,
// one by one, as ls --quoting-style=shell-escape marks them.
std::vector<bool> unshownBytes(const QByteArray& name)
{
    std::vector<bool> unshown(std::size_t(name.size()), false);
    const auto* bytes = reinterpret_cast<const unsigned char*>(name.constData());
    for (qsizetype i = 0; i < name.size();) {
        qsizetype length = 1;
        bool shown = false;
        if (bytes[i] < 0x80) {
            shown = printable(bytes[i]);
        } else if (const qsizetype valid = Utf8Validator::sequenceLength(bytes + i, name.size() - i);
                   valid > 0) {
            length = valid;
            shown = printable(codePointOf(bytes + i, valid));
        }
        for (qsizetype j = i; j < i + length; ++j)
            unshown[std::size_t(j)] = !shown;
        i += length;
    }
    return unshown;
}

// The escape of a control byte inside $'...' or "...".
QByteArray escaped(char c)
{
    switch (c) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default:
        break;
    }
    const auto byte = static_cast<unsigned char>(c);
    return QByteArray("\\") + char('0' + (byte >> 6)) + char('0' + ((byte >> 3) & 7))
        + char('0' + (byte & 7));
}

} // namespace

bool QuotedName::needsQuoting(const QByteArray& name)
{
    const std::vector<bool> unshown = unshownBytes(name);
    return std::find(unshown.cbegin(), unshown.cend(), true) != unshown.cend();
}

QByteArray QuotedName::forMessage(const QString& name)
{
    QByteArray bytes = FileNameCodec::encode(name);
    const std::vector<bool> unshown = unshownBytes(bytes);
    if (std::find(unshown.cbegin(), unshown.cend(), true) == unshown.cend())
        return bytes;
    // Plain runs in '...', control bytes in $'...', a quote as \'.
    QByteArray quoted;
    bool inPlain = false;
    bool inEscapes = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool control = unshown[std::size_t(i)];
        if (!control && c != '\'' && !inPlain) {
            if (inEscapes)
                quoted += '\'';
            quoted += '\'';
            inPlain = true;
            inEscapes = false;
        } else if (control && !inEscapes) {
            if (inPlain)
                quoted += '\'';
            quoted += "$'";
            inEscapes = true;
            inPlain = false;
        } else if (c == '\'' && (inPlain || inEscapes)) {
            quoted += '\'';
            inPlain = inEscapes = false;
        }
        if (control)
            quoted += escaped(c);
        else if (c == '\'')
            quoted += "\\'";
        else
            quoted += c;
    }
    if (inPlain || inEscapes)
        quoted += '\'';
    return quoted;
}

QByteArray QuotedName::forDiff(const QByteArray& name)
{
    // patch takes a name up to a tab, so a name with a space ends with one.
    if (!needsQuoting(name) && !name.contains('"') && !name.contains('\\'))
        return name.contains(' ') ? name + '\t' : name;
    const std::vector<bool> unshown = unshownBytes(name);
    QByteArray quoted = "\"";
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '"' || c == '\\')
            quoted += QByteArray("\\") + c;
        else if (unshown[std::size_t(i)])
            quoted += escaped(c);
        else
            quoted += c;
    }
    return quoted + '"';
}
