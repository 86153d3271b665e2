// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where the start-up window puts its controls for a picture of a given size.
// The design is in twips (twips::PerPixel to a device-independent pixel); the
// results are in pixels, ready for setGeometry.
class SplashLayout
{
public:
    // The white band below the picture that holds the check box.
    static constexpr int BandTwips = 300;
    // The edge lines keep this fixed length and are cut off by the window.
    static constexpr int LineTwips = 10000;

    explicit SplashLayout(const QSize& picture);

    QSize window() const { return m_window; }
    // The picture control: the picture at 0,0 plus the band below it.
    QRect image() const { return m_image; }
    QRect checkBox() const { return m_checkBox; }
    // Left, top, right and bottom edge, as one-pixel-wide rectangles.
    const std::array<QRect, 4>& lines() const { return m_lines; }

private:
    QSize m_window;
    QRect m_image;
    QRect m_checkBox;
    std::array<QRect, 4> m_lines;
};
