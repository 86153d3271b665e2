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

QByteArray TemporaryName::of(const QByteArrayView targetName, quint64 token)
{
    const QByteArray hex = QByteArray::number(token, 16);
    // Long form length: leading dot, target, dot, hex token and the 14-byte suffix. For example,
    // "a.txt" with token 0x1f2 needs 1+5+1+3+14 = 24 bytes and gives ".a.txt.1f2.vellumine-new".
    if (1 + targetName.size() + 1 + hex.size() + kSuffix.size() <= NAME_MAX)
        return '.' + targetName.toByteArray() + '.' + hex + kSuffix;
    // Otherwise the target is replaced by the first 16 hex digits of its SHA-1, so the length
    // depends only on the token.
    return kShortPrefix + QCryptographicHash::hash(targetName, QCryptographicHash::Sha1).toHex().left(16)
        + '-' + hex;
}

bool TemporaryName::matches(QStringView name)
{
    return name.startsWith(QLatin1Char('.'))
        && (name.endsWith(QLatin1String(kSuffix)) || name.startsWith(QLatin1String(kShortPrefix)));
}

bool TemporaryName::carries(QByteArrayView name, quint64 inode)
{
    const QByteArray hex = QByteArray::number(inode, 16);
    if (name.startsWith(kShortPrefix))
        return name.size() == kShortPrefix.size() + 16 + 1 + hex.size() && name.endsWith('-' + hex);
    // The length test demands at least one byte of target name between the leading dot and the
    // token.
    return name.startsWith('.') && name.endsWith('.' + hex + kSuffix)
        && name.size() > 2 + hex.size() + kSuffix.size();
}
