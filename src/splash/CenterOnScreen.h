#pragma once

#include <QSize>

class QWidget;

// Places a top-level window in the middle of the whole screen (screen in
// device-independent pixels, task bar included).
void CenterOnScreen(QWidget& window, const QSize& screen);
