// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

// The name a result carries for the instant between being written and taking
// its target's place: ".<name>.<token>.vellumine-new", or
// ".vellumine-new-<hash>-<token>" when that would be too long for the file
// system. The token is the file's own inode number in hexadecimal, which only
// the writer that made the file can know when it names it: a file whose name
// carries its own inode is provably ours, while a look-alike made by someone
// else is not (a copy has another inode). The folder walk leaves all such
// names out, so a run never lists another run's half-written result.
class TemporaryName
{
public:
    static QByteArray of(const QByteArrayView targetName, quint64 token);
    static bool matches(QStringView name);
    // True when `name` is one of ours for the file of inode `inode`.
    static bool carries(QByteArrayView name, quint64 inode);
};
