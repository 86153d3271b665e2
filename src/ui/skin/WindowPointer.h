// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QObject>
#include <QPointF>

#include <optional>
#include <utility>

class QWidget;

// The pointer shape of a window: 0 the arrow, 11 the busy pointer, 99 the
// window's own pointer image (the arrow while none is loaded). It governs the
// window's surface and every control on it without a pointer of its own.
// Hovering switches between the arrow and the custom image, but never replaces
// the busy pointer that a long command has put on.
class WindowPointer : public QObject
{
    Q_OBJECT

public:
    static constexpr int Default = 0;
    static constexpr int Hourglass = 11;
    static constexpr int Custom = 99;

    explicit WindowPointer(QWidget& window);

    int value() const { return m_value; }
    // Any other value shows the arrow.
    void setValue(int value);
    // The image for value 99; nothing leaves the arrow.
    void setMouseIcon(const std::optional<QCursor>& icon);
    bool hasMouseIcon() const { return m_icon.has_value(); }

    // The hover rule: take `wanted` unless the busy pointer is on.
    void hover(int wanted);
    // Applies the hover rule with `wanted` whenever the mouse enters or moves
    // over `widget` (for a list, over its item area too).
    void trackHover(QWidget& widget, int wanted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();

    QWidget& m_window;
    int m_value = Default;
    std::optional<QCursor> m_icon;
    std::pair<quint64, QPointF> m_lastMove { 0, QPointF(-1e9, -1e9) };
};
