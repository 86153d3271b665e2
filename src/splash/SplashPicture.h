// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

// Finding and loading the start-up picture.
class SplashPicture
{
public:
    // The first regular, visible file in the folder, in the order the file
    // system lists it (no sorting, so the same picture shows at every start);
    // the empty text when there is none or the folder does not exist.
    static QString firstFile(const QString& folder);
    // The picture at its natural size, or a null pixmap when the file is not a
    // picture that can be read.
    static QPixmap load(const QString& path);
};
