// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringView>

// The name a result carries for the instant between being written and taking
// its target's place: ".<name>.vellumine-new", or ".vellumine-new-<hash>" when
// that would be too long for the file system. The writer names its files so;
// the folder walk leaves such files out, so a run never lists another run's
// half-written result.
class TemporaryName
{
public:
    static QByteArray of(const QByteArray& targetName);
    static bool matches(QStringView name);
};
