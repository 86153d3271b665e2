// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// Where a window of the given size sits in the middle of the whole screen (task
// bar included), never above or left of the screen's corner, so that a window
// larger than the screen keeps its title bar reachable.
QPoint CenteredPosition(const QSize& screen, const QSize& window);
// Places a top-level window there (screen in device-independent pixels).
void CenterOnScreen(QWidget& window, const QSize& screen);
