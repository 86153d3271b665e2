// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/TemporaryName.h"

#include <QCryptographicHash>
#include <QLatin1String>

#include <climits>

namespace
{

const QByteArray kSuffix = ".vellumine-new";
const QByteArray kShortPrefix = ".vellumine-new-";

} // namespace

QByteArray TemporaryName::of(const QByteArray& targetName)
{
    if (1 + targetName.size() + kSuffix.size() <= NAME_MAX)
        return '.' + targetName + kSuffix;
    return kShortPrefix + QCryptographicHash::hash(targetName, QCryptographicHash::Sha1).toHex().left(16);
}

bool TemporaryName::matches(QStringView name)
{
    return name.startsWith(QLatin1Char('.'))
        && (name.endsWith(QLatin1String(kSuffix)) || name.startsWith(QLatin1String(kShortPrefix)));
}
