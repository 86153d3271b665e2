// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/SplashPicture.h"

#include <QDirIterator>
#include <QImageReader>

QString SplashPicture::firstFile(const QString& folder)
{
    // Without QDir::Hidden and QDir::System, dot files, broken links, sockets
    // and devices are skipped.
    QDirIterator it(folder, QDir::Files | QDir::NoDotAndDotDot);
    return it.hasNext() ? it.next() : QString();
}

QPixmap SplashPicture::load(const QString& path)
{
    QImageReader reader(path);
    // A picture saved under the wrong extension still loads.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    // One picture pixel per device-independent pixel, whatever the screen scale.
    pixmap.setDevicePixelRatio(1.0);
    return pixmap;
}
