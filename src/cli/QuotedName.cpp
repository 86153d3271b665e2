// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QuotedName.h"

#include "platform/FileNameCodec.h"

namespace
{

bool isControl(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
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
    for (const char c : name) {
        if (isControl(c))
            return true;
    }
    return false;
}

QByteArray QuotedName::forMessage(const QString& name)
{
    QByteArray bytes = FileNameCodec::encode(name);
    if (!needsQuoting(bytes))
        return bytes;
    // Plain runs in '...', control bytes in $'...', a quote as \'.
    QByteArray quoted;
    bool inPlain = false;
    bool inEscapes = false;
    for (const char c : bytes) {
        const bool control = isControl(c);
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
    QByteArray quoted = "\"";
    for (const char c : name) {
        if (c == '"' || c == '\\')
            quoted += QByteArray("\\") + c;
        else if (isControl(c))
            quoted += escaped(c);
        else
            quoted += c;
    }
    return quoted + '"';
}
