// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
};
