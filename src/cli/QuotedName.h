// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// A file name as a message shows it. Names are bytes; most print as they are,
// but one holding a control character (a newline, an escape sequence) would
// break a message in two or drive the terminal, so it is quoted as `ls` does:
// 'new'$'\n''line.txt', which a shell reads back as the very name.
class QuotedName
{
public:
    static QByteArray forMessage(const QString& name);
    // For diff headers: "a/new\nline.txt" in C-style quotes, as patch reads them.
    static QByteArray forDiff(const QByteArray& name);

    static bool needsQuoting(const QByteArray& name);
};
