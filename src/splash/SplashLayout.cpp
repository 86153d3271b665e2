// SPDX-License-Identifier: GPL-3.0-or-later
#include "splash/SplashLayout.h"

#include "ui/Twips.h"

namespace
{

constexpr int CheckLeft = 120;
constexpr int CheckWidth = 4215;
constexpr int CheckHeight = 375;
// Gap between the check box and the window's lower edge.
constexpr int CheckGap = 20;
// The right and bottom lines sit this far inside the window's edge.
constexpr int EdgeInset = 10;

// A one-pixel line from (x, y), running right or down for the given length.
QRect lineFrom(int xTwips, int yTwips, int lengthTwips, Qt::Orientation orientation)
{
    const int length = twips::toPixels(lengthTwips);
    const QPoint origin(twips::toPixels(xTwips), twips::toPixels(yTwips));
    return orientation == Qt::Horizontal ? QRect(origin, QSize(length, 1)) : QRect(origin, QSize(1, length));
}

} // namespace

SplashLayout::SplashLayout(const QSize& picture)
{
    const int width = picture.width() * twips::PerPixel;
    const int height = picture.height() * twips::PerPixel + BandTwips;

    m_window = QSize(twips::toPixels(width), twips::toPixels(height));
    m_image = QRect(0, 0, m_window.width(), m_window.height());
    m_checkBox = twips::toPixels(CheckLeft, height - CheckHeight - CheckGap, CheckWidth, CheckHeight);
    m_lines = {
        lineFrom(0, 0, LineTwips, Qt::Vertical),
        lineFrom(0, 0, LineTwips, Qt::Horizontal),
        lineFrom(width - EdgeInset, 0, LineTwips, Qt::Vertical),
        lineFrom(0, height - EdgeInset, LineTwips, Qt::Horizontal),
    };
}
