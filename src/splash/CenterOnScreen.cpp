#include "CenterOnScreen.h"

#include <QWidget>
#include <QtMath>

void CenterOnScreen(QWidget& window, const QSize& screen)
{
    const QSize size = window.frameSize();
    window.move(
        qRound((screen.width() - size.width()) / 2.0), qRound((screen.height() - size.height()) / 2.0));
}
