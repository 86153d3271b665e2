// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/CenterOnScreen.h"

#include <QWidget>

#include <algorithm>

QPoint CenteredPosition(const QSize& screen, const QSize& window)
{
    // Integer halves clamped at 0: a 2000x600 window on a 1920x1080 screen gets x = max(0, -40) =
    // 0 and y = 240.
    return QPoint(std::max(0, (screen.width() - window.width()) / 2),
        std::max(0, (screen.height() - window.height()) / 2));
}

void CenterOnScreen(QWidget& window, const QSize& screen)
{
    window.move(CenteredPosition(screen, window.frameGeometry().size()));
}
