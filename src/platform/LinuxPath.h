// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Path text as Linux spells it.
class LinuxPath
{
public:
    // A path that begins with "//", as the root "/" joined with "/" and a name
    // gives, with one separator dropped; any other path as it is. Only the
    // root's: Qt's cleanPath would also collapse "/dir//c.txt", a name the
    // user may have typed and expects to see again.
    static QString withoutDoubledRoot(QString path);

    // The folder part of a file name's bytes: "." when it has none, "/" for
    // a file in the root.
    static QByteArray folderOf(const QByteArray& path);
    // The last part of a file name's bytes.
    static QByteArray nameOf(const QByteArray& path);
    // `name` in `folder`, with one "/" between them ("/" + name in the root).
    static QByteArray joined(const QByteArray& folder, const QByteArray& name);
};
